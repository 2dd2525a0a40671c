/*
 * Draws the cube shop from the selection kept in PlayerData, so the same offers return when the
 * screen is opened again. A roll picks rows from the config table, writes their ids and the roll
 * time to PlayerData and saves; it is started by the first show, by the frame update once the
 * period has run out, or by a finished video. Purchases go through shopactions by position in that
 * list, and updatePanel then redraws the cells from the stored state. initPanel has to run before
 * any drawing, because the nodes are looked up below the panel it finds.
 */
#include "shop/CubeShopView.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "data/config/BaseData.h"
#include "data/config/CubeShopData.h"
#include "data/config/DecorationData.h"
#include "data/config/DecorationSkilData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/config/Prop.h"
#include "data/player/CoolDown.h"
#include "data/player/PlayerData.h"
#include "dialogs/MessageText.h"
#include "dialogs/RefusalNotice.h"
#include "dialogs/WaringView.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/VideoRequest.h"
#include "framework/platform/AudioManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "framework/widgets/TextFit.h"
#include "shop/ShopActions.h"
#include "shop/ShopViewCells.h"

using namespace zorv::Common;
using namespace shopcells;
using zorv::Global;

namespace {

constexpr float kSkinIconSize = 110;

// Takes one row uniformly from the pool and removes it there.
int takeOne(std::vector<int>& pool) {
    // The pool must hold at least one row, since an empty one has no element to index.
    // initDataList sizes its draws from the pools before calling this.
    const int at = engine::Random::range(0, static_cast<int>(pool.size()));
    const int id = pool[static_cast<std::size_t>(at)];
    // Removing the drawn row is what keeps two draws from one pool from giving the same offer
    // twice.
    pool.erase(pool.begin() + at);
    return id;
}

// "Held" and its count, the clock's label and its time: each pair stands
// centred in the cell as one line, whatever the words' widths.
void centreCellLines(engine::GameObject* cell) {
    if (!cell) return;
    for (const auto& [label, value] : {std::pair{"txt1", "txt_num"}, std::pair{"txt_tip", "txt_time"}}) {
        engine::GameObject* l = cell->find(label);
        engine::GameObject* v = cell->find(value);
        // A pair with a hidden half is left alone. Skin cells hide both pairs and special boosters
        // hide the clock's label, so those lines are not moved.
        if (!l || !v || !l->activeInHierarchy() || !v->activeInHierarchy()) continue;
        if (auto *lt = l->getComponent<engine::Text>(), *vt = v->getComponent<engine::Text>(); lt && vt)
            zorv::UI::centreSplitLine(*lt, *vt);
    }
}

// Sets the look and the interactable state but binds no click; the caller does that, and just for
// an offer the player can pay.
void setBuyButton(engine::GameObject* btn, bool enabled, const std::string& label) {
    setInteractable(btn, enabled);
    if (!btn) return;
    setSprite(btn->find("Image"), enabled ? "ui/common/ex_tb_01" : "ui/common/ex_tb_02");
    setText(btn->find("Text"), label);
}

} // namespace

CubeShopView* CubeShopView::show() {
    return dynamic_cast<CubeShopView*>(zorv::UI::UIManager::LoadDialg(zorv::ui_view_cubeShop, nullptr));
}

float CubeShopView::secondsToRoll() {
    // The subtraction is done in double and narrowed to float at the end. With the 48 hours the
    // header names, the period is 172800 seconds, so 172000 seconds after a roll 800 are left.
    const double period = Global::CUBESHOP_REFRESH_HOURS * 3600.0;
    return static_cast<float>(period - CoolDown::elapsed(PlayerData::m_lastCubeShopTime, engine::Clock::now()));
}

engine::GameObject* CubeShopView::node(std::string_view path) const {
    engine::GameObject* bg = m_bg.get();
    return bg ? bg->find(path) : nullptr;
}

void CubeShopView::onStart() {
    BaseUI::onStart();
    initPanel();
    // A due roll comes before the first draw, so expired offers are not shown. rollAndShow draws
    // the panel itself, hence the else.
    if (secondsToRoll() <= 0) rollAndShow();
    else updatePanel();
    // fillOffer already centres the booster cells, but with the widths the labels have at that
    // moment; this second pass measures them again once their final words are set.
    startTask(centreLinesOnceWorded());
}

