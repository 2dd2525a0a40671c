/*
 * Presents the cat with the highest opened id and, on closing, carries the tutorial and the story
 * forward. Opening fills the panel from the cat tables, and half a second later a guide may be
 * laid over it that points at the close button. Closing removes the guide, finishes the compound
 * step if that is the current one, requests at most one story start and then destroys the view.
 * The closing flag is shared by the exit and the delayed guide, so neither acts on a dialog that
 * is already leaving. A share broadcast pays diamonds independently of that path.
 */
#include "game/dialogs/NewCatView.h"

#include <algorithm>
#include <functional>

#include "data/config/BaseData.h"
#include "data/config/CatData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerPrefs.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/FaceBookUtils.h"
#include "framework/platform/MobileMethd.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "framework/widgets/GuidView.h"
#include "game/dialogs/DialogComponents.h"
#include "game/dialogs/DialogNodes.h"
#include "game/flow/GameManager.h"
#include "game/hud/SharePanel.h"

using zorv::BroadcastCenter;
using zorv::Global;
using zorv::Common::GameData;

using dialognodes::firstChild;

void NewCatView::onCreate() {
    // The delayed invoke in onStart finds the method by this string, so the two names must match
    // and the registration must come first.
    registerMethod("checkTeach", [this] { checkTeach(); });
}

// Returns null when the dialog has no child or the path is missing; initView then logs the error
// and leaves the panel unfilled.
engine::GameObject* NewCatView::panelRoot() const {
    engine::GameObject* canvas = firstChild(&gameObject());
    return canvas ? canvas->find("Panel/bg") : nullptr;
}

void NewCatView::onStart() {
    BaseUI::onStart();
    engine::GameObject* canvas = firstChild(&gameObject());
    mCanvas = engine::Handle(canvas ? canvas->getComponent<engine::RectTransform>() : nullptr);
    zorv::AudioManager::playAudio("new_cat");
    zorv::Common::MobileMethd::onEvent("cat_level", "level," + std::to_string(PlayerDataBase::CurOpenedCatId()));
    invoke("checkTeach", 0.5f);
    engine::GameObject* bg = firstChild(firstChild(canvas));
    m_diamondEft = engine::Handle(bg ? bg->findDeep("eft_diamond") : nullptr);
    if (engine::GameObject* eft = m_diamondEft.get()) eft->setActive(false);
    BroadcastCenter::registerBroadcast(GameData::BROADCAST_SHARE_SUCCESS);
    m_listening = BroadcastCenter::connect(GameData::BROADCAST_SHARE_SUCCESS, this, &NewCatView::shareSuccess);
}

