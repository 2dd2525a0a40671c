/*
 * Builds the main screen and keeps its figures, buttons and merge results up to date. onCreate
 * blackens the screen, initView checks the node tree, wires the buttons and sets m_built, and
 * onStart then fades in and subscribes to the board and the bus, so initView has to come before
 * onStart. Most later work passes through flushTitle, setFull and refreshUIByteach, which redraw
 * from PlayerData rather than from values carried by the event. m_isfull, set only by setFull,
 * tells onUpdate whether the cage countdown runs. Tutorial, boosts and attention effects are
 * handed to m_teach, m_boosts and m_attention.
 */
#include "framework/ui/NodeHelpers.h"
#include "game/hud/GameUI.h"

#include <cstdio>
#include <limits>
#include <sstream>

#include "data/config/BaseData.h"
#include "data/config/CatData.h"
#include "data/config/GameBaseConfig.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/camera.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "framework/platform/AudioManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "framework/widgets/GuideHighlightMask.h"
#include "framework/widgets/TextFit.h"
#include "game/board/ICatCompoundManager.h"
#include "game/board/RackItemLogic.h"
#include "game/flyfish/flyFish.h"

using zorv::BroadcastCenter;
using zorv::Common::GameData;
using zorv::UI::UIManager;

// Paths are relative to "Panel/bg". initView and flushTitle use several of these nodes without a
// null check, so a node used that way must be listed here; the check in initView then stops the
// screen before it is touched.
const std::vector<std::string>& GameUI::requiredNodes() {
    static const std::vector<std::string> nodes{
        "maskPanel",
        "Title",
        "Title/expbg/txt_level",
        "Title/expbg/txt_pecent",
        "Title/expbg/exp_progress",
        "Title/expbg/expicon",
        "Title/expbg/eft",
        "Title/coinbg/txt_num",
        "Title/coinbg/txt_spd",
        "Title/coinbg/eft",
        "Title/gembg",
        "Title/gembg/txt_num",
        "Title/gembg/eft",
        "bottom",
        "bottom/btn_cage",
        "bottom/btn_cage/*img_pecent",
        "bottom/btn_cage/txt_full",
        "bottom/txt_num",
        "bottom/num_bg",
        "bottom/teach0",
        "bottom/teach1",
        "bottom/btn_up",
        "bottom/btn_handbook",
        "bottom/btn_openset",
        "bottom/btn_openset/img_warning",
        "bottom/btn_openset/img_bg",
        "bottom/btn_openset/img_bg/btn_set",
        "bottom/btn_openset/img_bg/btn_share",
        "bottom/btn_openset/img_bg/btn_achive",
        "bottom/btn_openset/img_bg/btn_achive/img_warning",
        "bottom/btn_openset/img_bg/btn_daily",
        "bottom/btn_openset/img_bg/btn_activecode",
        "bottom/btn_shop",
        "bottom/btn_changegame",
        "bottom/btn_chou",
        "bottom/btn_ads",
        "btn_wheel1",
        "txt_wheel1",
        "btn_ads_diamond",
        "txt_ads_diamond",
        "btn_Diamondshop",
        "btn_autoComp",
        "btn_autoComp/Text",
        "speedupeft1",
        "speedupeft2",
        "autoeft1",
        "autoeft2",
    };
    return nodes;
}

// Collects every missing path instead of stopping at the first, so one run logs them all.
std::vector<std::string> GameUI::missingNodes(engine::GameObject* viewRoot) {
    std::vector<std::string> missing;
    for (const std::string& path : requiredNodes())
        if (!GameUIScreen::resolve(viewRoot, path)) missing.push_back(path);
    return missing;
}

engine::GameObject* GameUI::node(std::string_view path) const { return m_screen.node(path); }

void GameUI::setText(std::string_view path, const std::string& text) const {
    zorv::UI::setText(node(path), text);
}

void GameUI::setActive(std::string_view path, bool on) const { m_screen.setActive(path, on); }

void GameUI::onCreate() {
    BaseUI::onCreate();
    // Searched from the screen object by its full path, because m_viewRoot is set only later, in
    // initView.
    engine::GameObject* mask = gameObject().find("Panel/bg/maskPanel");
    auto* image = mask ? mask->getComponent<engine::Image>() : nullptr;
    if (!image) return;
    m_maskPanel = engine::Handle<engine::GameObject>(mask);
    // The mask's own colour must be saved before black overwrites it; onStart gives it back when
    // the fade ends.
    m_maskColor = image->color();
    image->setColor(engine::Color{0, 0, 0, 1});
    mask->setActive(true);
}

