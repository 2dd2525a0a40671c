#pragma once
// A component for the run tests' scenes: counts the pauses and resumes it
// hears, and reads the device clock at the last pause and in its frames.
#include <functional>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/template.h"

namespace test {

class PauseProbe : public engine::Component {
public:
    static inline int s_pauses = 0;
    static inline int s_resumes = 0;
    static inline std::function<void()> s_onPause; // what the game does on a pause (it saves)
    static inline engine::DateTime s_pausedAt;
    static inline engine::DateTime s_firstFrameAt;
    static void install() {
        engine::ComponentRegistry::add<PauseProbe>("PauseProbe");
        s_pauses = s_resumes = 0;
        s_onPause = nullptr;
        s_pausedAt = s_firstFrameAt = {};
    }
    void onAppPause(bool paused) override {
        ++(paused ? s_pauses : s_resumes);
        if (paused) s_pausedAt = engine::Clock::now();
        if (paused && s_onPause) s_onPause();
    }
    void onUpdate(float) override {
        if (s_firstFrameAt == engine::DateTime{}) s_firstFrameAt = engine::Clock::now();
    }
};

} // namespace test