void NewCatView::initView(std::shared_ptr<zorv::UI::uiParam> uiParam) {
    BaseUI::initView(uiParam);
    const int catId = PlayerDataBase::CurOpenedCatId();
    // The achievement takes the id plus one, so cat id 4 is recorded as 5. This stands before the
    // panel lookup, so it counts even when the layout is missing.
    PlayerData::setAchiveValue(zorv::Common::ACHIEVE_GETCAT, catId + 1);
    engine::GameObject* root = panelRoot();
    if (!root) {
        engine::Log::error("NewCatView: the dialog has no node \"Panel/bg\" under its canvas");
        return;
    }
    // A cat missing from the table costs only its name and ornaments; the skeleton, particles and
    // buttons are still set up.
    const CatData* cat = BaseData::m_catDatas.find(catId);
    if (!cat) engine::Log::error("NewCatView: no cat " + std::to_string(catId) + " in the cat table");

    engine::GameObject* nameObj = root->findDeep("txt_catname");
    engine::GameObject* bgObj = root->findDeep("cat_bg");
    engine::GameObject* plateObj = root->findDeep("name_bg");
    catBg = engine::Handle(bgObj ? bgObj->getComponent<engine::Image>() : nullptr);

    if (engine::GameObject* catObj = root->find("obj/m_cat")) {
        auto* skeleton = catObj->getComponent<engine::SkeletonGraphic>();
        const std::string* spine = GameData::m_catSpineData.find(catId);
        // The data, starting animation and loop are set before initialize; the track and the
        // ornaments are applied after it, to the skeleton it has built. A missing component, a
        // missing table entry or a failed load all end in the same warning.
        if (skeleton && spine && skeleton->setSkeletonData(*spine)) {
            skeleton->setStartingAnimation("standby");
            skeleton->setStartingLoop(true);
            skeleton->initialize(true);
            skeleton->state().setAnimation(0, "standby", true);
            if (cat) Global::flushCatShiping(skeleton->skeleton(), cat->m_id);
        } else {
            engine::Log::warning("NewCatView: no skeleton for cat " + std::to_string(catId));
        }
    }
    if (engine::GameObject* particles = root->find("obj/particle")) {
        for (auto* system : particles->getComponentsInChildren<engine::ParticleSystem>(true)) {
            engine::Transform& t = system->gameObject().transform();
            // The designed scale is read before it is zeroed, because it is the target the tween
            // grows back to.
            const engine::Vec3 scale = t.localScale();
            t.setLocalScale({0, 0, 0});
            engine::Tween::scale(t, scale, 0.5f).setEase(engine::Ease::OutBack);
        }
    }
    auto* name = nameObj ? nameObj->getComponent<engine::Text>() : nullptr;
    if (name && cat) name->setText(cat->m_name);
    auto* plate = plateObj ? plateObj->getComponent<engine::RectTransform>() : nullptr;
    if (name && plate && catBg) {
        // The plate is the name plus 50, capped at the background less 20, and keeps its height.
        // On a background 300 wide, a name of 200 gives 250, while a name of 260 would need 310
        // and gets 280. The text must be set first, since the preferred width is measured from it.
        const float width = std::min(name->preferredWidth() + 50, catBg->preferredWidth() - 20);
        plate->setSizeDelta({width, plate->sizeDelta().y});
    }
    if (engine::GameObject* share = root->findDeep("btn_share"))
        registButtonEvent(share->parent(), share->name(), [this] { onShare(); });
    if (engine::GameObject* exit = root->findDeep("btn_exit"))
        registButtonEvent(exit->parent(), exit->name(), [this] { onExit(); });
}

void NewCatView::onShare() {
    zorv::AudioManager::playAudio("click_normal");
    SharePanel::share(*this);
}

void NewCatView::checkTeach() {
    const auto step = Global::m_curTech;
    if (step != zorv::Common::step_catRack && step != zorv::Common::step_catCompound) return;
    // The half-second delay leaves time for the player to close the dialog, and a second call must
    // not lay a second guide over the first.
    if (mTeachPanel || m_closing) return;
    engine::RectTransform* canvas = mCanvas.get();
    if (!canvas) return;
    engine::GameObject* panel = engine::Resources::instantiate("Prefab/teachPanel", &canvas->gameObject());
    if (!panel) return;
    mTeachPanel = engine::Handle(panel);
    panel->transform().setLocalPosition({0, 0, 0});
    panel->transform().setLocalScale({1, 1, 1});
    if (auto* guide = panel->getComponent<zorv::UI::GuidView>())
        guide->setTargetObject(canvas->gameObject().find("Panel/bg/btn_exit"), canvas, false);
}

void NewCatView::shareSuccess(const std::string& /*key*/, zorv::DataBundle* /*db*/) {
    // The flag is raised and saved before the diamonds are added, so a repeated broadcast returns
    // here and pays nothing. The listener reacts to the broadcast itself, not to this dialog's own
    // share button.
    if (PlayerData::m_shareRewardCompound) return;
    PlayerData::m_shareRewardCompound = true;
    engine::Prefs::setInt(PlayerPrefs::kShareRewardCompound, 1);
    engine::Prefs::save();
    if (engine::GameObject* eft = m_diamondEft.get()) eft->setActive(false);
    PlayerData::setDiamond(PlayerData::Diamond() + Global::SHARE_DIAMOND_NUM);
    ShowToast(mCanvas.get(), GameData::getMsgByKey("key_diamond") + " X" + std::to_string(Global::SHARE_DIAMOND_NUM),
              engine::Color::black(), "ui/common/shopView/bg4", 20, false);
}

