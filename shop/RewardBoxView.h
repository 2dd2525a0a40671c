#pragma once
// The gift-box dialog (view 1002): the board opens it with the screen
// parameter "rackId" when a gift box is tapped. It plays the closed box, then
// the opening, draws a cat uniformly from a window of levels below the
// highest cat reached, turns the gift slot into that cat (with its
// experience), and offers one raise by a level for a rewarded video. Life:
// closed box -> opening -> revealed (slot already changed) -> buttons shown
// -> optionally upgraded -> the panel shrinks and the dialog closes. A slot
// that is no gift, or a window with no cat, closes it at once untouched.
#include <string>
#include <vector>

#include "data/config/CatData.h"
#include "engine/object.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class GameObject;
class SkeletonGraphic;
class Text;
} // namespace engine

namespace zorv::UI {
class CustomText;
}

class PlayerCatRack;

class RewardBoxView : public zorv::UI::BaseUI {
public:
    // The window's offsets to the highest cat id reached, c.
    static int LOWEST_LEVEL(int c);
    static int HIGHEST_LEVEL(int c);
    static int LOWEST_LEVEL();  // for the player's highest cat
    static int HIGHEST_LEVEL(); // for the player's highest cat
    // The cat rows of ids max(0, c + LOWEST_LEVEL) .. max(0, c + HIGHEST_LEVEL),
    // in id order; ids without a row are skipped.
    static std::vector<CatData> levelWindow(int c);

    void onStart() override;
    // The rewarded-video result of the upgrade.
    void onAdsCallback(bool issuccess, const std::string& paltom);
    // Button handlers.
    void keyBack();
    void keyUpgrade();

    // Phases, for the board's automatic player and tests.
    bool isRevealed() const { return m_revealed; }
    bool isClosing() const { return m_closing; }

    int m_rackId = -1;
    std::vector<CatData> rollDataList;
    int targetIndex = -1;
    int m_finalCatId = -1;

    engine::Handle<engine::GameObject> m_bg;
    engine::Handle<engine::GameObject> m_animPanel;
    engine::Handle<engine::GameObject> m_spBox;
    engine::Handle<engine::GameObject> m_openPanel;
    engine::Handle<engine::SkeletonGraphic> m_icon;
    engine::Handle<engine::Text> m_name;
    engine::Handle<zorv::UI::CustomText> m_tips;
    engine::Handle<engine::GameObject> m_backBtn;
    engine::Handle<engine::GameObject> m_upgradeBtn;
    engine::Handle<engine::GameObject> m_boxEft;

private:
    bool findNodes();
    // The gift's slot, or null (logged) when m_rackId names no gift.
    PlayerCatRack* giftSlot() const;
    void openBox();
    void reveal();
    void showButtons();
    void raise();
    // Shows the cat on the widget, rebuilt from its skeleton, with its accessories.
    void showCat(int catId);
    // Experience of the cat; a level rise opens the level-up notice and grows the board.
    static void grantExp(int catId);
    // Logs why and closes without touching the player.
    void abandon(const std::string& why);

    bool m_revealed = false;
    bool m_upgraded = false;
    bool m_closing = false;
};
