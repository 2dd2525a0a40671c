#pragma once
// What draws the player's eye on the merge mode's main screen: the title
// bar's lights, the feature buttons that bounce, shake or spin one at a time,
// and the guiding hand the idle hint sends. Owned by GameUI.
#include <functional>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/task.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace zorv {
class DataBundle;
}
class GameUIScreen;

class GameUIAttention {
public:
    explicit GameUIAttention(const GameUIScreen& screen) : m_screen(screen) {}

    // The lights and every button's cycle, once the screen is built.
    void startAll();
    static engine::Task delayTopLightAnim(float time, engine::Handle<engine::GameObject> curTrans);
    // Waits a few seconds, plays animation kind (1 bounce, 2 shake, 3 spin)
    // when no other button is playing, and starts over.
    void btnAnimCycle(int kind, engine::Transform& curTrans);
    // One of the three attention animations on a button; done runs when it
    // ends. The decoration screen plays the same ones.
    static void playBtnAnim(int kind, engine::Transform& t, std::function<void()> done);

    // The idle hint's hand over the merge screen's object it names (db "mode", "objName").
    void showGuideHand(zorv::DataBundle& db);
    void hideHand();
    // Per frame: the hand shows only while the main screen is the top one;
    // under a dialog its button cannot be tapped.
    void onUpdate();
    // Removes the guiding hand when it points at button.
    void removeHandOn(std::string_view button);

    int m_animNum = 0; // buttons animating now
    std::string curHandObjName;
    engine::Handle<engine::GameObject> mGuideHand;

private:
    const GameUIScreen& m_screen;
};
