#pragma once
// A component for the run tests' scenes: counts the pauses and resumes it hears.
#include <functional>

#include "engine/component.h"
#include "engine/template.h"

namespace test {

class PauseProbe : public engine::Component {
public:
    static inline int s_pauses = 0;
    static inline int s_resumes = 0;
    static inline std::function<void()> s_onPause; // what the game does on a pause (it saves)
    static void install() {
        engine::ComponentRegistry::add<PauseProbe>("PauseProbe");
        s_pauses = s_resumes = 0;
        s_onPause = nullptr;
    }
    void onAppPause(bool paused) override {
        ++(paused ? s_pauses : s_resumes);
        if (paused && s_onPause) s_onPause();
    }
};

} // namespace test
