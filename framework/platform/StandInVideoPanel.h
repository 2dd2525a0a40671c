#pragma once
// The stand-in advert's video as the player sees it: while the stand-in
// service plays one, a full-screen panel over every screen with the seconds
// left; when they have run, a close button, and the video ends (and pays)
// when the player taps it, as a rewarded video does. Without the panel's
// template the service ends its videos by itself.
namespace zorv {

class SimulatedAdService;

class StandInVideoPanel {
public:
    static constexpr const char* kTemplate = "Prefab/StandInVideo";

    // Shows, refreshes or removes the panel for the service's video; the
    // platform pump calls it every frame.
    static void follow(SimulatedAdService& ads);
};

} // namespace zorv
