#pragma once
// The pool contents popup (view 2020): what the capsule machine can give in
// one tier, as three collapsible sections (accessories, room skins, other
// prizes), accessories and skins most likely first. Two tabs switch tiers.
// Opened by the machine with the screen parameter "type" (0 low, 1 high);
// the sections are rebuilt on every tab switch.
#include <string>
#include <vector>

#include "data/config/ConfigTypes.h"
#include "engine/math.h"
#include "engine/object.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class Button;
}

class PoolDesView : public zorv::UI::BaseUI {
public:
    enum reward_type { type_none = -1, type_ornament = 0, type_decoration = 1, type_other = 2, type_max = 3 };

    // One section of the popup; m_itemIds points at the popup's own list.
    class RewardItem {
    public:
        static constexpr float kHeaderHeight = 43;
        static constexpr float kRowHeight = 90;
        static constexpr int kPerRow = 4;
        reward_type m_type = type_none;
        bool m_isOpen = false;
        const std::vector<int>* m_itemIds = nullptr;

        int rows() const;
        float getHeight() const { return m_isOpen ? rows() * kRowHeight + kHeaderHeight : kHeaderHeight; }
        float getMaskHeight() const { return m_isOpen ? rows() * kRowHeight : 0; }
    };

    // Orders prize ids by their table weight, the heaviest first.
    class CComparer {
    public:
        static int Compare(int a, int b);
        bool operator()(int a, int b) const { return Compare(a, b) < 0; }
    };

    inline static const engine::Color SELECT_COLOR{231 / 255.0f, 148 / 255.0f, 78 / 255.0f, 1};
    inline static const engine::Color NORMAL_COLOR{152 / 255.0f, 64 / 255.0f, 23 / 255.0f, 1};
    inline static const std::string SELECT_IMG = "ui/common/poolDesView/jc_bg_03";
    inline static const std::string NORMAL_IMG = "ui/common/poolDesView/jc_bg_04";
    static constexpr float CELL_WIDTH = 380;

    void onStart() override;
    void onUpdate(float dt) override;
    void keyPage(int type);
    void updatePanel();
    void reloadData();
    void setCellData(engine::GameObject* curTrans, RewardItem& typeData);
    static std::string getTypeStr(int type);
    void keyExit();

    engine::Handle<engine::GameObject> m_bg;
    engine::Handle<engine::Button> m_exitBtn;
    engine::Handle<engine::Button> m_normalBtn;
    engine::Handle<engine::Button> m_specialBtn;
    engine::Handle<engine::GameObject> m_Scroll;
    int m_curSelectType = -1;
    std::vector<int> ornamentIdList;
    std::vector<int> decorationIdList;
    std::vector<int> otherIdList;
    std::vector<RewardItem> mainItemList;
    bool m_addDiamond = false;
    bool m_addLove = false;

private:
    void setTab(engine::Button* tab, bool selected);
    void toggle(engine::GameObject* cell, std::size_t section);
    void setArrow(engine::GameObject* cell, bool open);

    int m_scrollToTopFrames = 0;
};