engine::Task CubeShopView::centreLinesOnceWorded() {
    // The labels take their language's words at their own start, after this one.
    co_await engine::nextFrame();
    // The panel is fetched through its handle after the wait, not before it, because a frame has
    // passed and the object may be gone.
    if (engine::GameObject* panel = m_itemPanel.get())
        for (std::size_t i = 0; i < panel->childCount(); ++i) centreCellLines(panel->child(i));
}

void CubeShopView::onDestroyed() { BaseUI::onDestroyed(); }

void CubeShopView::initPanel() {
    engine::GameObject* bg = firstChild(firstChild(firstChild(&gameObject())));
    m_bg = engine::Handle(bg);
    // With m_bg left empty, updatePanel and onUpdate return at once. onStart can still roll and
    // save, since a roll needs no nodes.
    if (!bg) {
        engine::Log::error("CubeShopView: the screen has no panel under its canvas");
        return;
    }
    m_itemPanel = engine::Handle(bg->find("itemPanel"));
    if (!m_itemPanel) engine::Log::error("CubeShopView: no node \"itemPanel\"");
    registButtonEvent(bg, "btn_close", [this] {
        zorv::AudioManager::playAudio("click_normal");
        zorv::UI::UIManager::DestoryView(this);
    });
    registButtonEvent(bg, "btn_ad", [this] { keyAd(); });
}

// Builds the two pools first and changes dataList and the player's state after the booster count
// has been checked, so a failed roll leaves the old selection whole.
bool CubeShopView::initDataList() {
    // The skins the player's furniture could wear and does not own yet.
    std::vector<int> unowned;
    // Several pieces can list the same skin, so unowned may hold duplicates. That does no harm:
    // the search below needs one match, and std::erase removes all equal entries together.
    for (const auto& [room, pieces] : PlayerData::PlayerDecorationsDic()) {
        for (const PlayerDecoration& piece : pieces) {
            const DecorationData* d = GameData::m_decorationDatas.find(piece.m_id);
            if (!d) continue;
            for (int skin : d->m_skinIds)
                if (!PlayerData::checkDecorationSkin(skin)) unowned.push_back(skin);
        }
    }
    std::vector<int> boosters, skins;
    for (const auto& [id, row] : GameData::m_cubeShopData) {
        if (row.m_rewardType == ITEM_DAOJU) {
            boosters.push_back(row.m_id);
        } else if (row.m_rewardType == ITEM_SKIN &&
                   std::find(unowned.begin(), unowned.end(), row.m_rewardId) != unowned.end()) {
            skins.push_back(row.m_id);
            // One row per skin: a second would sell what the first already gave.
            std::erase(unowned, row.m_rewardId);
        }
    }
    // Skins take at most two of the four places and boosters fill the rest: five skin rows give 2
    // skins and 2 boosters, one gives 1 and 3, none gives 0 and 4.
    const std::size_t skinCount = skins.empty() ? 0 : (skins.size() == 1 ? 1 : 2);
    const std::size_t boosterCount = ITEM_MAX - skinCount;
    if (boosters.size() < boosterCount) {
        engine::Log::error("CubeShopView: the cube-shop table has " + std::to_string(boosters.size()) +
                           " booster offers, " + std::to_string(boosterCount) +
                           " are needed; the old offers stay");
        return false;
    }
    dataList.clear();
    // Skins are drawn first and therefore stand in the leading cells.
    for (std::size_t i = 0; i < skinCount; ++i) dataList.push_back(takeOne(skins));
    for (std::size_t i = 0; i < boosterCount; ++i) dataList.push_back(takeOne(boosters));
    PlayerData::m_cubeShopItemList.clear();
    for (int id : dataList) PlayerData::m_cubeShopItemList.emplace_back(id, false);
    // The stamp is renewed by a video roll too, so an early re-roll starts a full new period
    // rather than keeping the old deadline.
    PlayerData::m_lastCubeShopTime = engine::Clock::now();
    PlayerData::saveToFile();
    return true;
}

void CubeShopView::rollAndShow() {
    if (!initDataList()) {
        // Tried again at the next period, not every frame.
        PlayerData::m_lastCubeShopTime = engine::Clock::now();
        PlayerData::saveToFile();
    }
    updatePanel();
}

