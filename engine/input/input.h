#pragma once
// Touches and the mouse as the game reads them during a frame, and the way
// they get in: the SDL back end and tests inject presses, moves and releases,
// which take effect at the start of the next frame (the Input phase).
//
// Screen points are pixels with the origin at the lower-left corner. Each
// frame a finger shows at most one phase change: a press and a release of the
// same finger injected in one frame are seen in two frames (Began, then Ended),
// so no tap is lost. Ended and Cancelled touches are gone the frame after.
//
// The desktop maps the mouse to one finger (setMouseAsTouch): button 0 then
// also drives finger 0. Touches drive mouse button 0 in the other direction
// when no mouse mapping is on, as phones do (setTouchAsMouse, on by default).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/touch_phase.h"
#include "engine/math.h"

namespace engine {

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition; // since the previous frame
    Vec2 rawPosition;   // where the finger went down
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

class Input {
public:
    // Reading, during a frame.
    static int touchCount();
    static Touch getTouch(int index); // a default touch when out of range
    static const std::vector<Touch>& touches();
    static bool getMouseButtonDown(int button); // pressed this frame
    static bool getMouseButton(int button);     // held
    static bool getMouseButtonUp(int button);   // released this frame
    static Vec2 mousePosition();
    static bool mousePresent();
    // Text typed this frame: characters, '\b' for backspace, '\n' for return.
    static const std::string& inputString();
    // The game runs with touches as its main input (phones, and the desktop build
    // that plays like one). Defaults to Application::isMobilePlatform().
    static bool isMobile();
    static void setMobile(bool on);
    static void clearMobileOverride();

    // Injection, from the back end or tests.
    static void pressFinger(int fingerId, Vec2 screenPoint);
    static void moveFinger(int fingerId, Vec2 screenPoint);
    static void releaseFinger(int fingerId, Vec2 screenPoint);
    static void cancelFinger(int fingerId);
    static void pressMouse(int button, Vec2 screenPoint);
    static void moveMouse(Vec2 screenPoint);
    static void releaseMouse(int button, Vec2 screenPoint);
    static void typeText(std::string_view text);

    static void setMouseAsTouch(bool on);
    static bool mouseAsTouch();
    static void setTouchAsMouse(bool on);
    static bool touchAsMouse();

    // Forgets every touch, button, queued event and setting. Runs by itself
    // after an Engine::reset.
    static void reset();
    // Applies the queued events: the start of a frame. The frame hook calls it.
    static void beginFrame();
    // Installs the Input-phase hook that runs beginFrame, places root canvases
    // and drives the event system; again after every Engine::reset.
    static void ensureFrameHook();
};

} // namespace engine