void GameUI::onStart() {
    BaseUI::onStart();
    // A screen that failed to build subscribes to nothing, so no board or bus event reaches it
    // through the hooks below.
    if (!m_built) {
        if (engine::GameObject* mask = m_maskPanel.get()) mask->setActive(false); // nothing to wait for
        return;
    }

    // Opening fade from black; the mask's own colour comes back when it ends.
    if (!m_maskPanel) m_maskPanel = engine::Handle<engine::GameObject>(node("maskPanel"));
    if (engine::GameObject* mask = m_maskPanel.get()) {
        if (auto* image = mask->getComponent<engine::Image>()) {
            const engine::Color remembered = m_maskColor;
            image->setColor(engine::Color{0, 0, 0, 1});
            mask->setActive(true);
            // The tween works through handles because the image or the mask may be destroyed
            // before the fade ends; each step then does nothing.
            engine::Handle<engine::Image> img(image);
            engine::Handle<engine::GameObject> maskHandle(mask);
            engine::Tween::to([img] { return img ? img->color().a : 0.f; },
                              [img](float a) {
                                  if (!img) return;
                                  engine::Color c = img->color();
                                  c.a = a;
                                  img->setColor(c);
                              },
                              0.f, 1.f)
                .setTarget(*image)
                .onComplete([img, maskHandle, remembered] {
                    // The mask is switched off as its own colour returns, so that colour does not
                    // stay over the screen.
                    if (maskHandle) maskHandle->setActive(false);
                    if (img) img->setColor(remembered);
                });
        }
    }

    if (ICatCompoundManager* manager = ICatCompoundManager::Instance()) {
        // These callbacks are added to the manager and not removed here. Through the handle they
        // turn into no-ops once the screen is gone, where a bare this would dangle.
        engine::Handle<GameUI> self(this);
        manager->mRandomCageProductSuccess += [self] {
            if (self) self->productCatCageSuccess();
        };
        manager->mCompoundSuccessCallBack += [self](int catid) {
            if (self) self->MergeSuccess(catid);
        };
        m_cageOpenedListener = manager->addCageOpenedListener([self](int pcrid) {
            if (self) self->onCatCageOpened(pcrid);
        });
    }

    // The connections are kept in m_busListeners, so they are held by this screen and not by the
    // bus alone.
    m_busListeners.push_back(
        BroadcastCenter::connect(BaseData::BROADCAST_Flush_Money, this, &GameUI::listenerGoldFlush));
    m_busListeners.push_back(
        BroadcastCenter::connect(BaseData::BROADCAST_Flush_CatRack, this, &GameUI::listenerRackFlush));
    m_busListeners.push_back(BroadcastCenter::connect(GameData::BROADCAST_EXCUTETEACH, this, &GameUI::excuteTeach));
    m_busListeners.push_back(
        BroadcastCenter::connect(GameData::BROADCAST_REFRESHGAMEUI, this, &GameUI::refreshUIByteach));
    m_busListeners.push_back(
        BroadcastCenter::connect(GameData::BROADCAST_REFRESH_ACHIEVE_REDDOT, this, &GameUI::refreshAchieveRedDot));
    m_busListeners.push_back(BroadcastCenter::connect(GameData::BROADCAST_HAND_GUIDE, this, &GameUI::hanedleGuideHand));
    m_busListeners.push_back(BroadcastCenter::connect(GameData::BROADCAST_HIDE_HAND, this, &GameUI::handleHideHand));
}

