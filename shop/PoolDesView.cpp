/*
 * Turns the prize table into foldable cells. A tier choice from onStart or a tab goes through
 * keyPage to updatePanel, which sorts the matching ids into member lists and describes them in
 * mainItemList; reloadData then builds one cell per entry. The entries point into those member
 * lists, and a cell's click handler finds its entry by index, so lists, entries and cells have to
 * be rebuilt together. Fold state lives in the entry and is turned into heights by its own
 * methods. onUpdate keeps a rebuilt list at its top for a few frames.
 */
#include "framework/ui/NodeHelpers.h"
#include "shop/PoolDesView.h"

#include <algorithm>
#include <cmath>

#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/config/RewardItemData.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/platform/AudioManager.h"
#include "framework/ui/UIManager.h"

using namespace zorv::Common;
using zorv::Global;

namespace {

using zorv::UI::firstChild;
using zorv::UI::setText;

// An id missing from the table weighs 0, so it sorts behind all prizes with a positive weight
// instead of failing.
int weightOf(int id) {
    const RewardItemData* row = GameData::m_rewardItemDatas.find(id);
    return row ? row->m_weight : 0;
}

} // namespace

// Rounds up to whole rows: 5 prizes give (5 + 3) / 4 = 2 rows, 4 give 1 and none give 0. An open
// section of 5 is therefore 2 * 90 + 43 = 223 high with a mask of 180, while an empty one stays at
// its 43 header even when open.
int PoolDesView::RewardItem::rows() const {
    const int n = m_itemIds ? static_cast<int>(m_itemIds->size()) : 0;
    return (n + kPerRow - 1) / kPerRow;
}

// Negative means a goes first: weights 50 and 20 give -1, so the 50 leads. Equal weights must
// return 0, because the sort needs neither of two equals to come before the other.
int PoolDesView::CComparer::Compare(int a, int b) {
    const int wa = weightOf(a);
    const int wb = weightOf(b);
    if (wa > wb) return -1;
    return wa == wb ? 0 : 1;
}

void PoolDesView::onStart() {
    BaseUI::onStart();
    engine::GameObject* bg = firstChild(firstChild(firstChild(&gameObject())));
    m_bg = engine::Handle(bg);
    if (!bg) {
        // Without the panel no button or list is set up. m_Scroll then stays empty, and onUpdate
        // checks for that before it touches the list.
        engine::Log::error("PoolDesView: the popup has no panel under its canvas");
        return;
    }
    m_exitBtn = engine::Handle(registButtonEvent(bg, "btn_exit", [this] { keyExit(); }));
    m_normalBtn = engine::Handle(registButtonEvent(bg, "btn_normal", [this] { keyPage(0); }));
    m_specialBtn = engine::Handle(registButtonEvent(bg, "btn_special", [this] { keyPage(1); }));
    m_Scroll = engine::Handle(bg->find("desScroll/Content"));
    if (!m_Scroll) engine::Log::error("PoolDesView: no node \"desScroll/Content\"");
    // A popup opened without parameters shows tier 0, and so does a value other than 0 or 1, since
    // the value is compared directly with the table's parent type.
    int type = m_paramSession ? m_paramSession->GetIntValue("type", 0) : 0;
    if (type != 0 && type != 1) {
        engine::Log::warning("PoolDesView: unknown tier " + std::to_string(type) + "; showing the low tier");
        type = 0;
    }
    // m_curSelectType starts at -1, so this first call always passes the same-tab check in keyPage
    // and builds the list.
    keyPage(type);
}

void PoolDesView::setTab(engine::Button* tab, bool selected) {
    if (!tab) return;
    // The selected tab cannot be pressed again; its look comes from the sprite and label colour
    // set below.
    tab->setInteractable(!selected);
    if (auto* img = tab->gameObject().getComponent<engine::Image>()) img->setSpritePath(selected ? SELECT_IMG : NORMAL_IMG);
    engine::GameObject* label = tab->gameObject().childCount() ? tab->gameObject().child(0) : nullptr;
    if (auto* t = label ? label->getComponent<engine::Text>() : nullptr) t->setColor(selected ? SELECT_COLOR : NORMAL_COLOR);
}

void PoolDesView::keyPage(int type) {
    // Choosing the shown tier again would rebuild the cells and lose which sections the player had
    // unfolded.
    if (type == m_curSelectType) return;
    m_curSelectType = type;
    setTab(m_normalBtn.get(), type == 0);
    setTab(m_specialBtn.get(), type == 1);
    updatePanel();
}

