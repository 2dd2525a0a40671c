/*
 * Plays a reward bundle as a sequence of lines, with m_itemId naming the bundle and m_curId the
 * line on screen. The bundle is looked up again by id at each step instead of being held, so the
 * two numbers are the whole state of the sequence. onStart finds the nodes and calls showTip,
 * which draws a line, locks the button and schedules showTx and canClick by name; keyExit then
 * moves m_curId on or closes the view. setRewardId has to run before onStart, which shows the
 * first line at once.
 */
#include "shop/RewardView.h"

#include "data/config/BaseData.h"
#include "data/config/DecorationSkilData.h"
#include "data/config/GameBaseConfig.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/config/ItemData.h"
#include "data/config/Prop.h"
#include "data/config/RackData.h"
#include "data/config/ornamentData.h"
#include "data/player/PlayerData.h"
#include "data/player/seams/PlayerSeams.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/NodeHelpers.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "game/hud/effectManager.h"

using namespace zorv::Common;

// The cast gives null both when loading fails and when the loaded view is of another class; in
// either case no bundle is set and the caller gets null.
rewardView* rewardView::show(int itemId) {
    auto* view = dynamic_cast<rewardView*>(zorv::UI::UIManager::LoadDialg(zorv::ui_view_rewardView, nullptr));
    if (view) view->setRewardId(itemId, false, nullptr);
    return view;
}

void installRewardPopup() {
    PlayerSeams::showRewardPopup = [](int itemId) { rewardView::show(itemId); };
}

// Only stores values and draws nothing. Resetting m_curId makes the sequence begin at the bundle's
// first line, and a null endPos leaves an empty handle.
void rewardView::setRewardId(int itemId, bool showTxFlag, engine::Transform* endPos) {
    m_itemId = itemId;
    m_curId = 0;
    m_showTx = showTxFlag;
    m_endPos = engine::Handle<engine::GameObject>(endPos ? &endPos->gameObject() : nullptr);
}

// These names must match the strings showTip passes to invoke. If "canClick" did not resolve,
// isCanClick would stay false after the first line and keyExit would drop every tap.
void rewardView::onCreate() {
    registerMethod("showTx", [this] { showTx(); });
    registerMethod("canClick", [this] { canClick(); });
}

void rewardView::onStart() {
    engine::GameObject* first = gameObject().childCount() ? gameObject().child(0) : nullptr;
    engine::GameObject* inner = first && first->childCount() ? first->child(0) : nullptr;
    // "bg/root" is searched from the first child's first child, so the prefab's nesting matters.
    // Without the node no button is registered, and showTip returns early on the empty m_root.
    m_root = engine::Handle<engine::GameObject>(inner ? inner->find("bg/root") : nullptr);
    engine::GameObject* root = m_root.get();
    if (!root) {
        engine::Log::error("rewardView: the popup has no node \"bg/root\"");
        return;
    }
    registButtonEvent(root, "sureBtn", [this] { keyExit(); });
    m_icon = engine::Handle<engine::GameObject>(root->find("icon"));
    if (engine::GameObject* num = root->find("num")) m_numTxt = engine::Handle(num->getComponent<engine::Text>());
    // Blanked first, so a bundle showTip cannot show leaves no number text from the prefab.
    if (engine::Text* t = m_numTxt.get()) t->setText("");
    // An unknown bundle is logged but the view stays open. lineCount is then 0, showTip returns
    // before locking the button, and the first tap closes the popup because 0 >= -1.
    if (!GameData::m_itemData.find(m_itemId)) engine::Log::error("rewardView: no reward bundle " + std::to_string(m_itemId));
    showTip();
}

// m_rewId alone sets the number of lines; the type and amount lists may be shorter, so their
// readers check the index. The signed result lets keyExit subtract 1 from an empty bundle without
// wrapping.
int rewardView::lineCount() const {
    const ItemData* b = GameData::m_itemData.find(m_itemId);
    return b ? static_cast<int>(b->m_rewId.size()) : 0;
}

namespace {

// Kinds with a table of their own take the icon from the row of id. A missing row or another kind
// falls through to the bundle's own icon.
std::string lineIcon(const ItemData& b, ItemType kind, int id) {
    switch (kind) {
    case ITEM_COIN:
    case ITEM_MONEY_HOUR: return "ui/common/battle_gold_1";
    case ITEM_DIAMOND: return "ui/common/battle_jewl_1";
    case ITEM_LOVE:
    case ITEM_HEARTMONEY: return "ui/common/life";
    case ITEM_RACK_STAGE:
        if (const RackData* r = BaseData::m_rackDatas.find(id)) return r->m_icon;
        break;
    case ITEM_SHIPING:
        if (const ornamentData* o = GameData::m_ornamentData.find(id)) return o->m_icon;
        break;
    case ITEM_DAOJU:
        if (const Prop* p = BaseData::m_props.find(id)) return p->m_icon;
        break;
    case ITEM_SKIN:
        if (const DecorationSkilData* s = GameData::m_decorationSkinDatas.find(id))
            return zorv::Global::DECORATION_BIG_PATH + s->m_icon;
        break;
    default: break;
    }
    return b.m_icon;
}

} // namespace