// Each early return leaves m_built false, and the refresh methods and onUpdate check that flag
// before touching nodes. A broken layout therefore gives log lines and an idle screen instead of a
// null access.
void GameUI::initView(std::shared_ptr<zorv::UI::uiParam> param) {
    BaseUI::initView(param);
    engine::GameObject* panel = gameObject().find("Panel");
    m_viewRoot = engine::Handle<engine::GameObject>(panel ? panel->find("bg") : nullptr);
    if (!m_viewRoot) {
        engine::Log::error("GameUI: the screen has no node \"Panel/bg\"");
        return;
    }
    const std::vector<std::string> missing = missingNodes(m_viewRoot.get());
    if (!missing.empty()) {
        for (const std::string& path : missing) engine::Log::error("GameUI: missing node \"Panel/bg/" + path + "\"");
        return;
    }
    // Set before the first refreshes: flushTitle, refreshUIByteach and refreshAchieveRedDot return
    // at once while it is false.
    m_built = true;
    m_buttons.attachSetPanel();

    flushTitle();

    engine::GameObject* bottom = node("bottom");
    // Read only after attachSetPanel has run, since the settings buttons below are looked up from
    // this node.
    engine::GameObject* setPanel = m_buttons.m_setPanel.get();
    // The countdown text and the fill image are cached because onUpdate writes to them every
    // frame. The nodes themselves are known to exist here; only their components may be absent.
    if (auto* t = node("bottom/txt_num")->getComponent<engine::Text>()) m_txtCageTime = engine::Handle(t);
    if (auto* i = node("bottom/btn_cage/*img_pecent")->getComponent<engine::Image>()) m_imgCagePecent = engine::Handle(i);

    registEvent(node("Title"), "gembg", [] {
        zorv::AudioManager::playAudio("click_normal");
        UIManager::LoadDialg(zorv::ui_view_dialog_shop, nullptr);
    });
    registEvent(bottom, "btn_ads", [this] { keyAdsDouble(); });
    registEvent(bottom, "btn_cage", [this] { keyCage(); });
    registEvent(bottom, "btn_up", [this] { keyCageUprade(); });
    registEvent(bottom, "btn_handbook", [this] { keyCatHandBook(); });
    registEvent(bottom, "btn_openset", [this] { keyOpenOrCloseSet(); });
    registEvent(bottom, "btn_shop", [this] { keyCatShop(); });
    registEvent(bottom, "btn_changegame", [this] { keyChangeGame(); });
    registEvent(bottom, "btn_chou", [this] { keyRewardPool(); });
    registEvent(setPanel, "btn_set", [this] { keySet(); });
    registEvent(setPanel, "btn_share", [this] { keyShare(); });
    registEvent(setPanel, "btn_achive", [this] { keyAchivement(); });
    registEvent(m_viewRoot.get(), "btn_wheel1", [this] { keyTurntable(); });
    registEvent(setPanel, "btn_daily", [this] { keyDaily(); });

    setText("btn_autoComp/Text", GameData::getMsgByKey("key_auto_comp"));
    registEvent(m_viewRoot.get(), "btn_autoComp", [this] { keyAdAutoComp(); });
    registEvent(m_viewRoot.get(), "btn_Diamondshop", [] {
        zorv::AudioManager::playAudio("click_normal");
        UIManager::LoadDialg(zorv::ui_view_dialog_shop, nullptr);
    });
    registEvent(m_viewRoot.get(), "btn_ads_diamond", [this] { keyAdsDiamond(); });

    // Sets the starting state from the racks, as the later events report only changes.
    setFull(!PlayerDataBase::hasEmptyCatRack());
    // With no bundle there is no "nextTeach", so the tutorial is handed -1.
    refreshUIByteach("", nullptr);
    refreshAchieveRedDot("", nullptr);
    // The payouts of the top shelves stop under the top bar, not behind it.
    RackItemLogic::payoutCeiling = [bar = engine::Handle<engine::GameObject>(node("Title"))] {
        const engine::RectTransform* rt = bar ? bar->getComponent<engine::RectTransform>() : nullptr;
        // No bar, or a hidden one, means no ceiling: the largest float lets payouts rise freely.
        // This is the case until the merge step of the tutorial is done, because refreshUIByteach
        // keeps "Title" hidden until then.
        if (!rt || !bar->activeInHierarchy()) return std::numeric_limits<float>::max();
        const engine::Camera* camera = zorvUI::screenCameraOf(*bar);
        const engine::Vec3 edge = rt->worldCorners()[0]; // its bottom left
        // Without a camera the corner's world height is taken as the screen height directly.
        return camera ? camera->worldToScreenPoint(edge).y : edge.y;
    };
    m_teach.startUpTeachCheck();
    // Added under the screen object itself, not under "Panel/bg", so it goes when the screen goes.
    flyFish::addFlyFishBtn(&gameObject(), zorv::Common::ITEM_NONE);
    m_attention.startAll();
}

void GameUI::onDestroyed() {
    BaseUI::onDestroyed();
    // The coins' state outlives the screen; left running, they would fall
    // on the next main screen whether or not a boost still runs.
    m_boosts.onDestroyed();
}

// Searches the whole subtree under widgetRoot, so the name needs no path but should be unique
// there. Listeners add up: registering the same button twice runs both actions on one tap. A
// missing button is logged and the others are still wired.
void GameUI::registEvent(engine::GameObject* widgetRoot, std::string_view widgetName, std::function<void()> action) {
    if (!widgetRoot) return;
    engine::GameObject* widget = widgetRoot->findDeep(widgetName);
    engine::Button* button = widget ? widget->getComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::error("GameUI: no button \"" + std::string(widgetName) + "\"");
        return;
    }
    button->onClick().addListener(std::move(action));
}

