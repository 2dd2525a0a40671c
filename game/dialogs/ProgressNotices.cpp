/*
 * Fills three notices from the player's data and the tables and wires their buttons. showMsg and
 * showRateView open their views through UIManager and may refuse to, while each onStart finds its
 * nodes under the view and returns early when the root it needs is not there. PlayerData::Level()
 * is one below the level the player is told: tables and stages are looked up by it as it stands,
 * texts and the logged event use Level() + 1. The close buttons share closeOn.
 */
#include "game/dialogs/ProgressNotices.h"

#include <algorithm>

#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/config/ItemData.h"
#include "data/config/LevelData.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerPrefs.h"
#include "engine/gameobject.h"
#include "engine/ui/rect_transform.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "framework/ui/NodeHelpers.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/LogScript.h"
#include "framework/platform/MobileMethd.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "framework/widgets/CustomText.h"
#include "game/board/RackEditData.h"
#include "game/board/RackSprite.h"

using zorv::UI::UIManager;
using namespace zorv::Common;

namespace {

// The handler keeps a bare view pointer, so the button must not outlive the view; callers pass a
// root found under that same view.
void closeOn(zorv::UI::BaseUI* view, engine::GameObject* root, std::string_view name) {
    zorv::UI::BaseUI::registButtonEvent(root, name, [view] {
        zorv::AudioManager::playAudio("click_normal");
        UIManager::DestoryView(view);
    });
}

// A missing icon does not stop the amount from being written, nor the other way round; each part
// is looked up on its own.
void showSlot(engine::GameObject* slot, const std::string& sprite, const std::string& text) {
    if (!slot) return;
    if (engine::GameObject* icon = slot->find("icon"))
        if (auto* image = icon->getComponent<engine::Image>()) {
            // At its own size, but never past the box the template gives it:
            // a large shelf picture would lie over the slot's caption and amount.
            auto* rect = icon->getComponent<engine::RectTransform>();
            // Has to be read before setNativeSize, which overwrites sizeDelta with the picture's
            // own size.
            const engine::Vec2 box = rect ? rect->sizeDelta() : engine::Vec2{};
            image->setSprite(engine::Resources::loadSprite(sprite));
            image->setNativeSize();
            if (rect && box.x > 0 && box.y > 0) {
                const engine::Vec2 size = rect->sizeDelta();
                // One factor for both sides keeps the proportions: a 200x100 picture in a 100x80
                // box gives min(1, 0.5, 0.8) = 0.5, so 100x50. The 1 keeps small pictures from
                // being enlarged, and the inner max avoids dividing by zero.
                const float k = std::min({1.0f, box.x / std::max(size.x, 1.0f), box.y / std::max(size.y, 1.0f)});
                rect->setSizeDelta({size.x * k, size.y * k});
            }
        }
    if (engine::GameObject* num = slot->find("num"))
        if (auto* t = num->getComponent<engine::Text>()) t->setText(text);
}

// The picture of the stage that the player's level unlocks, "" when none does.
std::string unlockedStagePicture() {
    // The stages are read from the live panel in the scene, so without it the result is "" and the
    // level-up notice hides its second slot.
    engine::GameObject* racks = engine::GameObject::findGlobal("CatCompound_panel(Clone)");
    racks = racks ? racks->find("cat_rack/racks") : nullptr;
    if (!racks) return "";
    for (RackEditData* stage : racks->getComponentsInChildren<RackEditData>(true)) {
        // Compared with Level() unshifted, like the reward row in onStart; the first stage that
        // matches decides.
        if (stage->m_unlockLevel != PlayerData::Level()) continue;
        auto* art = stage->gameObject().getComponentInChildren<RackSprite>(true);
        if (!art) return "";
        const std::string& path = art->sprite();
        // Keeps what follows the last slash, "a/b/rack3" giving "rack3"; without a slash npos + 1
        // wraps to 0 and the whole path stays.
        return "ui/common/rackStage/" + path.substr(path.find_last_of('/') + 1);
    }
    return "";
}

} // namespace

