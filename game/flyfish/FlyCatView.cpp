/*
 * Offers one gold, diamond or love reward and pays it either directly or after a video. onStart
 * fixes the kind and amount in m_type and num, and the view, the buttons and the payment all work
 * from those two values. The direct claim and the video result meet in onAdsCallback, which pays
 * and closes. m_paid and m_closing keep a late or repeated result from paying again.
 */
#include "framework/ui/NodeHelpers.h"
#include "game/flyfish/FlyCatView.h"

#include <algorithm>
#include <memory>

#include "data/config/FlyFishGoinData.h"
#include "data/config/GameBaseConfig.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerPrefs.h"
#include "dialogs/WaringView.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/VideoRequest.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/MobileMethd.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "framework/widgets/CustomText.h"
#include "game/dialogs/DialogNodes.h"

using zorv::BroadcastCenter;
using zorv::Global;
using zorv::Common::GameData;
using zorv::Common::ItemType;

using dialognodes::componentAt;
using dialognodes::firstChild;

namespace {

constexpr const char* kOwner = "FlyCatView";

// The looks of one reward kind. The position in kLooks is the value of m_type: 0 gold, 1 diamond,
// 2 love; the switch in pay uses the same numbers, so the order must not change.
struct KindLook {
    const char* image;
    const char* title;
    engine::Color color;
    const char* textKey;
};

// Maps 0 to 255 channels onto the 0 to 1 range, for example 253 to about 0.992, with full opacity.
constexpr engine::Color rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

const KindLook kLooks[] = {
    {"img_gold", "title_gold", rgb(253, 253, 43), "key_get_free_gold"},
    {"img_diamond", "title_diamond", rgb(131, 252, 252), "key_get_free_diamond"},
    {"img_love", "title_love", rgb(243, 98, 85), "key_get_free_love"},
};

using zorv::UI::show;

// Through a widget handle the view holds, which the framework's show does not take.
template <class T>
void show(const engine::Handle<T>& c, bool on) {
    if (T* p = c.get()) p->gameObject().setActive(on);
}

// Gold is looked up by the id of the currently opened cat; an id without a row gives 0.
double goldOfBestCat() {
    const zorv::Common::FlyFishGoinData* row = GameData::m_flyFishDatas.find(PlayerDataBase::CurOpenedCatId());
    return row ? row->m_goldNum : 0;
}

} // namespace

// Opens the dialog with a fixed reward kind in place of the random draw. The result is null if no
// dialog was opened or it is of another class.
FlyCatView* FlyCatView::getView(ItemType type) {
    auto param = std::make_shared<zorv::UI::uiParam>();
    param->PutIntValue("rewardType", static_cast<int>(type));
    return dynamic_cast<FlyCatView*>(zorv::UI::UIManager::LoadDialg(zorv::ui_view_dialog_flycat, param));
}

void FlyCatView::onStart() {
    // The order matters: initView prints the kind and amount that chooseReward sets, and initEvent
    // needs the button handles that initView finds.
    BaseUI::onStart();
    m_type = -1;
    chooseReward();
    initView();
    initEvent();
}

void FlyCatView::chooseReward() {
    const int rt = m_paramSession ? m_paramSession->GetIntValue("rewardType", -1) : -1;
    auto diamonds = [this] {
        m_type = 1;
        num = DIAMOND_NUM;
    };
    auto gold = [this] {
        m_type = 0;
        num = goldOfBestCat();
    };
    auto love = [this] {
        m_type = 2;
        // Love is worth LOVE_SECONDS of all cats' production, but at least LOVE_MIN, so a player
        // with little or no production still gets something.
        num = std::max(LOVE_SECONDS * PlayerData::getAllCatLoveProduct(), LOVE_MIN);
    };
    // With m_type at -1 and num at 0, an unknown reward type or a mode without a reward leaves the
    // dialog with nothing to pay.
    num = 0;
    switch (rt) {
    case zorv::Common::ITEM_COIN: gold(); break;
    case zorv::Common::ITEM_DIAMOND: diamonds(); break;
    case zorv::Common::ITEM_LOVE: love(); break;
    case -1: {
        // Draws 100 to 599, so a value below 200 gives diamonds one time in five. Otherwise the
        // current mode decides: gold on the merge board, love in the decoration rooms.
        const int r = engine::Random::range(100, 600);
        if (r < 200) diamonds();
        else if (Global::m_currentGame == zorv::Game_Mode_Compound) gold();
        else if (Global::m_currentGame == zorv::Game_Mode_Decoration) love();
        break;
    }
    default: engine::Log::warning("FlyCatView: unknown reward type " + std::to_string(rt)); break;
    }
    // The day's first rewards are half size, shown and paid alike.
    if (PlayerData::m_fishGetRewardTimes < FREE_TIMES) num /= 2;
}