void GameUI::flushTitle() {
    if (!m_built) return;
    const int level = PlayerData::Level();
    const double exp = PlayerData::Exp();
    const double next = PlayerData::nextLevelExp(level);
    // Levels are stored from 0 and shown from 1.
    setText("Title/expbg/txt_level", std::to_string(level + 1));
    auto* slider = node("Title/expbg/exp_progress")->getComponent<engine::Slider>();
    if (next > 0) {
        setText("Title/expbg/txt_pecent", GameBaseConfig::experienceText(exp, next));
        // 50 points out of 200 fill a quarter of the bar.
        if (slider) slider->setValue(static_cast<float>(exp) / static_cast<float>(next));
    } else {
        // The last level has no next level: a full bar, not a division by zero.
        setText("Title/expbg/txt_pecent", "MAX");
        if (slider) slider->setValue(1.f);
        if (auto* icon = node("Title/expbg/expicon")->getComponent<engine::Image>())
            icon->setSprite(engine::Resources::loadSprite("ui/common/star_01"));
    }
    // Late levels have twelve-digit figures: one line, scaled down to fit the bar.
    if (engine::GameObject* t = node("Title/expbg/txt_pecent"))
        if (auto* text = t->getComponent<engine::Text>()) zorv::UI::fitTextToWidth(*text);
    setText("Title/coinbg/txt_num", GameBaseConfig::getNumberWithUnit(PlayerData::Gold()));
    setText("Title/coinbg/txt_spd", GameBaseConfig::getNumberWithUnit(PlayerData::getAllCatProduct()) + "/s");
    setText("Title/gembg/txt_num", GameBaseConfig::getNumberWithUnit(PlayerData::Diamond()));
}

// The only place that writes m_isfull. Changing the two nodes without it would leave onUpdate
// drawing the wrong state.
void GameUI::setFull(bool full) {
    setActive("bottom/btn_cage/txt_full", full);
    setActive("bottom/num_bg", !full);
    m_isfull = full;
}

void GameUI::onUpdate(float) {
    if (!m_built) return;
    // Runs in both states and is told whether the racks are full.
    m_boosts.updateBoostEffects(m_isfull);
    engine::Text* countdown = m_txtCageTime.get();
    engine::Image* fill = m_imgCagePecent.get();
    // With full racks the countdown is blank and the image stays completely filled. The manager's
    // progress is read only while there is room.
    if (m_isfull) {
        if (countdown) countdown->setText("");
        if (fill) fill->setFillAmount(1);
    } else if (ICatCompoundManager* manager = ICatCompoundManager::Instance()) {
        const float p = manager->getCageCreatePregress();
        const float d = GameBaseConfig::m_catCageProudctDelta;
        // Adding 1 before the cut to a whole number rounds the remaining seconds up: with d = 10
        // and p = 0.25, 7.5 s remain, 8.5 is cut to 8, and the text says 8. It ends at 1, not at
        // 0.
        if (countdown) countdown->setText(std::to_string(static_cast<int>(d + 1 - p * d)));
        // The fill runs down as progress grows: p = 0.25 leaves 0.75 of the image.
        if (fill) fill->setFillAmount(1 - p);
    }
    m_teach.onUpdate();
    m_attention.onUpdate();
}

// Books one merge in a fixed order: free rack, experience, level, best cat, achievements. An id
// that is not in the table earns no experience, but the remaining steps still run.
void GameUI::MergeSuccess(int catid) {
    if (m_isfull && PlayerDataBase::hasEmptyCatRack()) setFull(false);
    // Taken before addExp, because a level gain is found only by comparing with the level
    // afterwards.
    const int level = PlayerData::Level();
    const CatData* cat = BaseData::m_catDatas.find(catid);
    if (cat) PlayerData::addExp(cat->m_addExp);
    if (PlayerData::Level() > level) {
        UIManager::LoadDialg(zorv::ui_view_AddLevel, nullptr);
        BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_CatRack, nullptr);
    }
    // After addExp, so the bar shows the new experience and level.
    flushTitle();
    // Strictly smaller, so merging up to the current best cat again opens no dialog. The stored id
    // also picks the row for the flying bonus's next wait in flyFish::DELTA.
    if (PlayerDataBase::CurOpenedCatId() < catid) {
        PlayerDataBase::setCurOpenedCatId(catid);
        UIManager::LoadDialg(zorv::ui_view_NewCateView, nullptr);
    }
    PlayerData::addAchiveValue(zorv::Common::ACHIEVE_COMPOUNDNUM, 1);
    PlayerData::cheackGoldratioAchive();
}

