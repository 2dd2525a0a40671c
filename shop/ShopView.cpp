/*
 * Runs the shop dialog: a page of diamond packs and a page of boosters that share one scroll list,
 * which updatePanel empties and fills again. A pack tap goes to the purchase service and puts the
 * shop into a waiting state, which ends with the service's broadcast, a failed start, the timeout
 * in onUpdate or the closing of the shop. Booster taps are settled at once and rebuild the page.
 * Since a rebuild destroys the cells, taps carry ids and handles instead of references. onStart
 * must find the nodes before the first page is built.
 */
#include "shop/ShopView.h"

#include <charconv>
#include <cmath>

#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/config/Prop.h"
#include "data/player/PlayerData.h"
#include "dialogs/RefusalNotice.h"
#include "dialogs/WaringView.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/MobileMethd.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "framework/widgets/CustomText.h"
#include "game/hud/effectManager.h"
#include "shop/PurchaseService.h"
#include "shop/ShopActions.h"
#include "shop/ShopViewCells.h"

using namespace zorv::Common;
using namespace shopcells;


// The result is null when no dialog was loaded or when the loaded one is not a ShopView, so
// callers must check it.
ShopView* ShopView::show() {
    return dynamic_cast<ShopView*>(zorv::UI::UIManager::LoadDialg(zorv::ui_view_dialog_shop, nullptr));
}

bool ShopView::sellsPacks() {
    const auto p = engine::Application::platform();
    return p == engine::RuntimePlatform::Android || p == engine::RuntimePlatform::LinuxEditor;
}

bool ShopView::grantsPacksAtOnce() { return engine::Application::platform() == engine::RuntimePlatform::LinuxEditor; }

// The division rounds to the float nearest the decimal price, and to_chars writes the fewest
// digits that give that float back. Trailing zeros are therefore not padded: 499 gives "$4.99" and
// 150 gives "$1.5".
std::string ShopView::priceText(int cents) {
    const float dollars = static_cast<float>(cents) / 100.0f;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, dollars);
    return "$" + (ec == std::errc() ? std::string(buf, end) : std::to_string(dollars));
}

// Looks the panel up through its handle on each call, so a missing or destroyed panel gives null.
// The result can be null for a wrong path too, and callers pass it on or test it.
engine::GameObject* ShopView::node(std::string_view path) const {
    engine::GameObject* bg = m_bg.get();
    return bg ? bg->find(path) : nullptr;
}

void ShopView::onStart() {
    BaseUI::onStart();
    PurchaseService::shopShown(true);
    // Remembers that the service was told, so that onDestroyed takes back exactly one
    // announcement, and none if onStart never ran.
    m_counted = true;
    // Has to come before updatePanel, which fills the list node found here.
    initPanel();
    if (sellsPacks()) {
        updatePanel(page_type::type_recharge);
    } else {
        // Without packs there is only the booster page, so both tab buttons are hidden and
        // setPageLook leaves the tabs alone.
        updatePanel(page_type::type_prop);
        for (const char* name : {"btn_prop", "btn_recharge"})
            if (engine::GameObject* o = node(name)) o->setActive(false);
    }
    // Connected before the store is asked below, so that an answer arriving during that call
    // already reaches this dialog.
    m_listening =
        zorv::BroadcastCenter::connect(BaseData::BROADCAST_PauchesComplete, this, &ShopView::handlePauchesComplete);
    if (!m_listening) engine::Log::error("ShopView: cannot listen to purchase replies");
    // What the store took meanwhile is granted now, what it never took no
    // longer waits; only where packs are sold through the host.
    if (sellsPacks() && !grantsPacksAtOnce()) PurchaseService::askStore();
}

void ShopView::onDestroyed() {
    BaseUI::onDestroyed();
    stopWaiting(); // the indicator goes with the shop; the payment stays recorded
    if (m_counted) PurchaseService::shopShown(false);
    m_counted = false;
}

