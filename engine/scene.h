#pragma once
// Scenes are data files "scenes/<name>.xml": a <scene> element whose <object>
// and <instance template="..."/> children become the roots, in file order.
#include <string>

namespace engine {

class Scene {
public:
    // Instantiates the scene's roots into the (already emptied) world.
    static bool instantiate(const std::string& name);
};

} // namespace engine
