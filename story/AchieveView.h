#pragma once
// The achievements dialog (view 2009), opened from the main screen's
// achievements button. It lists the achievements of its page with the
// player's progress on each one's current tier, claimable ones first, and
// claims a reached tier's reward in place. It also runs tutorial step 6 (a
// guide on the first claim button). The list is sorted once when the dialog
// starts; the player's records change at each claim and are saved with the
// game's next save.
#include <string>
#include <vector>

#include "data/config/achieveDate.h"
#include "engine/object.h"
#include "framework/ui/BaseUI.h"

namespace zorv::Common {
enum achievePageType : int { page_none = -1, page_main = 0, page_max = 1 };
} // namespace zorv::Common

namespace zorv::UI {
class ScrollList;
class TabviewView;
} // namespace zorv::UI

class AchieveView : public zorv::UI::BaseUI {
public:
    // The state of an achievement's current tier as the list shows it.
    enum class RowState { Running, Claimable, Finished };

    // The current tier of achievement id, clamped to the tiers the row has.
    static int currentTier(const zorv::Common::achieveDate& a);
    static RowState rowState(const zorv::Common::achieveDate& a);
    // Claimable, then running, then finished; reverse table order inside each group.
    static std::vector<zorv::Common::achieveDate> sortRows(const std::vector<zorv::Common::achieveDate>& rows);
    // The description with every "#" replaced by the target in plain number form.
    static std::string describe(const std::string& des, double target);

    void onCreate() override;
    void onStart() override;
    // Fills a list cell with row i (a recycled cell shows only what row i sets).
    void fillCell(engine::GameObject* cell, int i);
    // Claims the current tier of row i; does nothing unless that tier is claimable now.
    void claim(int i);
    void excuteTeach();
    void updateTeachClip();

    zorv::Common::achievePageType m_showType = zorv::Common::page_main;
    std::vector<zorv::Common::achieveDate> m_achieveTmp;
    std::vector<zorv::Common::achieveDate> m_achieve;
    engine::Handle<zorv::UI::ScrollList> m_listView;
    engine::Handle<engine::GameObject> m_background;
    engine::Handle<engine::GameObject> m_root;
    engine::Handle<engine::GameObject> mTeachPanel;

private:
    engine::GameObject* cellAt(int i) const;
    void burstFrom(engine::GameObject* cell, zorv::Common::ItemType kind);
};