void rewardView::showTip() {
    engine::GameObject* root = m_root.get();
    const ItemData* b = GameData::m_itemData.find(m_itemId);
    if (!root || !b || m_curId < 0 || m_curId >= lineCount()) return;
    // Starts flat in x and y so that the tween has something to grow from on every line, not just
    // the first.
    root->transform().setLocalScale({0, 0, 1});
    engine::Tween::scale(root->transform(), engine::Vec3{1, 1, 1}, 0.35f).setEase(engine::Ease::OutBack);

    const std::size_t i = static_cast<std::size_t>(m_curId);
    const ItemType kind = i < b->m_RewType.size() ? b->m_RewType[i] : ITEM_NONE;
    const int id = b->m_rewId[i];
    double amount = i < b->m_RewNum.size() ? b->m_RewNum[i] : 0;
    // These two kinds ignore the bundle's number and show an hour's worth worked out from the
    // player's current state: a getAllCatProduct() of 2.5 shows as 2.5 * 3600 = 9000.
    if (kind == ITEM_MONEY_HOUR) amount = PlayerData::getAllCatProduct() * 3600;
    if (kind == ITEM_HEARTMONEY) amount = PlayerData::loveOfSeconds(3600);
    // Appended, not "x" + std::string&&, on which GCC 12 warns falsely (-Wrestrict).
    std::string text = "x";
    text += GameBaseConfig::getNumberWithUnit(amount);
    if (engine::Text* t = m_numTxt.get()) t->setText(text);
    engine::Image* icon = m_icon ? m_icon->getComponent<engine::Image>() : nullptr;
    if (icon) {
        icon->setSprite(engine::Resources::loadSprite(lineIcon(*b, kind, id)));
        icon->setColor(engine::Color::white());
    }

    showTx();
    // The repeat reads m_curId again when it fires. The 1.5 s lock below outlasts these 0.3 s, so
    // a tap cannot have moved on to another line by then.
    invoke("showTx", 0.3f);
    // The confirm button is drawn greyed while it ignores taps, not lit.
    isCanClick = false;
    zorv::UI::setInteractable(root->find("sureBtn"), false);
    invoke("canClick", 1.5f);
    if (icon) icon->setNativeSize();
}

void rewardView::canClick() {
    isCanClick = true;
    if (engine::GameObject* root = m_root.get()) zorv::UI::setInteractable(root->find("sureBtn"), true);
}

void rewardView::showTx() {
    const ItemData* b = GameData::m_itemData.find(m_itemId);
    engine::GameObject* root = m_root.get();
    engine::GameObject* icon = m_icon.get();
    if (!b || !root || !icon || m_curId >= lineCount()) return;
    const std::size_t i = static_cast<std::size_t>(m_curId);
    const ItemType kind = i < b->m_RewType.size() ? b->m_RewType[i] : ITEM_NONE;
    if (kind != ITEM_COIN && kind != ITEM_DIAMOND) return;
    engine::GameObject* burst = engine::Resources::instantiate("Prefab/Item/effectItem", icon);
    if (!burst) return;
    // Centred while still a child of the icon, then moved under root, where the target nodes are
    // looked up. Zeroing the position after the move would put the burst at root's origin instead.
    burst->transform().setLocalPosition({0, 0, 0});
    burst->transform().setLocalScale({1, 1, 1});
    burst->setParent(root, true);
    if (auto* eft = burst->getComponent<effectManager>()) {
        eft->m_type = kind == ITEM_COIN ? effect_money : effect_diamonds;
        eft->m_tar = engine::Handle<engine::GameObject>(root->find(kind == ITEM_COIN ? "Title/tarMoney" : "Title/tarDian"));
    }
}

void rewardView::keyExit() {
    if (!isCanClick) return;
    // With three lines, taps at m_curId 0 and 1 move on and the tap at 2 closes, since 2 >= 3 - 1.
    // Nothing may touch the view's members after DestoryView, hence the return.
    if (m_curId >= lineCount() - 1) {
        zorv::UI::UIManager::DestoryView(this);
        return;
    }
    ++m_curId;
    showTip();
}
