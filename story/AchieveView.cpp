/*
 * Shows one page of achievements in a recycling list and pays out tiers that have been reached.
 * onStart copies the page's rows into m_achieve in sorted order, and the list then asks for cells,
 * which fillCell paints from the config row and the player's record. The row index links the list,
 * the claim button and claim(), so m_achieve must not be reordered while the dialog is open. After
 * a claim just that cell is repainted. During the tutorial step a guide panel covers the list
 * until a claim is accepted.
 */
#include "framework/ui/NodeHelpers.h"
#include "story/AchieveView.h"

#include <charconv>
#include <cmath>

#include "data/config/GameBaseConfig.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/config/ItemData.h"
#include "data/player/PlayerData.h"
#include "dialogs/RefusalNotice.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GuidView.h"
#include "framework/widgets/ScrollList.h"
#include "game/dialogs/DialogComponents.h"
#include "game/hud/effectManager.h"
#include "story/StoryActions.h"

using zorv::Global;
using zorv::Common::achieveDate;
using zorv::Common::achievement;
using zorv::Common::GameData;
using zorv::Common::ItemData;
using zorv::Common::ItemType;

namespace {

using zorv::UI::firstChild;
using zorv::UI::widget;

// Null when the player has no record for this id. The pointer leads into PlayerData itself and is
// not a copy, so use it at once and do not store it.
achievement* recordOf(int id) {
    auto it = PlayerData::m_achieveMent.find(id);
    return it == PlayerData::m_achieveMent.end() ? nullptr : &it->second;
}

using zorv::UI::setText;

// The reward picture by the bundle's first kind; it keeps its width and takes
// the height that keeps the sprite's proportions.
void setRewardImage(engine::GameObject* root, std::string_view path, const ItemData* b) {
    auto* image = widget<engine::Image>(root, path);
    if (!image || !b) return;
    std::string sprite = b->m_icon;
    // A bundle without a reward kind keeps its own icon; coins, diamonds and love replace it with
    // a shared picture.
    const ItemType kind = b->m_RewType.empty() ? zorv::Common::ITEM_NONE : b->m_RewType[0];
    if (kind == zorv::Common::ITEM_COIN) sprite = "ui/common/battle_gold_1";
    if (kind == zorv::Common::ITEM_DIAMOND) sprite = "ui/common/battle_jewl_1";
    if (kind == zorv::Common::ITEM_LOVE) sprite = "ui/common/life";
    image->setSpritePath(sprite);
    auto* rect = image->gameObject().getComponent<engine::RectTransform>();
    const auto& s = image->sprite();
    if (rect && s && s->width > 0) {
        // A rect 80 wide with a 200 by 100 sprite becomes 80 * 100 / 200 = 40 high. The width
        // check above keeps this from dividing by zero.
        const float width = rect->size().x;
        rect->setSizeWithCurrentAnchors(engine::RectAxis::Vertical, width * static_cast<float>(s->height) / s->width);
    }
}

} // namespace

int AchieveView::currentTier(const achieveDate& a) {
    // With 3 tiers, an index of 3 becomes 2 and -1 becomes 0. A row without tiers also gives 0,
    // which is then no valid index, so callers still have to check the bounds.
    const int tiers = static_cast<int>(a.m_tarVal.size());
    const int t = PlayerData::getCurAchieveIdx(a.m_id);
    if (tiers == 0) return 0;
    return t < 0 ? 0 : (t >= tiers ? tiers - 1 : t);
}

AchieveView::RowState AchieveView::rowState(const achieveDate& a) {
    if (PlayerData::isFinshAchieve(a.m_id)) return RowState::Finished;
    const achievement* rec = recordOf(a.m_id);
    // The index is not clamped here, unlike in currentTier. The cast turns a negative index into a
    // huge one, so the size checks below reject it as well.
    const auto t = static_cast<std::size_t>(PlayerData::getCurAchieveIdx(a.m_id));
    // A tier the row or the record lacks can never be claimed.
    if (!rec || t >= a.m_tarVal.size() || t >= a.m_rew.size() || t >= rec->m_isGet.size() || rec->m_isGet[t])
        return RowState::Running;
    // Meeting the target exactly is enough: 10 of 10 is claimable.
    return rec->m_curVal >= a.m_tarVal[t] ? RowState::Claimable : RowState::Running;
}