void PoolDesView::updatePanel() {
    // The id lists are members because the sections keep pointers to them; locals would be gone by
    // the time a cell is filled or toggled.
    ornamentIdList.clear();
    decorationIdList.clear();
    otherIdList.clear();
    mainItemList.clear();
    m_addDiamond = false;
    m_addLove = false;
    for (const auto& [id, row] : GameData::m_rewardItemDatas) {
        if (static_cast<int>(row.m_parentType) != m_curSelectType) continue;
        switch (row.m_rewardType) {
        case ITEM_DIAMOND:
            // Diamonds and love appear once per tier however many rows grant them. The first
            // matching row in table order stands for the rest: three diamond rows still add one
            // id, so the third section holds at most two prizes and needs one row.
            if (!m_addDiamond) otherIdList.push_back(id);
            m_addDiamond = true;
            break;
        case ITEM_LOVE:
            if (!m_addLove) otherIdList.push_back(id);
            m_addLove = true;
            break;
        case ITEM_SHIPING: ornamentIdList.push_back(id); break;
        case ITEM_SKIN: decorationIdList.push_back(id); break;
        // Rows of other reward types are left out of the popup.
        default: break;
        }
    }
    // Equal weights keep table order, so the list reads the same every time.
    std::stable_sort(ornamentIdList.begin(), ornamentIdList.end(), CComparer{});
    std::stable_sort(decorationIdList.begin(), decorationIdList.end(), CComparer{});

    // The game mode decides what starts unfolded: accessories in the compound mode, skins and
    // other prizes in the decoration mode, nothing in any other mode. A tab switch comes through
    // here as well and returns the sections to these defaults.
    const bool merge = Global::m_currentGame == zorv::Game_Mode_Compound;
    const bool decoration = Global::m_currentGame == zorv::Game_Mode_Decoration;
    mainItemList.push_back({type_ornament, merge, &ornamentIdList});
    mainItemList.push_back({type_decoration, decoration, &decorationIdList});
    mainItemList.push_back({type_other, decoration, &otherIdList});
    reloadData();
}

void PoolDesView::reloadData() {
    engine::GameObject* scroll = m_Scroll.get();
    if (!scroll) return;
    while (scroll->childCount() > 0) engine::GameObject::destroy(scroll->child(scroll->childCount() - 1));
    // Taken by reference on purpose: setCellData works out the section's index from its address
    // inside mainItemList, which a copy would not have.
    for (RewardItem& section : mainItemList) {
        engine::GameObject* cell = engine::Resources::instantiate("Prefab/Item/poolDesItem", scroll);
        if (!cell) continue;
        cell->transform().setLocalScale({1, 1, 1});
        cell->transform().setLocalPosition({0, 0, 0});
        setCellData(cell, section);
    }
    // A rebuilt list starts at its top once the layout has measured it.
    m_scrollToTopFrames = 2;
}

void PoolDesView::onUpdate(float /*dt*/) {
    // While the popup scales in, the scroll area measures a shrunken view:
    // hold the list at its top until the entry is over and the layout has run.
    engine::GameObject* bg = m_bg.get();
    if (bg && engine::Tween::isTweening(*bg)) m_scrollToTopFrames = std::max(m_scrollToTopFrames, 2);
    if (m_scrollToTopFrames <= 0) return;
    // Counted down before the checks below, so a drag or a missing node uses up frames too and the
    // list does not jump back later. On the last frame of the entry tween the count is raised to 2
    // and drops to 1, which leaves one more reset on the next frame.
    --m_scrollToTopFrames;
    engine::GameObject* scroll = m_Scroll.get();
    engine::GameObject* area = scroll ? scroll->parent() : nullptr;
    auto* sr = area ? area->getComponent<engine::ScrollRect>() : nullptr;
    auto* content = scroll ? scroll->getComponent<engine::RectTransform>() : nullptr;
    if (!sr || !content || sr->dragging()) return;
    sr->stopMovement();
    // Only the vertical offset is reset; the horizontal one stays as the layout set it.
    content->setAnchoredPosition({content->anchoredPosition().x, 0});
}

std::string PoolDesView::getTypeStr(int type) {
    switch (type) {
    // The text keys do not follow the enum names: type_ornament is titled by key_Accessories, and
    // key_Ornament belongs to type_decoration.
    case type_ornament: return GameData::getMsgByKey("key_Accessories");
    case type_decoration: return GameData::getMsgByKey("key_Ornament");
    case type_other: return GameData::getMsgByKey("key_Other");
    default: return "";
    }
}

void PoolDesView::setArrow(engine::GameObject* cell, bool open) {
    // One arrow image serves both states; a vertical scale of -1 flips it while the section is
    // closed.
    if (engine::GameObject* arrow = cell->find("btn_click")) arrow->transform().setLocalScale({1, open ? 1.0f : -1.0f, 1});
    setText(cell->find("txt_tip"), GameData::getMsgByKey(open ? "key_Retract" : "key_More"));
}

