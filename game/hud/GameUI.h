#pragma once
// The main screen of the merge mode (view 2): the title bar (level,
// experience, gold, gold per second, diamonds), the cage button with its
// countdown and fill, and the buttons that open the other screens. It hears
// the merge manager's callbacks (merge done, item placed, cage opened) and the
// bus keys that ask it to redraw. It also offers the boosts by video (double
// gold, automatic merging, diamonds) with their effects, makes the feature
// buttons bounce one at a time, shows the idle hint's guiding hand and runs
// the merge-mode tutorial steps that play on it (GameUITeach.cpp).
//
// Life cycle: opened by the screen manager when the game scene starts or the
// player returns from the decoration mode; one at a time; destroyed when
// loadView replaces it. Its listeners leave with it in onDestroyed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/ConfigTypes.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/tween/tween.h"
#include "framework/ui/BaseUI.h"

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
namespace zorv::UI {
class GuidView;
}
class CatInRackLogic;

class GameUI : public zorv::UI::BaseUI {
public:
    // Every node path under "Panel/bg" the screen looks up; "*name" marks a
    // descendant search under the path before it.
    static const std::vector<std::string>& requiredNodes();
    // The required nodes missing under viewRoot, in list order.
    static std::vector<std::string> missingNodes(engine::GameObject* viewRoot);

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

    // Button handlers.
    void keyCage();
    void keyCageUprade();
    void keyCatHandBook();
    void keyOpenOrCloseSet();
    void keyCatShop();
    void keyChangeGame();
    void keyRewardPool();
    void keyTurntable();
    void keySet();
    void keyShare();
    void keyAchivement();
    void keyDaily();
    void keyModfyRack();
    void keyActiveCode();
    void saveFile();
    void openSetPanel();
    void closeSetPanel();

    // Video buttons and boosts.
    void keyAdsDouble();
    void adsDoubleCallback(bool issuccess, const std::string& paltom);
    void keyAdAutoComp();
    void adsAutoCompCallback(bool issuccess, const std::string& paltom);
    void keyAdsDiamond(); // "btn_ads_diamond"
    void diamondAdsCallBack(bool issuccess, const std::string& paltom);
    void showAddDiamond();
    void showCageBtnSpeedUpTweenAnima();
    void stopCageTween();
    void showSpeedUpEffect();
    void stopCageSpeedUpEffect();
    // A video multiplier or a gold booster of the shop runs.
    static bool goldBoostActive();
    static bool autoMergeActive();

    // Attention animations.
    void startAllBtnAnim();
    engine::Task delayTopLightAnim(float time, engine::Handle<engine::GameObject> curTrans);
    void showBtnAnim1(engine::Transform& curTrans);
    void showBtnAnim2(engine::Transform& curTrans);
    void showBtnAnim3(engine::Transform& curTrans);

    // Tutorial steps.
    void excuteTeach(zorv::Common::teach_Idx idx);
    bool checkCatRackTeach();
    void checkCatCompundTeach();
    std::vector<CatInRackLogic*> getAllCatLogic() const;
    void startTeach();
    void achieveTeach();

    // Where a target shows in a canvas rectangle, relative to its centre:
    // widgets by their overlay position, board objects through the main camera.
    static engine::Vec2 canvasPointOf(const engine::RectTransform& canvasRect, const engine::GameObject& target);

    // Finds widgetName at any depth under widgetRoot and adds action to its click.
    void registEvent(engine::GameObject* widgetRoot, std::string_view widgetName, std::function<void()> action);

    // Whether the screen was built (every required node was found).
    bool built() const { return m_built; }

    engine::Handle<engine::GameObject> m_viewRoot;
    engine::Handle<engine::GameObject> m_setPanel;
    engine::Handle<engine::GameObject> m_maskPanel;
    engine::Handle<engine::Text> m_txtCageTime;
    engine::Handle<engine::Image> m_imgCagePecent;
    bool m_isfull = false;
    int m_curselectRackId = -1;
    engine::Handle<engine::GameObject> m_teachImg;
    int m_animNum = 0;
    std::string curHandObjName;
    bool m_isCageTween = false;
    bool m_isSpeedUpEffect = false;
    engine::Handle<engine::GameObject> mTeachPanel;
    engine::Handle<engine::GameObject> mGuideHand;

    // One of the three attention animations (1 bounce, 2 shake, 3 spin) on a
    // button; done runs when it ends. The decoration screen plays the same ones.
    static void playBtnAnim(int kind, engine::Transform& t, std::function<void()> done);

private:
    engine::GameObject* node(std::string_view path) const;
    void setText(std::string_view path, const std::string& text) const;
    void setActive(std::string_view path, bool on) const;
    // The cage button's full state from the board.
    void setFull(bool full);
    void destroyTeachPanel();
    engine::RectTransform* canvasRect() const;
    void updateBoostEffects();
    // Removes the guiding hand when it points at button.
    void removeHandOn(std::string_view button);
    void btnAnimCycle(int kind, engine::Transform& curTrans);
    engine::GameObject* makeTeachPanel();
    engine::GameObject* newGuidePanel(zorv::Common::teach_Idx step, engine::GameObject* target);
    void clearMask(zorv::UI::GuidView& guide);
    void keepGuideOnCanvas();
    // Opens the dialog that completes step; closed with the step still running, it guides here again.
    void openStepDialog(int view, zorv::Common::teach_Idx step);
    void onSetPanelOpened();
    void startUpTeachCheck();
    void cageTeachOnOpened();
    void cageTeachOnPlaced();

    bool m_built = false;
    int m_cageOpenedListener = -1;
    engine::Tween m_dimTween; // darkens a new guide's mask
};