std::vector<achieveDate> AchieveView::sortRows(const std::vector<achieveDate>& rows) {
    std::vector<achieveDate> finished, claimable, running;
    // Walking backwards gives the reverse order inside each group. For rows A, B, C, D with A
    // finished, B and D claimable and C running, the result is D, B, C, A.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        switch (rowState(*it)) {
        case RowState::Finished: finished.push_back(*it); break;
        case RowState::Claimable: claimable.push_back(*it); break;
        case RowState::Running: running.push_back(*it); break;
        }
    }
    std::vector<achieveDate> sorted = std::move(claimable);
    sorted.insert(sorted.end(), running.begin(), running.end());
    sorted.insert(sorted.end(), finished.begin(), finished.end());
    return sorted;
}

std::string AchieveView::describe(const std::string& des, double target) {
    std::string number;
    // Whole numbers print without a decimal part: 100.0 gives "100", 2.5 takes the other branch
    // and gives "2.5". The finite and size tests come first because casting NaN, infinity or a
    // value too large for long long is undefined.
    if (std::isfinite(target) && std::fabs(target) < 1e15 && target == std::floor(target)) {
        number = std::to_string(static_cast<long long>(target));
    } else {
        char buf[32];
        // Writes the shortest text that reads back as the same double, at most 24 characters, so
        // the buffer is always large enough. No terminator is written, hence the end pointer.
        auto res = std::to_chars(buf, buf + sizeof buf, target);
        number.assign(buf, res.ptr);
    }
    std::string out;
    for (char c : des) {
        if (c == '#')
            out += number;
        else
            out += c;
    }
    return out;
}

void AchieveView::onCreate() {
    // The name must match the string that excuteTeach passes to invoke.
    registerMethod("updateTeachClip", [this] { updateTeachClip(); });
}

void AchieveView::onStart() {
    BaseUI::onStart();
    m_achieveTmp.clear();
    for (const auto& [id, row] : GameData::m_achieveData)
        if (row.m_showPage == m_showType) m_achieveTmp.push_back(row);
    // The order is fixed from here on; a row claimed later keeps its place until the dialog is
    // opened again.
    m_achieve = sortRows(m_achieveTmp);

    engine::GameObject* bg = firstChild(firstChild(&gameObject()));
    bg = bg ? bg->find("bg") : nullptr;
    m_background = engine::Handle(bg ? bg->find("background") : nullptr);
    m_root = engine::Handle(bg ? bg->find("content") : nullptr);
    if (!m_background || !m_root) {
        engine::Log::error("AchieveView: the dialog has no \"bg/background\" or \"bg/content\"");
        return;
    }
    if (engine::GameObject* close = Find(m_background.get(), "closeBtn", true)) {
        if (auto* b = close->getComponent<engine::Button>())
            b->onClick().addListener([this] { zorv::UI::UIManager::DestoryView(this); });
    }

    engine::GameObject* scroll = m_root->find("scrollView");
    m_listView = engine::Handle(scroll ? scroll->getComponent<zorv::UI::ScrollList>() : nullptr);
    if (zorv::UI::ScrollList* list = m_listView.get()) {
        // The list's own handlers are taken off first so that the count and the cells come from
        // this dialog alone. Both callbacks must be in place before reloadData.
        list->fCellNumber.remove(list->cellNumberHandler());
        list->fcellAtIndex.remove(list->cellAtIndexHandler());
        list->fCellNumber += [this] { return static_cast<int>(m_achieve.size()); };
        list->fcellAtIndex += [this](zorv::UI::TabviewView* view, int i) -> engine::GameObject* {
            // Reuses a cell if the list has a spare one and otherwise creates one from the list's
            // template. fillCell accepts null, so a failed creation passes through to the list.
            engine::GameObject* cell = view->dequeueCell();
            if (!cell) {
                auto* sl = m_listView.get();
                cell = sl ? engine::Resources::instantiate(sl->mCellItem) : nullptr;
                if (cell) cell->transform().setLocalScale({1, 1, 1});
            }
            fillCell(cell, i);
            return cell;
        };
        list->reloadData();
    } else {
        engine::Log::error("AchieveView: no list \"content/scrollView\"");
    }

    // Must follow reloadData, because the guide looks for the first cell's claim button.
    if (Global::m_curTech == zorv::Common::step_achieveReward) excuteTeach();

    // Two Yoyo loops mean one swing up to 1.3 and one back, so the tip ends at its starting size.
    if (engine::GameObject* tip = m_background->find("tip"))
        engine::Tween::scale(tip->transform(), engine::Vec3(1.3f, 1.3f, 1), 0.3f)
            .setDelay(0.3f)
            .setLoops(2, engine::LoopType::Yoyo);
}

