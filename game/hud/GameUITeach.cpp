/*
 * Runs the tutorial on the main screen. startUpTeachCheck picks a story scene or a step from the
 * saved progress, excuteTeach makes the step current in Global::m_curTech and puts up its guide,
 * and the on... and cageTeach... handlers complete it or move it on as the player acts. At most
 * one guide panel is held, in mTeachPanel, and a new one replaces it. The handlers test m_curTech
 * first, so events outside their step change nothing.
 */
#include "game/hud/GameUITeach.h"

#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "dialogs/cinemaView.h"
#include "engine/gameobject.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_player.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/platform/AudioManager.h"
#include "framework/widgets/GuidView.h"
#include "framework/widgets/GuideHighlightMask.h"
#include "game/board/CatInRackLogic.h"
#include "game/dialogs/DialogComponents.h"
#include "game/flow/GameManager.h"
#include "game/hud/GameUIScreen.h"

using engine::GameObject;
using zorv::Global;
using zorv::UI::GuidView;
using namespace zorv::Common;

namespace {

constexpr const char* kTeachPanel = "Prefab/teachPanel";
constexpr const char* kTeachImg = "Prefab/teachImg";
constexpr engine::Color kDim{0, 0, 0, 0.74f};
constexpr engine::Color kClear{0, 0, 0, 0};

// Null in gives null out, so callers can pass on the result of a failed instantiate unchecked.
GuidView* guideOf(GameObject* panel) { return panel ? panel->getComponent<GuidView>() : nullptr; }

void hideTextPanel(GuidView& guide) {
    if (GameObject* txt = guide.mTxtPanel.get()) txt->setActive(false);
}

// Only sets the state; this class never sets it back.
void pauseGame() {
    if (GameManager* gm = GameManager::s_Instance()) gm->m_curState = zorv::GameState_pause;
}

} // namespace

GameObject* GameUITeach::makeTeachPanel() {
    // A panel still held would stay on screen, dimming it and eating touches,
    // with nothing left to remove it: the new step's panel replaces it.
    destroyTeachPanel();
    GameObject* panel = engine::Resources::instantiate(kTeachPanel, &m_screen.object());
    if (!panel) return nullptr;
    panel->transform().setLocalPosition({0, 0, 0});
    panel->transform().setLocalScale({1, 1, 1});
    mTeachPanel = engine::Handle<GameObject>(panel);
    // The mask starts clear and darkens once the guide has settled in.
    if (GuidView* guide = guideOf(panel)) {
        guide->setMaskColor(kClear);
        engine::Handle<GuidView> g(guide);
        // The panel may be replaced within the half second, so the callback holds a handle and the
        // tween is linked to the panel. The tween is kept in m_dimTween so that clearMask can
        // cancel it.
        m_dimTween = engine::Tween::delayedCall(0.5f, [g] {
            if (g) g->setMaskColor(kDim);
        }).setLink(*panel);
    }
    return panel;
}

void GameUITeach::keepGuideOnCanvas() {
    // The mask measures its hole in the space of a canvas it looks up by a
    // name this screen's canvas does not carry: it is given this one.
    GuidView* guide = guideOf(mTeachPanel.get());
    zorvUI::GuideHighlightMask* mask = guide ? guide->mMaskPanel.get() : nullptr;
    // Once the mask has a canvas this returns at once, which keeps the call from onUpdate cheap.
    // The mask is marked dirty below so that its hole is rebuilt in the new canvas's space.
    if (!mask || mask->canvas) return;
    if (auto* canvas = m_screen.object().getComponent<engine::Canvas>()) {
        mask->canvas = engine::Handle<engine::Canvas>(canvas);
        mask->setVerticesDirty();
    }
}

GameObject* GameUITeach::newGuidePanel(teach_Idx step, GameObject* target) {
    // The step becomes current before the panel is made, so it counts as running even if the
    // prefab cannot be created.
    Global::m_curTech = step;
    GameObject* panel = makeTeachPanel();
    if (GuidView* guide = guideOf(panel)) guide->setTargetObject(target, m_screen.canvasRect(), false);
    return panel;
}