void CubeShopView::updatePanel() {
    if (!m_bg) return;
    setText(node("txt_refresh"), msgtext::format(GameData::getMsgByKey("key_refresh_tip"),
                                            {std::to_string(PlayerData::m_cubeshopRefreshNum),
                                             std::to_string(Global::CUBESHOP_REFRESH_MAX)}));
    // The button shows the limit as of the last draw; keyAd and onAdsCallback each test the count
    // again.
    setInteractable(node("btn_ad"), PlayerData::m_cubeshopRefreshNum < Global::CUBESHOP_REFRESH_MAX);
    setText(node("txt_num"), std::to_string(PlayerData::Chuck()));
    // Clamped because a redraw, for example after using a booster, can fall just past the deadline
    // before onUpdate has rolled.
    setText(node("txt_tips"), msgtext::format(GameData::getMsgByKey("key_cubeshop_time"),
                                         {Global::GetTime(std::max(secondsToRoll(), 0.0f))}));
    engine::GameObject* panel = m_itemPanel.get();
    if (!panel) return;
    for (int i = 0; i < ITEM_MAX && static_cast<std::size_t>(i) < panel->childCount(); ++i)
        fillOffer(i, panel->child(static_cast<std::size_t>(i)));
}

// Follows the stored id to its table row and from there to a prop or a skin. If a step finds
// nothing the cell is hidden; a warning is logged just when the row exists but its goods do not.
void CubeShopView::fillOffer(int offer, engine::GameObject* cell) {
    const auto& list = PlayerData::m_cubeShopItemList;
    const CubeShopData* row =
        static_cast<std::size_t>(offer) < list.size() ? GameData::m_cubeShopData.find(list[offer].m_id) : nullptr;
    const Prop* p = row && row->m_rewardType == ITEM_DAOJU ? BaseData::m_props.find(row->m_rewardId) : nullptr;
    const DecorationSkilData* s =
        row && row->m_rewardType == ITEM_SKIN ? GameData::m_decorationSkinDatas.find(row->m_rewardId) : nullptr;
    if (!p && !s) {
        if (row) engine::Log::warning("CubeShopView: offer " + std::to_string(row->m_id) + " sells nothing known");
        cell->setActive(false);
        return;
    }
    // Cells are reused between rolls, so one hidden by an earlier draw has to be switched on
    // again.
    cell->setActive(true);
    setSprite(cell->find("img_icon"), Global::getItemIconPath(row->m_rewardType, row->m_rewardId));
    setText(cell->find("txt_name"), Global::getItemName(row->m_rewardType, row->m_rewardId));
    engine::GameObject* buy = cell->find("btn_buy");
    engine::GameObject* use = cell->find("btn_use");
    engine::GameObject* tip = cell->find("txt_tip");
    engine::GameObject* time = cell->find("txt_time");
    const bool affordable = PlayerData::Chuck() >= row->m_cost;
    if (p) {
        setSprite(cell->find("img_icon"), p->m_icon, true);
        setText(cell->find("txt_name"), p->m_name);
        zorv::UI::show(cell->find("txt1"), true);
        zorv::UI::show(cell->find("txt_num"), true);
        setText(cell->find("txt_num"), std::to_string(PlayerData::getPropNum(p->m_id)));
        setBuyButton(buy, affordable, std::to_string(row->m_cost));
        // The click captures the position, not the row, so it buys what the stored list holds
        // there. Each roll is followed by a redraw, which keeps the cell and the list in step.
        if (affordable) zorv::UI::onClick(buy, [this, offer] { buyBooster(offer); });
        if (p->isSpecial()) {
            zorv::UI::show(tip, false);
            setText(time, "");
            zorv::UI::show(use, false);
        } else {
            showBoosterClock(tip, time, use, *p);
        }
        const int propId = p->m_id;
        zorv::UI::onClick(use, [this, propId] { useBooster(propId); });
        // Centring comes after the texts and the visibility are set, since it measures the words
        // and skips hidden labels.
        centreCellLines(cell);
        return;
    }
    // This cell may have shown a booster before the last roll, so the held count, clock and use
    // button are put away here; the booster branch brings back what it needs.
    for (const char* name : {"txt_tip", "txt_time", "txt1", "txt_num", "btn_use"}) zorv::UI::show(cell->find(name), false);
    if (engine::GameObject* icon = cell->find("img_icon")) {
        setSprite(icon, Global::DECORATION_BIG_PATH + s->m_icon);
        // Fitted into the cell's picture box (the booster icons' size), keeping its shape.
        if (auto* rt = icon->getComponent<engine::RectTransform>()) rt->setSizeDelta({kSkinIconSize, kSkinIconSize});
        Global::scaleImage(icon->getComponent<engine::Image>());
    }
    setText(cell->find("txt_name"), s->m_name);
    // Owned already (bought here, or won on a journey since the roll): nothing to sell.
    if (list[offer].m_hasBuy || PlayerData::checkDecorationSkin(s->m_id)) {
        setBuyButton(buy, false, GameData::getMsgByKey("key_soldout"));
    } else {
        setBuyButton(buy, affordable, std::to_string(row->m_cost));
        if (affordable) zorv::UI::onClick(buy, [this, offer] { buySkin(offer); });
    }
}