void ShopView::initPanel() {
    // The panel sits three levels down, each time as the first child; reordering the screen's
    // nodes breaks this lookup.
    engine::GameObject* bg = firstChild(firstChild(firstChild(&gameObject())));
    m_bg = engine::Handle(bg);
    if (!bg) {
        engine::Log::error("ShopView: the screen has no panel under its canvas");
        return;
    }
    // A missing list is logged but does not stop the setup: the close button still works, and the
    // page builders return early on the empty handle.
    m_scroll = engine::Handle(bg->find("scrollRect/content"));
    if (!m_scroll) engine::Log::error("ShopView: no node \"scrollRect/content\"");
    registButtonEvent(bg, "btn_close", [this] {
        zorv::AudioManager::playAudio("click_normal");
        // Must stay the last statement, because the view may not be used once it has been handed
        // over for destruction.
        zorv::UI::UIManager::DestoryView(this);
    });
    registButtonEvent(bg, "btn_recharge", [this] {
        zorv::AudioManager::playAudio("click_normal");
        updatePanel(page_type::type_recharge);
    });
    registButtonEvent(bg, "btn_prop", [this] {
        zorv::AudioManager::playAudio("click_normal");
        updatePanel(page_type::type_prop);
    });
}

// Rebuilds the page from nothing, which is how counts, prices, badges and button states are
// refreshed after a change. type_none and type_max leave the list empty.
void ShopView::updatePanel(page_type type) {
    // Takes the last child until none is left, so the loop ends only because destroy lowers
    // childCount at once.
    if (engine::GameObject* content = m_scroll.get())
        while (content->childCount() > 0) engine::GameObject::destroy(content->child(content->childCount() - 1));
    // The countdown label was destroyed with its cell, so the countdown stops here; fillPropCell
    // starts it again if the coupon is still running.
    needUpdate = false;
    m_updateText = {};
    m_curSelect = type;
    // The new cells have no measured layout yet, so the scroll to the top is left to onUpdate.
    m_showTop = true;
    if (type == page_type::type_recharge) {
        createRechargeList();
        setPageLook(true);
    } else if (type == page_type::type_prop) {
        setPageLook(false);
        createPropList();
    }
}

void ShopView::setPageLook(bool recharge) {
    if (!sellsPacks()) return;
    // The chosen tab shows its select image and the other its normal one, so a and b swap roles
    // between the two buttons.
    const bool a = recharge, b = !recharge;
    zorv::UI::show(node("title_bg/img_title1"), a);
    zorv::UI::show(node("title_bg/img_title2"), b);
    zorv::UI::show(node("btn_recharge/Image_normal"), b);
    zorv::UI::show(node("btn_recharge/Image_select"), a);
    zorv::UI::show(node("btn_prop/Image_normal"), a);
    zorv::UI::show(node("btn_prop/Image_select"), b);
    setSprite(node("btn_recharge"), recharge ? "ui/common/archiveView/btn01" : "ui/common/archiveView/btn");
    setSprite(node("btn_prop"), recharge ? "ui/common/archiveView/btn" : "ui/common/archiveView/btn01");
}

// ---- Diamond packs ----

void ShopView::createRechargeList() {
    engine::GameObject* content = m_scroll.get();
    if (!content) return;
    for (const auto& [id, rd] : GameData::m_rechargeItemDatas) {
        if (rd.m_type != zorv::recharge_type::type_normal) continue;
        engine::GameObject* cell = makeCell("Prefab/Item/shopItem2", content);
        // The cells share one template, so a first failure ends the list instead of logging the
        // same error for each pack.
        if (!cell) return;
        setSprite(cell->find("img_icon"), rd.m_icon, true);
        // The badge needs an entry that is present and false. A pack with no entry gets no badge,
        // which is why the lookup does not simply default to false.
        const auto flag = PlayerData::m_playerHasBuy.find(rd.m_id);
        zorv::UI::show(cell->find("img_double"), flag != PlayerData::m_playerHasBuy.end() && !flag->second);
        setText(cell->find("txt_num"), rd.m_name);
        setText(cell->find("txt_detail"), priceText(rd.m_price));
        // The tap handler keeps the id and looks the pack up again when pressed, so it holds no
        // reference into the config table.
        const int packId = rd.m_id;
        engine::Handle<engine::GameObject> cellHandle(cell);
        // The page can be rebuilt while a payment is pending, for example by switching tabs, and
        // new buttons must then start disabled.
        setInteractable(cell->find("btn_buy"), !waitingForStore());
        registButtonEvent(cell, "btn_buy", [this, packId, cellHandle] {
            const RechargeData* pack = GameData::m_rechargeItemDatas.find(packId);
            if (!pack) return;
            // Noted before the purchase starts, because the grant may be shown within buyShopItem
            // and the burst needs its starting cell.
            m_targetObj = cellHandle;
            m_targetPack = packId;
            buyShopItem(*pack);
        });
    }
}