namespace {

// A prize's name on its cell. A Chinese name too wide for one line would be
// broken between any two characters, often inside a word ("贝 / 雷帽"):
// it is broken after the owner's "的" instead ("小不点的 / 贝雷帽").
void showName(engine::GameObject* node, const std::string& name) {
    setText(node, name);
    auto* text = node ? node->getComponent<engine::Text>() : nullptr;
    // The width can be measured only after the text is set, which is why the name is written first
    // and replaced if it does not fit.
    if (!text || text->preferredWidth() <= text->rectTransform().rect().width) return;
    static const std::string kOwners = "\xE7\x9A\x84"; // 的
    const std::size_t at = name.find(kOwners);
    // Positions are in UTF-8 bytes, three for each of these characters: in "小不点的贝雷帽" the match is
    // at 9 and the cut at 12. A name that ends in the match is left alone, as the second line
    // would be empty, and so is one that contains a space.
    if (at != std::string::npos && at + kOwners.size() < name.size() && name.find(' ') == std::string::npos)
        setText(node, name.substr(0, at + kOwners.size()) + "\n" + name.substr(at + kOwners.size()));
}

} // namespace

void PoolDesView::setCellData(engine::GameObject* curTrans, RewardItem& typeData) {
    if (!curTrans) return;
    // Heights are set directly here, without the tween that toggle uses, so a new cell appears in
    // its final state.
    if (auto* layout = curTrans->getComponent<engine::LayoutElement>()) layout->setMinHeight(typeData.getHeight());
    setText(curTrans->find("txt_title"), getTypeStr(typeData.m_type));
    engine::GameObject* content = curTrans->find("content");
    if (auto* rect = content ? content->getComponent<engine::RectTransform>() : nullptr)
        rect->setSizeDelta({CELL_WIDTH, typeData.getMaskHeight()});
    const bool other = typeData.m_type == type_other;
    if (content && typeData.m_itemIds) {
        // Items are created for closed sections too. Their content has mask height 0, so unfolding
        // later has only sizes to change.
        for (int id : *typeData.m_itemIds) {
            const RewardItemData* row = GameData::m_rewardItemDatas.find(id);
            engine::GameObject* item = row ? engine::Resources::instantiate("Prefab/Item/poolRewardItem", content) : nullptr;
            if (!item) continue;
            item->transform().setLocalScale({1, 1, 1});
            item->transform().setLocalPosition({0, 0, 0});
            engine::GameObject* icon = item->find("img_icon");
            auto* img = icon ? icon->getComponent<engine::Image>() : nullptr;
            if (img) img->setSpritePath(Global::getItemIconPath(row->m_rewardType, row->m_rewardId));
            // Diamonds and love show a bare icon at 0.8 of its native size, without a name.
            if (other) {
                if (img) img->setNativeSize();
                if (icon) {
                    icon->transform().setLocalScale({0.8f, 0.8f, 1});
                    icon->transform().setLocalPosition({0, 0, 0});
                }
                setText(item->find("txt_name"), "");
            } else {
                Global::scaleImage(img);
                showName(item->find("txt_name"), Global::getItemName(row->m_rewardType, row->m_rewardId));
            }
        }
    }
    setArrow(curTrans, typeData.m_isOpen);
    // The index follows from the entry's place in mainItemList, so it stays right even if an
    // earlier cell could not be created. The handler keeps this index and a handle to the cell,
    // not a reference and a raw pointer, and toggle checks both.
    const std::size_t section = static_cast<std::size_t>(&typeData - mainItemList.data());
    engine::Handle<engine::GameObject> cell(curTrans);
    zorv::UI::onClick(curTrans->find("btn_clickPanel"), [this, cell, section] { toggle(cell.get(), section); });
}

void PoolDesView::toggle(engine::GameObject* cell, std::size_t section) {
    if (!cell || section >= mainItemList.size()) return;
    RewardItem& data = mainItemList[section];
    // The state flips before the heights are read, since both height methods depend on it.
    data.m_isOpen = !data.m_isOpen;
    setArrow(cell, data.m_isOpen);
    engine::GameObject* content = cell->find("content");
    if (auto* rect = content ? content->getComponent<engine::RectTransform>() : nullptr)
        engine::WidgetTween::sizeDelta(*rect, {CELL_WIDTH, data.getMaskHeight()}, 0.3f);
    // Mask and cell run over the same 0.3 seconds, so the sections below move along with the edge
    // of the content. For 5 prizes the mask goes from 0 to 180 and the cell from 43 to 223.
    if (auto* layout = cell->getComponent<engine::LayoutElement>())
        engine::WidgetTween::minSize(*layout, {CELL_WIDTH, data.getHeight()}, 0.3f);
}

void PoolDesView::keyExit() {
    zorv::AudioManager::playAudio("click_normal");
    zorv::UI::UIManager::DestoryView(this);
}