void GameUI::productCatCageSuccess() {
    // Worked out afresh in both directions, since the cat just placed may have taken the last free
    // rack.
    setFull(!PlayerDataBase::hasEmptyCatRack());
    m_teach.cageTeachOnPlaced();
}

void GameUI::onCatCageOpened(int) {
    PlayerData::addAchiveValue(zorv::Common::ACHIEVE_CLICKCATCAGE, 1);
    // Either a running auto-merge buff or time left on the separate counter is enough to start
    // merging after a cage opens.
    if (PlayerData::existPropBuf(zorv::Common::Prop_type_autoComp) || PlayerData::m_autoCompundTime > 0)
        if (ICatCompoundManager* manager = ICatCompoundManager::Instance()) manager->AutoCompound();
    PlayerData::cheackGoldratioAchive();
    m_teach.cageTeachOnOpened();
}

// No m_built check is needed here, as flushTitle makes it.
void GameUI::listenerGoldFlush(const std::string&, zorv::DataBundle*) { flushTitle(); }

void GameUI::listenerRackFlush(const std::string&, zorv::DataBundle*) {
    if (!m_built) return;
    // Only raises the full state. Clearing it is left to MergeSuccess and productCatCageSuccess,
    // so a rack freed in another way does not restart the countdown through this message.
    if (!PlayerDataBase::hasEmptyCatRack()) setFull(true);
    flushTitle();
}

void GameUI::refreshAchieveRedDot(const std::string&, zorv::DataBundle*) {
    if (!m_built) return;
    const bool on = PlayerData::isFinishAchievement();
    // Both marks follow the same condition: the outer one sits on the button that holds the panel,
    // the inner one on the entry inside it.
    setActive("bottom/btn_openset/img_warning", on);
    setActive("bottom/btn_openset/img_bg/btn_achive/img_warning", on);
}

// Works in two ways. The bars, the shop, the game switch and the upgrade button are shown or
// hidden to match their step. The remaining buttons are only ever hidden here while their step is
// open; once it is completed, their state is left as it was.
void GameUI::refreshUIByteach(const std::string&, zorv::DataBundle* db) {
    if (!m_built) return;
    using namespace zorv::Common;
    const bool merged = PlayerData::isTeachCompleted(step_catCompound);
    setActive("bottom", merged);
    setActive("Title", merged);
    const bool caged = PlayerData::isTeachCompleted(step_catCage);
    setActive("bottom/btn_shop", caged);
    setActive("bottom/btn_changegame", caged);
    setActive("bottom/btn_up", PlayerData::isTeachCompleted(step_cage_upgrade));
    if (!PlayerData::isTeachCompleted(step_watchAd)) setActive("bottom/btn_ads", false);
    if (!PlayerData::isTeachCompleted(step_achieveReward))
        for (const char* path : {"bottom/btn_openset", "btn_wheel1", "txt_wheel1", "btn_ads_diamond", "txt_ads_diamond",
                                 "btn_Diamondshop", "btn_autoComp"})
            setActive(path, false);
    if (!PlayerData::isTeachCompleted(step_rewardPool)) setActive("bottom/btn_chou", false);
    // Comes after the visibility changes, so the tutorial continues with the buttons already in
    // their new state.
    m_teach.onButtonsRefreshed(db ? db->getValue<int>("nextTeach", -1) : -1);
}

// ---- The named handlers, passed on to the panel that owns them ----

void GameUI::excuteTeach(const std::string&, zorv::DataBundle* db) {
    // A missing bundle or id becomes -1 and is still passed on to the overload that takes a
    // teach_Idx.
    const int id = db ? db->getValue<int>("teachId", -1) : -1;
    excuteTeach(static_cast<zorv::Common::teach_Idx>(id));
}
void GameUI::hanedleGuideHand(const std::string&, zorv::DataBundle* db) {
    // The hand needs both a built screen and a bundle saying what to show; otherwise the message
    // is dropped.
    if (m_built && db) m_attention.showGuideHand(*db);
}
void GameUI::handleHideHand(const std::string&, zorv::DataBundle*) { m_attention.hideHand(); }

void GameUI::saveFile() { PlayerData::saveToFile(); }