// Takes one of two ways. Through the host it only starts a payment, and handlePauchesComplete
// shows the result later; in the editor it grants and redraws before returning.
void ShopView::buyShopItem(const RechargeData& rd) {
    zorv::AudioManager::playAudio("click_normal");
    if (!grantsPacksAtOnce()) {
        if (waitingForStore()) return; // one payment at a time in front of the store
        // Waiting before the store is asked, in case it answers at once.
        startWaiting(rd.m_id);
        if (auto order = PurchaseService::buy(rd)) {
            // If the answer came during buy, waiting has already ended and the order must not be
            // stored.
            if (waitingForStore()) m_waitingOrder = std::move(*order);
        } else {
            // No order means no payment was started, so the indicator and the disabled buttons are
            // undone here instead of after the timeout.
            stopWaiting();
            WaringView::showMsgByKey("key_pay_not_recorded");
        }
        return;
    }
    int s = 0;
    // Adds up the amounts that have a matching type; the shorter list sets the end. Two types with
    // amounts 100 and 20 give 120, while an amount without a type is left out.
    for (std::size_t i = 0; i < rd.m_getTypes.size() && i < rd.m_getNums.size(); ++i) s += rd.m_getNums[i];
    const auto flag = PlayerData::m_playerHasBuy.find(rd.m_id);
    // Read before the grant, so that it tells the state the badge was drawn from.
    const bool wasFirst = flag != PlayerData::m_playerHasBuy.end() && !flag->second;
    PurchaseService::grantAtOnce(rd, s);
    showGrant(wasFirst);
}

void ShopView::startWaiting(int packId) {
    m_waitingPack = packId;
    // The order is not known until buy returns. While it is empty, an answer is matched by its
    // pack alone.
    m_waitingOrder.clear();
    m_waitSeconds = 0;
    zorv::Common::MobileMethd::showProgress();
    setPacksBuyable(false);
}

// Does nothing when no payment is pending, so it can be called from several places and still
// closes the indicator once per startWaiting.
void ShopView::stopWaiting() {
    if (!waitingForStore()) return;
    m_waitingPack = -1;
    zorv::Common::MobileMethd::DisProgress();
    setPacksBuyable(true);
}

void ShopView::setPacksBuyable(bool buyable) {
    // The booster cells also have a "btn_buy" in the same list, and their state depends on the
    // purse, so they must not be touched.
    if (m_curSelect != page_type::type_recharge) return;
    if (engine::GameObject* content = m_scroll.get())
        for (std::size_t i = 0; i < content->childCount(); ++i)
            setInteractable(content->child(i)->find("btn_buy"), buyable);
}

void ShopView::showGrant(bool badgeGoes) {
    // The burst starts from the tapped cell, which the rebuild below replaces.
    playerDiamondEffect();
    if (badgeGoes) updatePanel(m_curSelect);
}

