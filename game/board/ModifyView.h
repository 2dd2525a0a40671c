#pragma once
// The shelf restyling dialog (view 4), a sheet over the top of the board with
// three pages: shelf style (the board runs its restyling mode: the player taps
// or strokes shelves to select them, then picks a style), shelf colour (no
// choices yet) and board background. Opened by the main screen with
// UIManager::LoadDialg(4); closed by its exit button. Whenever the dialog
// goes, however it goes, the board leaves the restyling mode.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/ui/BaseUI.h"

class ModifyView : public zorv::UI::BaseUI {
public:
    enum mdfypage_type : int {
        mdfypage_type_none = -1,
        mdfypage_type_stageStyle = 0,
        mdfypage_type_stageColor = 1,
        mdfypage_type_Bg = 2,
        mdfypage_type_max = 3,
    };

    void onCreate() override;
    void onStart() override;
    void onDestroyed() override;
    void configure(const engine::TemplateNode& node) override;
    void initView(std::shared_ptr<zorv::UI::uiParam> param) override;

    // The tab shown as selected stands m_selectedHight taller than the others.
    void flushSelectedBtn(engine::RectTransform* trans);
    // Shows the content of the current page.
    void flushView();
    void flushStageStyle();
    void flushStageBg();
    // A style chosen: restyles the selected shelves (nothing without a selection).
    void keySelectedStageItem(int idx);
    // A background chosen: shown on the board and kept in the player's state.
    void keySelectedBgItem(int idx);
    // The board's selection messages.
    void modifySelected(engine::GameObject* obj);
    void modifySelectedCancel(engine::GameObject* obj);

    // Tab and exit buttons.
    void keyStagePage();
    void keyColorPage();
    void keyBgPage();
    void keyExit();

    mdfypage_type page() const { return m_page; }
    engine::GameObject* curSelectedItem() const { return m_curSelectedItem.get(); }
    engine::RectTransform* curSelectedBtn() const { return m_curSelectedBtn.get(); }
    std::vector<engine::GameObject*> selectedStages() const;
    // The list item of a page's content by its id, or null.
    engine::GameObject* itemOf(const char* contentName, int id) const;

    engine::Handle<engine::Image> m_panel;
    engine::Handle<engine::GameObject> m_root;
    engine::Handle<engine::ScrollRect> m_scroll;
    mdfypage_type m_page = mdfypage_type_none;
    engine::Handle<engine::RectTransform> m_curSelectedBtn;
    float m_selectedHight = 10;
    float m_itemsOffsetX = 20;
    engine::Handle<engine::GameObject> m_curSelectedItem;
    std::vector<engine::Handle<engine::GameObject>> m_selectedModyObject;

private:
    // The viewport child that becomes the scroll area's content, shown.
    engine::GameObject* showContent(const char* name);
    // The item of id under content, made once from the content's "itemTmp".
    engine::GameObject* itemFor(engine::GameObject* content, int id);
    // Sizes the content to hold its items side by side.
    void fitContent(engine::GameObject* content) const;
    void choose(engine::GameObject* item);
    void tabTo(const char* button, mdfypage_type page);
    // Ends the board's restyling mode and empties the dialog's selection.
    void leaveBoardMode();

    std::string m_itemTemplate = "Prefab/uiPrefab/ModifyViewItem";
};