void CubeShopView::buyBooster(int offer) { buyOffer(offer); }

void CubeShopView::buySkin(int offer) { buyOffer(offer); }

void CubeShopView::buyOffer(int offer) {
    // The result is compared with the two stale reasons before the general refusal test, so those
    // taps give no toast, log entry or redraw.
    const ActionResult r = shopactions::buyCubeOffer(offer);
    // An offer off the list, or a skin bought a moment ago: the tap is stale, the panel is right.
    if (r.reason == Refusal::Refusal_unknownItem || r.reason == Refusal::Refusal_soldOut) return;
    if (!r) {
        engine::Log::warning("CubeShopView: offer " + std::to_string(offer) + " not bought: " + refusalName(r.reason));
        refusalnotice::showRefusal(*this, r);
    }
    // The whole panel is redrawn because a purchase changes the balance that the other cells are
    // judged by: with 10 cubes, buying for 6 leaves 4 and turns off an offer costing 8.
    updatePanel();
}

void CubeShopView::useBooster(int propId) {
    zorv::AudioManager::playAudio("click_normal");
    // A failed use still redraws, so the held count on screen matches the player's state again;
    // saving is left to the successful path.
    if (!PlayerData::useProp(propId, 1)) {
        engine::Log::warning("CubeShopView: prop " + std::to_string(propId) + " is not held; not used");
        updatePanel();
        return;
    }
    updatePanel();
    PlayerData::saveToFile();
}

void CubeShopView::keyAd() {
    zorv::AudioManager::playAudio("click_normal");
    if (PlayerData::m_cubeshopRefreshNum >= Global::CUBESHOP_REFRESH_MAX) return;
    // The shop closed while the video played, nothing is rolled.
    zorv::requestVideoFor(engine::Handle<CubeShopView>(this),
                          [](CubeShopView& view, bool ok, const std::string& label) { view.onAdsCallback(ok, label); });
}

void CubeShopView::onAdsCallback(bool issuccess, const std::string& /*paltom*/) {
    // Cleared ahead of the checks, so the failed and used-up cases leave no callback behind
    // either.
    zorv::AdsScript::mVideoCallback = nullptr;
    if (!issuccess) {
        WaringView::showMsgByKey("key_adsFailed");
        return;
    }
    // The limit is tested again when the video pays out, since the count was last read before it
    // began.
    if (PlayerData::m_cubeshopRefreshNum >= Global::CUBESHOP_REFRESH_MAX) {
        engine::Log::warning("CubeShopView: the day's re-rolls are used up; nothing rolled");
        updatePanel();
        return;
    }
    // A re-roll the table cannot fill is not counted.
    if (initDataList()) ++PlayerData::m_cubeshopRefreshNum;
    updatePanel();
    // initDataList saved before the counter went up, so this second save is what keeps the used
    // re-roll. When the roll fails the old roll time stays, and the countdown runs on.
    PlayerData::saveToFile();
}

// Between rolls just the countdown text is renewed each frame; prices, counts and buttons wait for
// updatePanel. When the time is up, rollAndShow redraws the label as well, so the method returns
// there.
void CubeShopView::onUpdate(float /*dt*/) {
    if (!m_bg) return;
    const float remaining = secondsToRoll();
    if (remaining <= 0) {
        rollAndShow();
        return;
    }
    setText(node("txt_tips"), msgtext::format(GameData::getMsgByKey("key_cubeshop_time"), {Global::GetTime(remaining)}));
}