void AchieveView::fillCell(engine::GameObject* cell, int i) {
    if (!cell || i < 0 || i >= static_cast<int>(m_achieve.size())) return;
    const achieveDate& a = m_achieve[static_cast<std::size_t>(i)];
    const int t = currentTier(a);
    const auto ti = static_cast<std::size_t>(t);
    // A row without tiers gets a target of 0, and a missing reward leaves b null, which blanks the
    // amount and skips the picture.
    const double target = ti < a.m_tarVal.size() ? a.m_tarVal[ti] : 0;
    const achievement* rec = recordOf(a.m_id);
    const double cur = rec ? rec->m_curVal : 0;
    const ItemData* b = ti < a.m_rew.size() ? GameData::m_itemData.find(a.m_rew[ti]) : nullptr;

    setText(cell, "name", a.m_name);
    setText(cell, "des", describe(a.m_des, target));
    if (auto* icon = widget<engine::Image>(cell, "icon"); icon && ti < a.icon.size()) icon->setSpritePath(a.icon[ti]);
    setText(cell, "slider/num", GameBaseConfig::getNumberWithUnit(cur) + "/" + GameBaseConfig::getNumberWithUnit(target));
    // With 30 of 120 the bar stands at 0.25. A target of 0 shows a full bar instead of dividing by
    // zero.
    if (auto* slider = widget<engine::Slider>(cell, "slider/Slider"))
        slider->setValueWithoutNotify(target > 0 ? static_cast<float>(cur / target) : 1.0f);
    const std::string amount = b && !b->m_RewNum.empty() ? GameBaseConfig::getNumberWithUnit(b->m_RewNum[0]) : "";
    setText(cell, "get/num", amount);
    setText(cell, "noget/num", amount);
    setRewardImage(cell, "get/icon", b);
    setRewardImage(cell, "noget/Image", b);

    // A recycled cell can still carry the listener of the row it showed before, so the button is
    // cleared first; otherwise one tap could claim two rows.
    engine::UiEvent<>* get = zorv::UI::clearedClick(zorv::UI::at(cell, "get"));
    // The state has one value, so exactly one of the three nodes is shown.
    const RowState state = rowState(a);
    zorv::UI::show(cell, "hasFinsh", state == RowState::Finished);
    zorv::UI::show(cell, "get", state == RowState::Claimable);
    zorv::UI::show(cell, "noget", state == RowState::Running);
    if (get && state == RowState::Claimable) get->addListener([this, i] { claim(i); });
}

// May return null, which both fillCell and burstFrom accept.
engine::GameObject* AchieveView::cellAt(int i) const {
    zorv::UI::ScrollList* list = m_listView.get();
    return list ? list->getCellAtIdx(i) : nullptr;
}

void AchieveView::burstFrom(engine::GameObject* cell, ItemType kind) {
    engine::GameObject* root = m_root.get();
    engine::GameObject* from = cell ? cell->find("get/icon") : nullptr;
    if (!root || !from) return;
    // Placed on the reward icon first and then moved under the root: the icon sits inside "get",
    // which fillCell hides once the tier is claimed, and the effect would vanish with it.
    engine::GameObject* burst = engine::Resources::instantiate("Prefab/Item/effectItem", from);
    if (!burst) return;
    burst->transform().setLocalPosition({0, 0, 0});
    burst->transform().setLocalScale({1, 1, 1});
    burst->setParent(root, true);
    if (auto* eft = burst->getComponent<effectManager>()) {
        // Any kind other than diamonds is drawn as money; claim calls this for coins and diamonds
        // only.
        const bool diamonds = kind == zorv::Common::ITEM_DIAMOND;
        eft->m_type = diamonds ? effect_diamonds : effect_money;
        eft->m_tar = engine::Handle(root->find(diamonds ? "eftTarDia" : "eftTarMoney"));
    }
}

