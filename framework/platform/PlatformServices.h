#pragma once
// Drives the outside services from the frame loop: once per frame (input
// phase, unscaled time) the native host, the ad service and the social
// network advance, so their answers reach the game on the frame thread.
// The desktop and headless runners install it once at start-up; tests that
// reset the engine install it again or call pump() themselves.
namespace zorv {

class PlatformServices {
public:
    // Registers the frame hook; returns its id.
    static int installFrameHook();
    static void pump(float dt);
};

} // namespace zorv
