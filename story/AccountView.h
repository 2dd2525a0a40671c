#pragma once
// The profile dialog (view 2001): nick name, account id, the cat-club name,
// the chosen medal and head icon, with three sub-panels (rename, pick a head
// icon, pick a medal) and a button to the settings. Changes go straight into
// the player's state and reach the save file at the game's next save. Lives
// until its close button; the sub-panels are shown and hidden in place.
#include <string>

#include "engine/object.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class Text;
}
namespace zorv::Common {
class MedalIcon;
}

class AccountView : public zorv::UI::BaseUI {
public:
    static constexpr const char* kMedalItem = "Prefab/otherItem/medalItem";
    static constexpr const char* kHeadIconItem = "Prefab/otherItem/headIconItem";
    static std::string headIconPath(int id) { return "ui/common/headIcon/head_" + std::to_string(id); }

    void onStart() override;

    // The profile page from the player's state.
    void flushView();
    void flushMedalList();
    void flushHeadIconList();
    void showChangeName(bool show);
    void showChangeHeadIcon(bool show);
    void showMedal(bool show);
    // The rename panel's confirm: a name with more than blanks replaces the old one.
    void keySureName();

    // One row of the medal list: an unlocked medal that is not the chosen one
    // offers "equip"; the chosen one shows "hasEquip"; a locked one neither.
    static void flushMedalItem(engine::GameObject& item, const zorv::Common::MedalIcon& medal, bool unlocked,
                               bool chosen);

    engine::Handle<engine::GameObject> m_accountRoot;
    engine::Handle<engine::GameObject> m_MedalRoot;
    engine::Handle<engine::GameObject> m_medalPawn;
    engine::Handle<engine::GameObject> m_changeHeadIconRoot;
    engine::Handle<engine::GameObject> m_headIconPawn;
    engine::Handle<engine::GameObject> m_changeNameRoot;
    engine::Handle<engine::Text> m_nickNameTxt;
    engine::Handle<engine::Text> m_idTxt;
    engine::Handle<engine::Text> m_catComunTxt;

private:
    void bindProfileButtons();
    void bindPanelButtons();
};
