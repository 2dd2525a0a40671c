#pragma once
// The main screen of the merge mode (view 2): the title bar (level,
// experience, gold, gold per second, diamonds), the cage button with its
// countdown and fill, and the buttons that open the other screens. It hears
// the merge manager's callbacks (merge done, item placed, cage opened) and the
// bus keys that ask it to redraw. It owns four panels, each with its own
// state, that reach the screen only through a GameUIScreen: the buttons and
// the dialogs they open (GameUIButtons), the boosts by video with their
// effects (GameUIBoosts), the attention animations and the idle hint's hand
// (GameUIAttention) and the merge-mode tutorial steps (GameUITeach). The
// named handlers below stay on the screen, where the templates, the guide
// and the other screens call them, and pass on to their panel.
//
// Life cycle: opened by the screen manager when the game scene starts or the
// player returns from the decoration mode; one at a time; destroyed when
// loadView replaces it. Its bus listeners leave with it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/ConfigTypes.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/tween/tween.h"
#include "framework/bus/BroadcastConnection.h"
#include "framework/ui/BaseUI.h"
#include "game/hud/GameUIAttention.h"
#include "game/hud/GameUIBoosts.h"
#include "game/hud/GameUIButtons.h"
#include "game/hud/GameUIScreen.h"
#include "game/hud/GameUITeach.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace zorv {
class DataBundle;
}
class CatInRackLogic;

class GameUI : public zorv::UI::BaseUI {
public:
    // Every node path under "Panel/bg" the screen looks up; "*name" marks a
    // descendant search under the path before it.
    static const std::vector<std::string>& requiredNodes();
    // The required nodes missing under viewRoot, in list order.
    static std::vector<std::string> missingNodes(engine::GameObject* viewRoot);

    // Covers the screen in the black of its opening fade from the frame it
    // is made: until the start hook builds it, it would show the template as
    // it stands (every button, the template's English labels).
    void onCreate() override;
    void onStart() override;
    void initView(std::shared_ptr<zorv::UI::uiParam> param) override;
    void onUpdate(float dt) override;
    void onDestroyed() override;

    // Merge manager callbacks.
    void MergeSuccess(int catid);
    void productCatCageSuccess();
    void onCatCageOpened(int pcrid);

    // Bus listeners.
    void listenerGoldFlush(const std::string& key, zorv::DataBundle* db);
    void listenerRackFlush(const std::string& key, zorv::DataBundle* db);
    void refreshAchieveRedDot(const std::string& key, zorv::DataBundle* db);
    void excuteTeach(const std::string& key, zorv::DataBundle* db);
    void refreshUIByteach(const std::string& key, zorv::DataBundle* db);
    void hanedleGuideHand(const std::string& key, zorv::DataBundle* db);
    void handleHideHand(const std::string& key, zorv::DataBundle* db);

    void flushTitle();

    // Button handlers (GameUIButtons).
    void keyCage() { m_buttons.keyCage(); }
    void keyCageUprade() { m_buttons.keyCageUprade(); }
    void keyCatHandBook() { m_buttons.keyCatHandBook(); }
    void keyOpenOrCloseSet() { m_buttons.keyOpenOrCloseSet(); }
    void keyCatShop() { m_buttons.keyCatShop(); }
    void keyChangeGame() { m_buttons.keyChangeGame(); }
    void keyRewardPool() { m_buttons.keyRewardPool(); }
    void keyTurntable() { m_buttons.keyTurntable(); }
    void keySet() { m_buttons.keySet(); }
    void keyShare() { m_buttons.keyShare(); }
    void keyAchivement() { m_buttons.keyAchivement(); }
    void keyDaily() { m_buttons.keyDaily(); }
    void keyModfyRack() { m_buttons.keyModfyRack(); }
    void keyActiveCode() { m_buttons.keyActiveCode(); }
    void saveFile();
    void openSetPanel() { m_buttons.openSetPanel(); }
    void closeSetPanel() { m_buttons.closeSetPanel(); }

