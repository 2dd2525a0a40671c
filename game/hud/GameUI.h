#pragma once
// The main screen of the merge mode (view 2): the title bar (level,
// experience, gold, gold per second, diamonds), the cage button with its
// countdown and fill, and the buttons that open the other screens. It hears
// the merge manager's callbacks (merge done, item placed, cage opened) and the
// bus keys that ask it to redraw.
//
// Life cycle: opened by the screen manager when the game scene starts or the
// player returns from the decoration mode; one at a time; destroyed when
// loadView replaces it. Its listeners leave with it in onDestroyed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace zorv {
class DataBundle;
}

class GameUI : public zorv::UI::BaseUI {
public:
    // Every node path under "Panel/bg" the screen looks up; "*name" marks a
    // descendant search under the path before it.
    static const std::vector<std::string>& requiredNodes();
    // The required nodes missing under viewRoot, in list order.
    static std::vector<std::string> missingNodes(engine::GameObject* viewRoot);

    void onStart() override;
    void initView(std::shared_ptr<zorv::UI::uiParam> param) override;
    void onUpdate(float dt) override;
    void onDestroyed() override;

    // Merge manager callbacks.
    void MergeSuccess(int catid);
    void productCatCageSuccess();
    void onCatCageOpened(int pcrid);

    // Bus listeners.
    void listenerGoldFlush(const std::string& key, zorv::DataBundle* db);
    void listenerRackFlush(const std::string& key, zorv::DataBundle* db);
    void refreshAchieveRedDot(const std::string& key, zorv::DataBundle* db);
    void excuteTeach(const std::string& key, zorv::DataBundle* db);
    void refreshUIByteach(const std::string& key, zorv::DataBundle* db);
    void hanedleGuideHand(const std::string& key, zorv::DataBundle* db);
    void handleHideHand(const std::string& key, zorv::DataBundle* db);

    void flushTitle();

    // Button handlers.
    void keyCage();
    void keyCageUprade();
    void keyCatHandBook();
    void keyOpenOrCloseSet();
    void keyCatShop();
    void keyChangeGame();
    void keyRewardPool();
    void keyTurntable();
    void keySet();
    void keyShare();
    void keyAchivement();
    void keyDaily();
    void keyModfyRack();
    void keyActiveCode();
    void saveFile();
    void openSetPanel();
    void closeSetPanel();

    // Finds widgetName at any depth under widgetRoot and adds action to its click.
    void registEvent(engine::GameObject* widgetRoot, std::string_view widgetName, std::function<void()> action);

    // Whether the screen was built (every required node was found).
    bool built() const { return m_built; }

    engine::Handle<engine::GameObject> m_viewRoot;
    engine::Handle<engine::GameObject> m_setPanel;
    engine::Handle<engine::GameObject> m_maskPanel;
    engine::Handle<engine::Text> m_txtCageTime;
    engine::Handle<engine::Image> m_imgCagePecent;
    bool m_isfull = false;
    int m_curselectRackId = -1;
    engine::Handle<engine::GameObject> m_teachImg;
    int m_animNum = 0;
    std::string curHandObjName;
    bool m_isCageTween = false;
    bool m_isSpeedUpEffect = false;
    engine::Handle<engine::GameObject> mTeachPanel;
    engine::Handle<engine::GameObject> mGuideHand;

private:
    engine::GameObject* node(std::string_view path) const;
    void setText(std::string_view path, const std::string& text) const;
    void setActive(std::string_view path, bool on) const;
    // The cage button's full state from the board.
    void setFull(bool full);
    void destroyTeachPanel();

    bool m_built = false;
    int m_cageOpenedListener = -1;
};

// Registers the main screen and the dialogs of the hud with the template loader.
void registerHudComponents();
// Puts the message box (and the reward popup) into the seams of the flow and the player.
void installHudSeams();