void FlyCatView::initView() {
    // The panel lies three levels below the root, by position and not by name; a change to the
    // nesting of the prefab has to be matched here.
    engine::GameObject* bg = firstChild(firstChild(firstChild(&gameObject())));
    m_bg = engine::Handle(bg);
    m_backBtn1 = componentAt<engine::Button>(bg, "btn_back", kOwner);
    m_okBtn1 = componentAt<engine::Button>(bg, "btn_ok", kOwner);
    m_getBtn = componentAt<engine::Button>(bg, "btn_get", kOwner);
    m_doubleBtn = componentAt<engine::Button>(bg, "btn_double", kOwner);
    // The same test as in chooseReward, so the halved amount goes with the buttons for a direct
    // claim. Once FREE_TIMES rewards are used up, only the video button btn_ok remains beside the
    // back button.
    const bool free = PlayerData::m_fishGetRewardTimes < FREE_TIMES;
    show(m_okBtn1, !free);
    show(m_getBtn, free);
    show(m_doubleBtn, free);
    engine::Handle<engine::Text> numText = componentAt<engine::Text>(bg, "Text_num", kOwner);
    if (engine::Text* t = numText.get()) t->setText("+" + GameBaseConfig::getNumberWithUnit(num));
    engine::GameObject* titles = bg ? bg->find("titlebg") : nullptr;
    // Every kind is switched on or off explicitly, so at most one image and title stay visible;
    // with m_type -1 all are hidden and the general text key below is used.
    for (int kind = 0; kind < 3; ++kind) {
        const KindLook& look = kLooks[kind];
        show(bg ? bg->find(look.image) : nullptr, kind == m_type);
        show(titles ? titles->find(look.title) : nullptr, kind == m_type);
    }
    const char* key = "key_get_free_prop";
    if (m_type >= 0 && m_type < 3) {
        key = kLooks[m_type].textKey;
        if (engine::Text* t = numText.get()) t->setColor(kLooks[m_type].color);
    }
    engine::Handle<zorv::UI::CustomText> des = componentAt<zorv::UI::CustomText>(bg, "Text_des", kOwner);
    if (zorv::UI::CustomText* d = des.get()) d->flushTextKey(key);
}

void FlyCatView::initEvent() {
    auto wire = [](const engine::Handle<engine::Button>& b, std::function<void()> action) {
        // A button missing from the prefab is skipped, and the others still work.
        if (engine::Button* button = b.get()) button->onClick().addListener(std::move(action));
    };
    wire(m_backBtn1, [this] { keyBack(); });
    wire(m_getBtn, [this] {
        zorv::AudioManager::playAudio("click_normal");
        // The direct claim reuses the video's success path and so passes the same checks against a
        // second payment.
        onAdsCallback(true, "");
    });
    wire(m_doubleBtn, [this] { keyVideo(); });
    wire(m_okBtn1, [this] { keyVideo(); });
}

void FlyCatView::keyBack() {
    zorv::AudioManager::playAudio("click_normal");
    close();
}

void FlyCatView::keyVideo() {
    zorv::AudioManager::playAudio("click_normal");
    // No video is requested once the reward is paid or the dialog is closing.
    if (m_paid || m_closing) return;
    // The dialog gone, nothing is paid.
    zorv::requestVideoFor(engine::Handle<FlyCatView>(this),
                          [](FlyCatView& view, bool ok, const std::string& label) { view.onAdsCallback(ok, label); });
}

void FlyCatView::onAdsCallback(bool issuccess, const std::string& /*paltom*/) {
    // Cleared before the checks, so the shared callback does not outlive this result even when it
    // is ignored.
    zorv::AdsScript::mVideoCallback = nullptr;
    if (m_paid || m_closing) return; // paid already, or closed while the video played
    // A failed video leaves the dialog open and m_paid unset, so the player can try again.
    if (!issuccess) {
        WaringView::showMsgByKey("key_adsFailed");
        return;
    }
    pay(num);
    close();
}

void FlyCatView::pay(double amount) {
    // Set before any balance changes, so a further result arriving during the payment is turned
    // away by onAdsCallback.
    m_paid = true;
    switch (m_type) {
    case 0:
        PlayerData::setGold(PlayerData::Gold() + amount);
        zorv::Common::MobileMethd::onEvent("ads_random_coin", "param,1");
        break;
    // Diamonds are whole numbers, so the cast drops the fraction that halving can leave: 2.5 would
    // pay 2.
    case 1: PlayerData::setDiamond(PlayerData::Diamond() + static_cast<int>(amount)); break; // what the dialog shows
    case 2:
        PlayerData::setLove(PlayerData::Love() + amount);
        zorv::Common::MobileMethd::onEvent("ads_random_star", "param,1");
        break;
    default: break;
    }
    // Counted after the payment, so this dialog keeps the terms it was opened with and the next
    // one sees the new count. It is stored through the preferences, not through the player's save
    // file.
    PlayerData::m_fishGetRewardTimes += 1;
    engine::Prefs::setInt(PlayerPrefs::kFishGetRewardTimes, PlayerData::m_fishGetRewardTimes);
    engine::Prefs::save();
    // Sent after the balances have changed, so listeners that read them get the new values.
    BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_Money);
    BroadcastCenter::BoradCast(GameData::BROADCAST_ADDLOVE);
    Global::isWatchAdReset = true;
}

void FlyCatView::close() {
    if (m_closing) return;
    // Asks for the view's destruction once only; the flag also stops a video result that arrives
    // before the view is gone.
    m_closing = true;
    zorv::UI::UIManager::DestoryView(this);
}