    // Video buttons and boosts (GameUIBoosts).
    void keyAdsDouble() { m_boosts.keyAdsDouble(); }
    void adsDoubleCallback(bool ok, const std::string& paltom) { m_boosts.adsDoubleCallback(ok, paltom); }
    void keyAdAutoComp() { m_boosts.keyAdAutoComp(); }
    void adsAutoCompCallback(bool ok, const std::string& paltom) { m_boosts.adsAutoCompCallback(ok, paltom); }
    void keyAdsDiamond() { m_boosts.keyAdsDiamond(); } // "btn_ads_diamond"
    void diamondAdsCallBack(bool ok, const std::string& paltom) { m_boosts.diamondAdsCallBack(ok, paltom); }
    void showAddDiamond() { m_boosts.showAddDiamond(); }
    void showCageBtnSpeedUpTweenAnima() { m_boosts.showCageBtnSpeedUpTweenAnima(); }
    void stopCageTween() { m_boosts.stopCageTween(); }
    void showSpeedUpEffect() { m_boosts.showSpeedUpEffect(); }
    void stopCageSpeedUpEffect() { m_boosts.stopCageSpeedUpEffect(); }
    static bool goldBoostActive() { return GameUIBoosts::goldBoostActive(); }
    static bool autoMergeActive() { return GameUIBoosts::autoMergeActive(); }

    // Attention animations (GameUIAttention).
    void startAllBtnAnim() { m_attention.startAll(); }
    static engine::Task delayTopLightAnim(float time, engine::Handle<engine::GameObject> bar) {
        return GameUIAttention::delayTopLightAnim(time, std::move(bar));
    }
    void showBtnAnim1(engine::Transform& t) { m_attention.btnAnimCycle(1, t); }
    void showBtnAnim2(engine::Transform& t) { m_attention.btnAnimCycle(2, t); }
    void showBtnAnim3(engine::Transform& t) { m_attention.btnAnimCycle(3, t); }

    // Tutorial steps (GameUITeach).
    void excuteTeach(zorv::Common::teach_Idx idx) { m_teach.excuteTeach(idx); }
    bool checkCatRackTeach() { return m_teach.checkCatRackTeach(); }
    void checkCatCompundTeach() { m_teach.checkCatCompundTeach(); }
    std::vector<CatInRackLogic*> getAllCatLogic() const { return m_teach.getAllCatLogic(); }
    void startTeach() { m_teach.startTeach(); }
    void achieveTeach() { m_teach.achieveTeach(); }

    // Where a target shows in a canvas rectangle, relative to its centre:
    // widgets by their overlay position, board objects through the main camera.
    static engine::Vec2 canvasPointOf(const engine::RectTransform& canvasRect, const engine::GameObject& target) {
        return GameUIScreen::canvasPointOf(canvasRect, target);
    }

    // Finds widgetName at any depth under widgetRoot and adds action to its click.
    void registEvent(engine::GameObject* widgetRoot, std::string_view widgetName, std::function<void()> action);

    // Whether the screen was built (every required node was found).
    bool built() const { return m_built; }

    // One of the three attention animations (1 bounce, 2 shake, 3 spin) on a
    // button; done runs when it ends. The decoration screen plays the same ones.
    static void playBtnAnim(int kind, engine::Transform& t, std::function<void()> done) {
        GameUIAttention::playBtnAnim(kind, t, std::move(done));
    }

    // The panels, for the tests and the players that look at their state.
    GameUIAttention& attention() { return m_attention; }
    GameUIBoosts& boosts() { return m_boosts; }
    GameUIButtons& buttons() { return m_buttons; }
    GameUITeach& teach() { return m_teach; }

    engine::Handle<engine::GameObject> m_viewRoot;
    engine::Handle<engine::GameObject> m_maskPanel;
    engine::Color m_maskColor{0, 0, 0, 0}; // the mask's own colour, back when the opening fade ends
    engine::Handle<engine::Text> m_txtCageTime;
    engine::Handle<engine::Image> m_imgCagePecent;
    bool m_isfull = false;

private:
    engine::GameObject* node(std::string_view path) const;
    void setText(std::string_view path, const std::string& text) const;
    void setActive(std::string_view path, bool on) const;
    // The cage button's full state from the board.
    void setFull(bool full);

    bool m_built = false;
    int m_cageOpenedListener = -1;
    std::vector<zorv::BroadcastConnection> m_busListeners;
    // Declared after the state they read: the screen's root and built flag.
    GameUIScreen m_screen{*this, m_viewRoot, m_built};
    GameUIAttention m_attention{m_screen};
    GameUITeach m_teach{m_screen, [this] { refreshUIByteach("", nullptr); }};
    GameUIBoosts m_boosts{m_screen, m_teach, m_attention, [this] { flushTitle(); }};
    GameUIButtons m_buttons{m_screen, m_teach, m_attention};
};