void GameUITeach::excuteTeach(teach_Idx idx) {
    if (!m_screen.built()) return;
    // The button is switched on before the guide points at it, as it may still be hidden. Button
    // and target can differ: the cage step shows "bottom/btn_cage" but aims at "bottom/teach0".
    auto showAndGuide = [this](teach_Idx step, const char* button, const char* target) {
        m_screen.setActive(button, true);
        return newGuidePanel(step, m_screen.node(target));
    };
    switch (idx) {
    case step_catRack:
        // This step and the merge step set m_curTech themselves because they do not pass through
        // newGuidePanel.
        Global::m_curTech = step_catRack;
        checkCatRackTeach();
        break;
    case step_catCompound:
        Global::m_curTech = step_catCompound;
        checkCatCompundTeach();
        break;
    case step_catCage:
        if (GuidView* guide = guideOf(showAndGuide(step_catCage, "bottom/btn_cage", "bottom/teach0"))) {
            // The mask stays clear and takes no raycasts, so it neither dims the screen nor
            // catches the taps meant for what lies below it.
            clearMask(*guide);
            if (zorvUI::GuideHighlightMask* mask = guide->mMaskPanel.get()) mask->setRaycastTarget(false);
            hideTextPanel(*guide);
        }
        break;
    case step_catShop:
        if (GuidView* guide = guideOf(showAndGuide(step_catShop, "bottom/btn_shop", "bottom/btn_shop")))
            hideTextPanel(*guide);
        break;
    case step_watchAd:
        showAndGuide(step_watchAd, "bottom/btn_ads", "bottom/btn_ads");
        break;
    case step_achieveReward:
        // The first half of a two-part guide: it leads to the settings button, and
        // onSetPanelOpened then swaps it for one on the achievement button inside the pop-up.
        for (const char* path : {"btn_wheel1", "txt_wheel1", "btn_ads_diamond", "txt_ads_diamond", "btn_Diamondshop",
                                 "btn_autoComp", "bottom/btn_openset"})
            m_screen.setActive(path, true);
        newGuidePanel(step_achieveReward, m_screen.node("bottom/teach1"));
        break;
    case step_switchPage:
        showAndGuide(step_switchPage, "bottom/btn_changegame", "bottom/btn_changegame");
        break;
    case step_rewardPool:
        showAndGuide(step_rewardPool, "bottom/btn_chou", "bottom/btn_chou");
        break;
    case step_cage_upgrade:
        showAndGuide(step_cage_upgrade, "bottom/btn_up", "bottom/btn_up");
        break;
    default:
        break; // the other screens' steps
    }
    if (GameObject* panel = mTeachPanel.get()) panel->transform().setLocalScale({1, 1, 1});
}

void GameUITeach::clearMask(GuidView& guide) {
    // The delayed darkening must go first, or it would bring the mask back to 0.74 opacity half a
    // second after the panel was made.
    m_dimTween.kill();
    guide.setMaskColor(kClear);
}

std::vector<CatInRackLogic*> GameUITeach::getAllCatLogic() const {
    // The board is not part of this screen's tree, so it is found by its global name. Without a
    // board the list is empty, and the callers treat that as nothing to point at.
    GameObject* panel = GameObject::findGlobal("CatCompound_panel(Clone)");
    GameObject* racks = panel ? panel->find("cat_rack/racks") : nullptr;
    if (!racks) return {};
    return racks->getComponentsInChildren<CatInRackLogic>(true);
}

namespace {

// The "select" marker of the stage an item view stands on, or null.
GameObject* selectOf(const CatInRackLogic& view) {
    GameObject* stage = view.gameObject().parent();
    return stage ? stage->find("select") : nullptr;
}

} // namespace

// Points the guide at the first item still unopened and returns true. False means that no such
// item was found or the guide could not be built; cageTeachOnOpened takes it as the end of the
// step.
bool GameUITeach::checkCatRackTeach() {
    GameObject* select = nullptr;
    for (CatInRackLogic* view : getAllCatLogic()) {
        PlayerCatRack* slot = PlayerDataBase::getCatRackDataByIndex(view->m_playerRackIdx);
        // Skips views without slot data, empty slots (negative id) and items already opened. The
        // search also goes on past an item whose stage has no marker.
        if (!slot || slot->m_catId < 0 || slot->m_Opened) continue;
        if ((select = selectOf(*view))) break;
    }
    engine::RectTransform* rect = m_screen.canvasRect();
    if (!select || !rect) return false;
    // The marker belongs to the board, so an image on the canvas is laid over its spot and serves
    // as the guide's target. It is made once and moved on later calls, as is a panel still held.
    GameObject* img = m_teachImg.get();
    if (!img) {
        img = engine::Resources::instantiate(kTeachImg, &m_screen.object());
        if (!img) return false;
        m_teachImg = engine::Handle<GameObject>(img);
    }
    img->transform().setLocalScale({1, 1, 1});
    const engine::Vec2 p = GameUIScreen::canvasPointOf(*rect, *select);
    img->transform().setLocalPosition({p.x, p.y, 0});
    GameObject* panel = mTeachPanel.get();
    if (!panel) panel = makeTeachPanel();
    if (!panel) return false;
    panel->transform().setLocalPosition({0, 0, 0});
    panel->transform().setLocalScale({1, 1, 1});
    if (GuidView* guide = guideOf(panel)) {
        guide->setTargetObject(img, rect, false);
        hideTextPanel(*guide);
    }
    return true;
}

