#pragma once
// The flying bonus button ("Prefab/btn_flyFish"). It waits DELTA seconds
// while the main screen of a game mode is idle (no dialog, not paused, the
// capsule-machine tutorial step done), then flies across the screen in 10 s;
// a tap opens the reward dialog (view 1004). The wait restarts when a flight
// ends untapped or the dialog closes. Features shorten the wait through
// "flush_flyTime" or make it fly at once through "refresh_fish".
// Lives as long as the screen it was added to (addFlyFishBtn).
#include <string>
#include <vector>

#include "data/config/ConfigTypes.h"
#include "engine/component.h"
#include "engine/object.h"
#include "framework/bus/BroadcastConnection.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace zorv {
class DataBundle;
}

class FlyCatView;

class flyFish : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefab/btn_flyFish";
    static constexpr float FLY_SECONDS = 10.0f;
    static constexpr float OUTSIDE_MARGIN = 50.0f;

    // Instantiates the button under canvas at scale 1; `type` is not used. Null when it cannot load.
    static flyFish* addFlyFishBtn(engine::GameObject* canvas, zorv::Common::ItemType type);

    // The next wait: 30 s once after a reward (the flag is cleared), else the
    // table's wait for the best cat, or row 5's when it has no row (30 s without either).
    static float DELTA();

    void onStart() override;
    void onUpdate(float dt) override;

    void keyClick(zorv::Common::ItemType type);
    void reset();
    void refreshRemainTime(const std::string& key, zorv::DataBundle* db);
    void refreshFishNow(const std::string& key, zorv::DataBundle* db);

    float startx = 0;
    float endx = 0;
    float m_timing = 0;
    float m_delta = 0;
    bool m_isShow = false;

    // The dialog this fish opened, while it is open.
    engine::Handle<FlyCatView> m_dialog;
    std::vector<zorv::BroadcastConnection> m_busListeners;

private:
    // Whether the wait may advance this frame.
    static bool mayFly();
    // startx and endx from the canvas's width and the fish's own.
    void measure();
    void startFlight();
    void placeAtStart();
    void setClickType(zorv::Common::ItemType type);

    engine::Handle<engine::Button> m_button;
    bool m_flying = false;      // the crossing tween runs
    bool m_dialogOpened = false; // a tap opened m_dialog; its close resets the fish
};
