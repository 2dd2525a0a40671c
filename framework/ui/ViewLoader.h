#pragma once
// Turns a view id into a new screen object: the screen resource the view
// table names for the id, else the built-in table of the game's screens.
// Start-up installs it into the screen manager (install). Static only.
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace zorv::UI {

class ViewLoader {
public:
    ViewLoader() = delete;

    // A new instance of the id's screen resource; null for an unknown id.
    static engine::GameObject* LoadView(int viewId);
    static void onViewWillLoad(int viewId);

    // The resource name in a view-table path: what follows the first
    // "Resources" and one separator, up to the last "." after it ("" when none).
    static std::string resourceName(std::string_view path);
    // The built-in resource of an id; "" when it has none.
    static std::string_view builtInResource(int viewId);

    // The screen manager's hooks of the start-up load: the view-will-load
    // event, this loader (once, however often it runs) and the title screen
    // as the first view.
    static void install();
};

} // namespace zorv::UI