void GameUITeach::checkCatCompundTeach() {
    GameObject* panel = mTeachPanel.get();
    if (!panel) panel = makeTeachPanel();
    if (!panel) return;
    panel->transform().setLocalPosition({0, 0, 0});
    panel->transform().setLocalScale({1, 1, 1});
    GuidView* guide = guideOf(panel);
    if (!guide) return;
    // No hole: the whole board stays playable under a clear mask.
    guide->setTargetObject(nullptr, m_screen.canvasRect(), false);
    clearMask(*guide);
    hideTextPanel(*guide);

    GameObject* arrow = guide->mArrow.get();
    if (!arrow) return;
    // The animation name is set before the forced initialize, so the skeleton restarts with it.
    if (engine::SkeletonPlayer* anim = engine::SkeletonPlayer::of(*arrow)) {
        anim->setStartingAnimation("jiaoxue_3");
        anim->initialize(true);
    }
    const std::vector<CatInRackLogic*> views = getAllCatLogic();
    // Takes the first two views in the order the board lists them.
    GameObject* first = views.size() > 0 ? selectOf(*views[0]) : nullptr;
    GameObject* second = views.size() > 1 ? selectOf(*views[1]) : nullptr;
    engine::RectTransform* rect = m_screen.canvasRect();
    if (!first || !second || !rect) return; // the guide needs two items on the board
    const engine::Vec2 a = GameUIScreen::canvasPointOf(*rect, *first);
    const engine::Vec2 b = GameUIScreen::canvasPointOf(*rect, *second);
    // The panel and its arrow may be left from an earlier call, whose endless glide would fight
    // the new one.
    engine::Tween::killTweensOf(arrow->transform());
    arrow->transform().setLocalPosition({a.x, a.y, arrow->transform().localPosition().z});
    if (GameObject* ring = arrow->find("circle"))
        if (auto* img = ring->getComponent<engine::Image>()) img->setColor({1, 1, 1, 0});
    // Only x is animated, so the arrow keeps the first item's height. Each pass takes 1.5 seconds
    // and jumps back to the start; 10000 passes last over four hours, in effect until the panel
    // goes.
    engine::Tween::localMoveX(arrow->transform(), b.x, 1.5f).setLoops(10000, engine::LoopType::Restart);

    if (GameObject* trail = panel->find("Image")) {
        trail->setActive(true);
        if (auto* img = trail->getComponent<engine::Image>()) {
            engine::RectTransform* tr = trail->getComponent<engine::RectTransform>();
            // With the pivot at the middle of the left edge, the trail starts at the first item
            // and grows towards the second when scaled.
            if (tr) tr->setPivot({0, 0.5f});
            trail->transform().setLocalPosition({a.x, a.y, 0});
            img->setSprite(engine::Resources::loadSprite("ui/common/jiaoxue_1"));
            img->setNativeSize();
            // Read after setNativeSize, so it is the sprite's own width.
            const float w = tr ? tr->size().x : 0;
            // The trail covers 80% of the gap: with a.x = -100, b.x = 100 and a width of 250, s is
            // 200 / 250 * 0.8 = 0.64, so it is 160 long. Without a width the scale stays 1, which
            // avoids a division by zero.
            const float s = w > 0 ? (b.x - a.x) / w * 0.8f : 1;
            trail->transform().setLocalScale({s, s, 1});
        }
    }
}

void GameUITeach::startTeach() {
    cinemaView::showCinema(1);
    zorv::AudioManager::playMusic(zorv::AudioManager::defaultPlayer(), PlayerData::m_curBgMusic);
}