void ShopView::handlePauchesComplete(const std::string& /*key*/, zorv::DataBundle* db) {
    // The service has granted and saved already; this only redraws.
    if (!db) return;
    // A missing id becomes -1, which equals the idle value of m_waitingPack; stopWaiting then
    // returns at once, and the lookup below has no pack to show.
    const int id = db->getValue<int>("shopid", -1);
    const std::string order = db->getValue<std::string>("orderid", std::string());
    // The store has answered the payment waited for, paid or not (not another payment of its pack).
    if (id == m_waitingPack && (order.empty() || m_waitingOrder.empty() || order == m_waitingOrder)) stopWaiting();
    // A failed payment ends the waiting above but changes nothing on the page.
    if (!db->getValue<bool>("success", false)) return;
    const RechargeData* rd = GameData::m_rechargeItemDatas.find(id);
    if (!rd) return;
    // The burst flies only from the cell the player tapped for this pack.
    if (m_targetPack != id) m_targetObj = {};
    // Only the pack page has badges to refresh; on the booster page the list stays as it is.
    showGrant(m_curSelect == page_type::type_recharge);
}

void ShopView::playerDiamondEffect() {
    engine::GameObject* cell = m_targetObj.get();
    engine::GameObject* bg = m_bg.get();
    if (!cell || !bg) return;
    engine::GameObject* icon = cell->find("img_icon");
    engine::GameObject* burst = engine::Resources::instantiate("Prefab/Item/effectItem", icon ? icon : cell);
    if (!burst) return;
    // Position and scale are set while the burst hangs under the icon, so it starts at the icon's
    // place. It then moves under the panel, as the cell may be destroyed right after by the
    // rebuild in showGrant.
    burst->transform().setLocalPosition({0, 0, 0});
    burst->transform().setLocalScale({1, 1, 1});
    burst->setParent(bg, true);
    if (auto* eft = burst->getComponent<effectManager>()) {
        eft->m_type = effect_diamonds;
        eft->m_tar = engine::Handle<engine::GameObject>(bg->find("eftTarDia"));
    }
}

// ---- Boosters ----

void ShopView::createPropList() {
    engine::GameObject* content = m_scroll.get();
    if (!content) return;
    for (const auto& [id, p] : BaseData::m_props) {
        engine::GameObject* cell = makeCell("Prefab/Item/shopItem1", content);
        if (!cell) return;
        fillPropCell(cell, p);
    }
}

// Fills what the boosters share, then one of three layouts: the cat discount has no clock or use
// button, the journey booster shows its current percentage, and the others get the timed clock.
void ShopView::fillPropCell(engine::GameObject* cell, const Prop& p) {
    setSprite(cell->find("img_icon"), p.m_icon, true);
    setText(cell->find("txt_name"), p.m_name);
    setText(cell->find("txt_num"), std::to_string(PlayerData::getPropNum(p.m_id)));
    // Reflects the purse at build time only; shopactions::buyProp decides again when the button is
    // pressed.
    setInteractable(cell->find("btn_buy"), canAfford(p.m_payType, p.m_price));
    setText(cell->find("btn_buy/Text"), std::to_string(p.m_price));
    setSprite(cell->find("btn_buy/Image"), p.m_payType == 0 ? "ui/common/battle_gold_1" : "ui/common/battle_jewl_1");
    engine::GameObject* tip = cell->find("txt_tip");
    engine::GameObject* time = cell->find("txt_time");
    engine::GameObject* use = cell->find("btn_use");
    if (p.m_type == Prop_type_catDiscount) {
        zorv::UI::show(tip, false);
        zorv::UI::show(time, false);
        zorv::UI::show(use, false);
    } else if (p.m_type == Prop_type_journeyTime) {
        zorv::UI::show(tip, true);
        setKey(tip, "key_current");
        // The value counts only while the boost runs: 20 shows as "-20%" when active and as "0%"
        // otherwise.
        const float v = PlayerData::existPropBuf(p.m_type) ? p.m_value : 0;
        zorv::UI::show(time, true);
        // "-0%" reads as a boost that takes nothing off: without one running it reads 0%.
        setText(time, (v > 0 ? "-" : "") + shortNumber(v) + "%");
        zorv::UI::show(use, false);
    } else {
        showBoosterClock(tip, time, use, p);
    }
    if (p.m_type == Prop_type_catDiscount) {
        engine::GameObject* label = cell->find("btn_buy/Text");
        // At 12 the label leaves room for the currency picture; it returns to 0 below when the
        // countdown hides that picture.
        moveX(label, 12);
        const double left = shopactions::discountCouponSecondsLeft(engine::Clock::now());
        if (left > 0) {
            zorv::UI::show(cell->find("btn_buy/Image"), false);
            setInteractable(cell->find("btn_buy"), false);
            setText(label, zorv::Global::GetTime(static_cast<float>(left)));
            moveX(label, 0);
            // One label is tracked for the whole page, and onUpdate writes the remaining time into
            // it.
            m_updateText = engine::Handle(label ? label->getComponent<engine::Text>() : nullptr);
            needUpdate = true;
            m_time = 0;
        }
    }
    const int propId = p.m_id;
    registButtonEvent(cell, "btn_buy", [this, propId] { buyProp(propId); });
    if (use) registButtonEvent(cell, "btn_use", [this, propId] { useProp(propId); });
}