// Both achievements are counted before any node or table is looked up, so a broken template or a
// missing reward does not lose them. It also means that each opening counts as one level gained.
// The reward is only displayed here, not credited.
void addLevelView::onStart() {
    BaseUI::onStart();
    PlayerData::addAchiveValue(ACHIEVE_GETLEVEL, 1);
    PlayerData::addAchiveValue(ACHIEVE_UNLOCKCATCAGE, 1);
    MobileMethd::onEvent("level", "level," + std::to_string(PlayerData::Level() + 1));
    zorv::AudioManager::playAudio("levelup");

    engine::GameObject* first = gameObject().childCount() ? gameObject().child(0) : nullptr;
    engine::GameObject* inner = first && first->childCount() ? first->child(0) : nullptr;
    engine::GameObject* root = inner ? inner->find("bg/root") : nullptr;
    if (!root) {
        engine::Log::error("addLevelView: the notice has no node \"bg/root\"");
        return;
    }
    m_closeBtn = engine::Handle<engine::GameObject>(root->find("closeBtn"));
    // Bound before the reward lookups, whose early returns would otherwise leave a notice that
    // cannot be closed.
    closeOn(this, root, "closeBtn");
    m_rewardPawn = engine::Handle<engine::GameObject>(root->find("rewardPawn"));
    // "Level up!" alone names no level: the level reached is told under it.
    const std::string shownLevel = std::to_string(PlayerData::Level() + 1);
    // At Level() 4 a text "Reached {0}" becomes "Reached 5"; a text without the placeholder gives
    // way to the bare number.
    std::string reached = GameData::getMsgByKey("key_levelup_to");
    if (const std::size_t at = reached.find("{0}"); at != std::string::npos) reached.replace(at, 3, shownLevel);
    else reached = shownLevel;
    zorv::UI::setText(root->find("txt_level"), reached);
    m_imgName = unlockedStagePicture();

    const LevelData* level = GameData::m_levelData.find(PlayerData::Level());
    // A level without a row and a row that holds -1 are treated alike: logged, with the slots left
    // as the template has them.
    const int r = level ? level->m_rewItem : -1;
    if (r == -1) {
        zorv::LogScript::Log("没有升级奖励-出错了，赶紧报告给策划");
        return;
    }
    const ItemData* item = GameData::m_itemData.find(r);
    // The three lists are read in parallel at index 0 below, so none of them may be empty.
    if (!item || item->m_RewType.empty() || item->m_rewId.empty() || item->m_RewNum.empty()) {
        zorv::LogScript::Log("奖励表中没有配置的奖励，赶紧报告给策划，rewardId=" + std::to_string(r));
        return;
    }
    engine::GameObject* pawn = m_rewardPawn.get();
    if (!pawn || pawn->childCount() < 2) return;
    showSlot(pawn->child(0), zorv::Global::getItemIconPath(item->m_RewType[0], item->m_rewId[0]),
             "+" + std::to_string(item->m_RewNum[0]));
    if (m_imgName.empty()) pawn->child(1)->setActive(false);
    else showSlot(pawn->child(1), m_imgName, "+1");
}

// Returns null for type_none, and also when the dialog does not load or is of another class;
// endcallback is then dropped without being called.
UnlockRoomView* UnlockRoomView::showMsg(zorv::room_type type, Callback endcallback) {
    if (type == zorv::room_type::type_none) return nullptr;
    auto* view = dynamic_cast<UnlockRoomView*>(UIManager::LoadDialg(zorv::ui_view_unlockRoom, nullptr));
    // These fields are set after LoadDialg returns, and onStart picks the picture and name from
    // m_type, so it has to run later than this.
    if (view) {
        view->m_type = type;
        view->mCallback = std::move(endcallback);
    }
    return view;
}

void UnlockRoomView::onStart() {
    BaseUI::onStart();
    engine::GameObject* bg = gameObject().find("Panel/bg");
    if (!bg) return;
    m_icon = engine::Handle<engine::GameObject>(bg->find("img_room"));
    // Two pictures serve all the rooms: the bedroom has its own and the other types share
    // room_bg_07.
    if (engine::GameObject* room = m_icon.get())
        if (auto* image = room->getComponent<engine::Image>())
            image->setSprite(engine::Resources::loadSprite(m_type == zorv::room_type::type_bedroom
                                                               ? "ui/common/decorationView/room_bg_09"
                                                               : "ui/common/decorationView/room_bg_07"));
    // The room's name under its picture; the texts of the five rooms' keys.
    static constexpr const char* kRoomKeys[] = {"key_livingRoom", "key_bedroom", "key_study", "key_garret", "key_backyard"};
    // The enum's value is the index into kRoomKeys, so the order of the keys must follow the enum.
    // A value outside 0 to 4 keeps the template's text.
    const int room = static_cast<int>(m_type);
    if (engine::GameObject* name = bg->find("txt_name"))
        if (auto* text = name->getComponent<zorv::UI::CustomText>(); text && room >= 0 && room < 5)
            text->flushTextKey(kRoomKeys[room]);
    // Without a callback a tap on the picture does nothing, not even close. The other button
    // closes the notice without running the callback.
    registButtonEvent(bg, "img_room", [this] {
        if (!mCallback) return;
        // Taken out and cleared before the call, so a second tap cannot run it again; a moved-from
        // std::function is not guaranteed to be empty, hence the explicit nullptr.
        Callback once = std::move(mCallback);
        mCallback = nullptr;
        once(m_type);
        UIManager::DestoryView(this);
    });
    closeOn(this, bg, "Button");
}

// onStart raises m_ratshowNum, so counts 0 to 4 pass and the fifth showing leaves 5, which refuses
// the next.
engine::GameObject* RateView::showRateView() {
    if (PlayerData::m_israte || PlayerData::m_isshowrateToday || PlayerData::m_ratshowNum > 4) return nullptr;
    zorv::UI::BaseUI* view = UIManager::LoadDialg(zorv::ui_view_rate, nullptr);
    return view ? &view->gameObject() : nullptr;
}

// The showing is counted and saved before the nodes are looked up, so closing the prompt unrated
// still uses up today's turn.
void RateView::onStart() {
    BaseUI::onStart();
    PlayerData::m_ratshowNum += 1;
    PlayerData::m_isshowrateToday = true;
    engine::Prefs::setInt(PlayerPrefs::kRateToday, 1);
    engine::Prefs::setInt(PlayerPrefs::kRateShowNum, PlayerData::m_ratshowNum);
    engine::Prefs::save();
    engine::GameObject* bg = gameObject().find("Panel/bg");
    if (!bg) return;
    // The rated flag is set by the tap itself, whatever comes of Rate(), and the prompt stays open
    // until btn_exit is pressed.
    registButtonEvent(bg, "Button", [] {
        zorv::AudioManager::playAudio("click_normal");
        MobileMethd::Rate();
        engine::Prefs::setInt(PlayerPrefs::kRateFlag, 1);
        engine::Prefs::save();
        PlayerData::m_israte = true;
    });
    closeOn(this, bg, "btn_exit");
}