void AchieveView::claim(int i) {
    if (i < 0 || i >= static_cast<int>(m_achieve.size())) return;
    const achieveDate& a = m_achieve[static_cast<std::size_t>(i)];
    // A second tap on a stale button (or any call) must not pay a tier twice.
    if (const ActionResult q = storyactions::canClaimAchievement(a); !q) {
        // The cell is repainted too, so a stale button disappears after the refusal.
        refusalnotice::showRefusal(*this, q);
        fillCell(cellAt(i), i);
        return;
    }
    // Reached only once the claim has been accepted, so a refused tap leaves the tutorial running.
    // A claim on any row ends it, not just on the row the guide points at.
    if (Global::m_curTech == zorv::Common::step_achieveReward && mTeachPanel) {
        engine::GameObject::destroy(mTeachPanel.get());
        mTeachPanel = {};
        PlayerData::completeTeach(zorv::Common::step_achieveReward);
        Global::m_curTech = zorv::Common::step_none;
        DialogSeams::playCinema(6);
    }
    // Read before paying, since the claim can move the player on to the next tier. The unclamped
    // index is usable here because canClaimAchievement has already accepted this row.
    const int t = PlayerData::getCurAchieveIdx(a.m_id);
    const int bundle = a.m_rew[static_cast<std::size_t>(t)];
    const ItemData* b = GameData::m_itemData.find(bundle);
    const ItemType kind = b && !b->m_RewType.empty() ? b->m_RewType[0] : zorv::Common::ITEM_NONE;
    engine::GameObject* cell = cellAt(i);
    const bool flies = kind == zorv::Common::ITEM_COIN || kind == zorv::Common::ITEM_DIAMOND;
    // The burst must start while the cell still shows this tier's icon, so it comes before the
    // payment and the repaint.
    if (flies) burstFrom(cell, kind);
    // The flag is false for coins and diamonds, which have the flying effect, and true for all
    // other kinds.
    if (const ActionResult r = storyactions::claimAchievement(a, !flies); !r) refusalnotice::showRefusal(*this, r);
    fillCell(cell, i);
}

void AchieveView::excuteTeach() {
    engine::GameObject* root = m_root.get();
    if (!root) return;
    engine::GameObject* panel = engine::Resources::instantiate("Prefab/teachPanel", root);
    if (!panel) return;
    mTeachPanel = engine::Handle(panel);
    panel->transform().setLocalPosition({0, 0, 0});
    panel->transform().setLocalScale({1, 1, 1});
    engine::GameObject* scroll = root->find("scrollView");
    // The first cell lies two levels below the scroll view. If the list is empty the guide gets a
    // null target.
    engine::GameObject* firstCell = firstChild(firstChild(scroll));
    engine::GameObject* target = firstCell ? firstCell->find("get") : nullptr;
    engine::GameObject* canvasObj = gameObject().find("Canvas");
    auto* canvas = canvasObj ? canvasObj->getComponent<engine::RectTransform>() : nullptr;
    if (auto* guide = panel->getComponent<zorv::UI::GuidView>()) {
        guide->setTargetObject(target, canvas, true);
        // The mask stays clear until updateTeachClip darkens it 0.51 seconds later.
        guide->setMaskColor(engine::Color::clear());
    }
    invoke("updateTeachClip", 0.51f);
}

void AchieveView::updateTeachClip() {
    // A claim within the delay destroys the panel and resets the handle, so this call then does
    // nothing.
    engine::GameObject* panel = mTeachPanel.get();
    auto* guide = panel ? panel->getComponent<zorv::UI::GuidView>() : nullptr;
    if (!guide) return;
    guide->setMaskColor({0, 0, 0, 0.74f});
    guide->updateClip();
}