void GameUITeach::achieveTeach() {
    GameObject* panel = makeTeachPanel();
    if (GuidView* guide = guideOf(panel))
        guide->setTargetObject(m_screen.node("bottom/btn_openset/img_bg/btn_achive"), m_screen.canvasRect(), false);
}

void GameUITeach::onSetPanelOpened() {
    if (Global::m_curTech != step_achieveReward) return;
    destroyTeachPanel();
    achieveTeach();
}

// Starts at most one thing per call: the first unfinished entry, in tutorial order, whose
// condition holds.
void GameUITeach::startUpTeachCheck() {
    using PD = PlayerData;
    const engine::Handle<engine::Component> live = m_screen.alive();
    if (!PD::isTeachCompleted(step_catCompound)) {
        pauseGame();
        // Takes any arguments, so the same lambda fits callbacks of different signatures. The
        // scenes may outlast the screen, hence the handle check.
        auto teach = [this, live](auto&&...) {
            if (live) startTeach();
        };
        cinemaView::showCinema(
            9, [teach](int) { cinemaView::showCinema(11, teach, teach); }, teach);
        return;
    }
    // The cage needs an empty slot to fill; with a full rack the step is passed over for now and
    // the later checks run.
    if (!PD::isTeachCompleted(step_catCage) && PlayerDataBase::hasEmptyCatRack()) {
        excuteTeach(step_catCage);
        return;
    }
    const int highest = PlayerDataBase::CurOpenedCatId();
    // Past the shop step, the reward pool waits for an id above 4 and the furniture story for one
    // above 5. With id 5 and the pool done nothing starts; with 6, scenes 12, 13 and 4 follow one
    // another.
    if (PD::isTeachCompleted(step_catShop)) {
        if (!PD::isTeachCompleted(step_watchAd)) excuteTeach(step_watchAd);
        else if (!PD::isTeachCompleted(step_achieveReward)) excuteTeach(step_achieveReward);
        else if (!PD::isTeachCompleted(step_cage_upgrade)) excuteTeach(step_cage_upgrade);
        else if (!PD::isTeachCompleted(step_rewardPool) && highest > 4) cinemaView::showCinema(3);
        else if (!PD::isTeachCompleted(step_buyFurniture) && highest > 5)
            cinemaView::showCinema(12, [](int) { cinemaView::showCinema(13, [](int) { cinemaView::showCinema(4); }); });
        return;
    }
    // The shop step is still to do: id 3 starts nothing, id 4 pauses the game and plays scene 2.
    if (highest > 3) {
        pauseGame();
        cinemaView::showCinema(2);
    }
}

void GameUITeach::cageTeachOnOpened() {
    if (Global::m_curTech != step_catRack) return;
    // While an unopened item is left, the call has already moved the guide to it and the step goes
    // on.
    if (checkCatRackTeach()) return;
    destroyTeachPanel();
    PlayerData::completeTeach(step_catRack);
    excuteTeach(step_catCompound);
}

void GameUITeach::cageTeachOnPlaced() {
    if (Global::m_curTech != step_catCage) return;
    PlayerData::completeTeach(step_catCage);
    // Cleared before the refresh below, so onButtonsRefreshed would find no merge step to act on.
    Global::m_curTech = step_none;
    // The story follows only if a guide was up; the buttons are refreshed either way, since the
    // completed step may unlock some.
    if (mTeachPanel) {
        destroyTeachPanel();
        // After a restart "Welcome back" may still be open: the story waits for it.
        DialogSeams::whenClear([] { cinemaView::showCinema(5); });
    }
    m_refreshButtons();
}

void GameUITeach::onUpdate() {
    keepGuideOnCanvas();
    // A pick-up during the merge step takes its guide away. The flag is used
    // up either way: left set by a second pick-up, it would take the next
    // step's guide too.
    if (Global::needClear) {
        if (Global::m_curTech == step_catCompound) destroyTeachPanel();
        Global::needClear = false;
    }
}

void GameUITeach::onButtonsRefreshed(int next) {
    if (Global::m_curTech != step_catCompound) return;
    destroyTeachPanel();
    // With -1 the merge guide is just removed, and m_curTech keeps its value.
    if (next != -1) excuteTeach(static_cast<teach_Idx>(next));
}

void GameUITeach::destroyTeachPanel() {
    if (GameObject* panel = mTeachPanel.get()) GameObject::destroy(panel);
    // Emptied at once, so hasPanel() is false from here on, whenever the object itself goes.
    // Calling this without a panel does no harm.
    mTeachPanel = nullptr;
}