void NewCatView::destroyTeachPanel() {
    if (engine::GameObject* panel = mTeachPanel.get()) engine::GameObject::destroy(panel);
    mTeachPanel = {};
}

void NewCatView::onExit() {
    if (m_closing) return;
    m_closing = true;
    zorv::AudioManager::playAudio("click_normal");
    // The first merge's dialog, whether its guide (due half a second after
    // opening) has come yet or not: a quick close must not leave the step.
    const auto step = Global::m_curTech;
    const bool firstMerge = step == zorv::Common::step_catRack || step == zorv::Common::step_catCompound;
    if (mTeachPanel || firstMerge) {
        destroyTeachPanel();
        // The first-merge test covers only the rack and compound steps, so the cage step gets here
        // through a guide that was still up when the tutorial moved on.
        if (Global::m_curTech == zorv::Common::step_catCage) {
            zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
            db->setValue("teachId", 1);
            BroadcastCenter::BoradCast(GameData::BROADCAST_EXCUTETEACH, db);
        }
        // Closing during the rack step only removes the guide; the compound step is the one
        // completed here. It is completed before the refresh that names the cage step as next, and
        // the save comes last so that the file holds the finished step.
        if (Global::m_curTech == zorv::Common::step_catCompound) {
            PlayerData::completeTeach(zorv::Common::step_catCompound);
            zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
            db->setValue("nextTeach", static_cast<int>(zorv::Common::step_catCage));
            BroadcastCenter::BoradCast(GameData::BROADCAST_REFRESHGAMEUI, db);
            if (GameManager* manager = GameManager::s_Instance()) manager->resumeGame();
            PlayerData::saveToFile();
        }
    } else if (PlayerData::isTeachCompleted(zorv::Common::step_rewardPool)) {
        BroadcastCenter::BoradCast(GameData::BROADCAST_REFRESH_FISH);
    }
    // The request may come before the view is destroyed because the wait ignores this dialog's own
    // type. The story can therefore start at once or, if another dialog is open, after this view
    // is gone.
    playStoryOfNewLevel();
    zorv::UI::UIManager::DestoryView(this);
}

namespace {

// The group and the callback are captured by value, since the wait can outlast the dialog that
// asked.
void playWhenClear(int group, std::function<void()> end = {}) {
    DialogSeams::whenClear([group, end] { DialogSeams::playCinema(group, end); }, zorv::ui_view_NewCateView);
}

} // namespace

// The rules are tried in order and the first match wins. With cat id 6, the shop step done and the
// reward pool and furniture steps open, group 3 is requested and the furniture story waits for a
// later close. If the shop step is open but fewer than two racks are empty, the search falls
// through to the later rules.
bool NewCatView::playStoryOfNewLevel() {
    const int catId = PlayerDataBase::CurOpenedCatId();
    if (!PlayerData::isTeachCompleted(zorv::Common::step_catShop) && catId >= 4 &&
        PlayerDataBase::getEmptyCatRackNum() >= 2) {
        // The game is paused as soon as the rule matches, even if the story still has to wait for
        // other dialogs.
        if (GameManager* manager = GameManager::s_Instance()) manager->pauseGame();
        playWhenClear(2);
        return true;
    }
    if (!PlayerData::isTeachCompleted(zorv::Common::step_rewardPool) && catId >= 5) {
        playWhenClear(3);
        return true;
    }
    if (!PlayerData::isTeachCompleted(zorv::Common::step_buyFurniture) && catId >= 6) {
        // Groups 12, 13 and 4 play as a chain, each started by the end callback of the one before.
        // Only the first waits for a clear screen.
        playWhenClear(12, [] { DialogSeams::playCinema(13, [] { DialogSeams::playCinema(4); }); });
        return true;
    }
    return false;
}

void NewCatView::onDestroyed() {
    BaseUI::onDestroyed();
}