void ShopView::buyProp(int propId) {
    zorv::AudioManager::playAudio("click_normal");
    const ActionResult r = shopactions::buyProp(propId, engine::Clock::now());
    // An unknown id changed nothing, so the page is left as it is. Other refusals show a notice
    // and still rebuild, since the page was out of date.
    if (r.reason == Refusal::Refusal_unknownItem) return;
    if (!r) {
        // The button was set when the list was built; the purse or the coupon's day may have changed since.
        engine::Log::warning("ShopView: prop " + std::to_string(propId) + " not bought: " + refusalName(r.reason));
        refusalnotice::showRefusal(*this, r);
    }
    // A purchase changes the purse, which can switch the buy buttons of the other cells too, so
    // the whole page is rebuilt and not just this cell.
    updatePanel(m_curSelect);
}

void ShopView::useProp(int propId) {
    zorv::AudioManager::playAudio("click_normal");
    if (!PlayerData::useProp(propId, 1)) {
        engine::Log::warning("ShopView: prop " + std::to_string(propId) + " is not held; not used");
        updatePanel(m_curSelect);
        return;
    }
    // Saved only after a unit was really used up; the refused case above returns without writing.
    PlayerData::saveToFile();
    updatePanel(m_curSelect);
}

void ShopView::onUpdate(float dt) {
    // The time is added only while a payment is pending, because the second operand is skipped
    // otherwise.
    if (waitingForStore() && (m_waitSeconds += dt) >= kStoreAnswerSeconds) {
        // The payment stays recorded: a later answer still pays, shop open or not.
        stopWaiting();
        WaringView::showMsgByKey("key_pay_waiting");
    }
    if (m_showTop) {
        // A page starts at its first cell, once its layout has been measured.
        engine::GameObject* content = m_scroll.get();
        engine::GameObject* area = content ? content->parent() : nullptr;
        auto* scroll = area ? area->getComponent<engine::ScrollRect>() : nullptr;
        auto* rt = content ? content->getComponent<engine::RectTransform>() : nullptr;
        if (!scroll || !rt || content->childCount() == 0) {
            // With no scroll area or no cells there is nothing to scroll, so the attempt is
            // dropped. When only the layout or the opening animation is unfinished, the flag stays
            // set and the next frame tries again.
            m_showTop = false;
        } else if (rt->size().y > 0 && m_bg && std::fabs(m_bg->transform().localScale().x - 1) < 1e-3f) {
            // Not during the scale-in: the scroll area clamps against the shrunken view then.
            scroll->setVerticalNormalizedPosition(1);
            m_showTop = false;
        }
    }
    if (!needUpdate || !m_updateText) return;
    m_time += dt;
    // The label is rewritten about once a second. The remaining time is read from the clock each
    // time, so uneven frames do not add up to an error.
    if (m_time < 1) return;
    const double left = shopactions::discountCouponSecondsLeft(engine::Clock::now());
    if (left > 0) {
        m_updateText->setText(zorv::Global::GetTime(static_cast<float>(left)));
        m_time = 0;
    } else {
        needUpdate = false;
        // The coupon has run out: the rebuild brings back the price, its picture and the buy
        // button.
        updatePanel(m_curSelect);
    }
}
