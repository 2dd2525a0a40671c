#include "AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "data/config/BaseData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "data/player/SaveFile.h"
#include "data/player/SaveStore.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/sdl/font_measurer.h"
#include "engine/sdl/render_target.h"
#include "engine/sdl/rgba_image.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/PlatformServices.h"
#include "framework/platform/SimulatedAdService.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "GuidePlayer.h"
#include "game/board/CatCompoundManager.h"
#include "game/board/CatProductLogic.h"
#include "game/flow/DateRequest.h"
#include "game/flow/GameManager.h"
#include "game/flyfish/flyFish.h"
#include "game/hud/GameUI.h"
#include "shop/RewardBoxView.h"
#include "tests/support/Screens.h"

namespace {

const engine::Vec2 kTitleTap{360, 640};

using zorv::SimulatedAdService;

} // namespace

// The player's adverts come from a stand-in it scripts; the game's own comes back after it.
AutoPlayer::AutoPlayer(float step, engine::DateTime start)
    : m_clock(start), m_step(step), m_ads(std::make_shared<SimulatedAdService>()),
      m_hands([this](int n) { frames(n); }) {
    zorv::AdsScript::setService(m_ads);
}

AutoPlayer::~AutoPlayer() {
    zorv::AdsScript::reset();
    zorv::AdsScript::setService(nullptr);
}

double AutoPlayer::longestMergeGap() const { return std::max(m_longestMergeGap, m_gameSeconds - m_lastMergeAt); }

CatProductLogic* AutoPlayer::board() {
    ICatCompoundManager* m = ICatCompoundManager::Instance();
    return m ? m->catProductLogic() : nullptr;
}

CatCompoundManager* AutoPlayer::manager() {
    return dynamic_cast<CatCompoundManager*>(ICatCompoundManager::Instance());
}

engine::Vec2 AutoPlayer::screenOfSlot(int idx) { return testsupport::Gestures::slotPoint(idx); }

void AutoPlayer::fail(const std::string& what) {
    if (!m_failure.empty()) return;
    m_failure = what + " (after " + std::to_string(m_gameSeconds) + " s of play, " + std::to_string(m_restarts) +
                " restarts)";
    // What the screen showed then.
    engine::MemoryTarget target(engine::Application::kDesignWidth, engine::Application::kDesignHeight,
                                engine::MemoryTarget::kBandRows);
    engine::SceneRenderer renderer(target, engine::installDefaultFontMeasurer());
    renderer.renderFrame();
    const std::string file = (std::filesystem::temp_directory_path() / "catracks_soak_failure.png").string();
    if (engine::savePng(renderer.capture(), file)) m_failure += "; screenshot " + file;
    engine::installFontMeasurer(nullptr);
}

void AutoPlayer::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine::Engine::tick(m_step);
        // The app's pump of the platform stand-ins (adverts, host), once a frame.
        zorv::PlatformServices::pump(m_step);
        m_clock.advance(m_step);
        m_gameSeconds += m_step;
        check();
    }
}

void AutoPlayer::tap(engine::Vec2 p) { m_hands.tap(p); }

void AutoPlayer::drag(int from, int to) { m_hands.merge(from, to); }

// The rules of the player's state that hold after every frame.
void AutoPlayer::check() {
    if (PlayerData::m_gold < 0) fail("gold is negative: " + std::to_string(PlayerData::m_gold));
    if (PlayerData::m_love < 0) fail("love is negative: " + std::to_string(PlayerData::m_love));
    m_lowestGold = std::min(m_lowestGold, PlayerData::m_gold);
    const auto& slots = PlayerData::m_playerCatRacks;
    if (m_slotCount == 0) m_slotCount = slots.size();
    if (slots.size() != m_slotCount)
        fail("the slot list changed length: " + std::to_string(m_slotCount) + " -> " + std::to_string(slots.size()));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const PlayerCatRack* s = slots[i].get();
        const std::string at = "slot " + std::to_string(i) + ": ";
        if (!s) {
            fail(at + "missing");
            continue;
        }
        if (s->ID() != static_cast<int>(i)) fail(at + "has id " + std::to_string(s->ID()));
        if (s->m_catId != -1 && !BaseData::m_catDatas.contains(s->m_catId))
            fail(at + "holds unknown cat " + std::to_string(s->m_catId));
        if (s->m_isGift && s->m_catId != -1) fail(at + "is a gift and holds cat " + std::to_string(s->m_catId));
        if (s->m_catId >= 0) m_highestCat = std::max(m_highestCat, s->m_catId);
        if (s->m_catId > PlayerDataBase::CurOpenedCatId())
            fail(at + "holds cat " + std::to_string(s->m_catId) + " above the highest made, " +
                 std::to_string(PlayerDataBase::CurOpenedCatId()));
    }
    if (PlayerDataBase::CurOpenedCatId() < 0) fail("highest cat made is negative");
}

bool AutoPlayer::checkSavedFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail("no save file at " + path);
        return false;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // read() fills the live state (and rebuilds the slot list): only called
    // when that state is about to be replaced by the load of the save.
    const SaveFile::ReadResult r = SaveFile::read(bytes);
    if (!r.ok || r.blocks != SaveFile::kBlocks) {
        fail("the save " + path + " does not parse: " + r.problem + " at record " + std::to_string(r.record));
        return false;
    }
    return true;
}

bool AutoPlayer::boot() {
    engine::Input::setMobile(false);
    zorv::Global::m_initRes = false;
    if (!engine::Engine::loadSceneNow("title")) {
        fail("the title scene did not load");
        return false;
    }
    frames(3);
    tap(kTitleTap);
    frames(2);
    if (!board() || !manager()) {
        fail("no board after the title tap");
        return false;
    }
    return true;
}

bool AutoPlayer::openCage() {
    for (const auto& slot : PlayerData::m_playerCatRacks) {
        if (slot->m_catId < 0 || slot->m_Opened || slot->m_isGift) continue;
        if (PlayerData::Level() < slot->m_unLocakLevel) continue;
        tap(screenOfSlot(slot->ID()));
        if (slot->m_Opened) {
            ++m_cagesOpened;
        } else {
            fail("a tap on the cage in slot " + std::to_string(slot->ID()) + " did not open it");
        }
        return true;
    }
    return false;
}

bool AutoPlayer::mergePair() {
    // A move that gave up after a while (the cat shop with the shelves full) may find the flying bonus
    // crossing the board: a cat released over it drops nothing, so it is caught first.
    if (flyingBonus()) return false;
    const auto& slots = PlayerData::m_playerCatRacks;
    for (const auto& a : slots) {
        if (a->m_catId < 0 || !a->m_Opened || a->m_isGift) continue;
        for (const auto& b : slots) {
            if (b->ID() == a->ID() || !b->m_Opened || b->m_isGift || b->m_catId != a->m_catId) continue;
            const int before = a->m_catId;
            const bool topCat = before >= zorv::Global::m_catTypeNum - 1 || before >= BaseData::m_catDatas.count() - 1;
            // A pair of the highest cat is tried once; its message box closes at the next move.
            if (topCat && m_triedTopPair) continue;
            const int from = a->ID(), to = b->ID();
            drag(from, to);
            PlayerCatRack* src = PlayerData::getCatRackDataById(from);
            PlayerCatRack* dst = PlayerData::getCatRackDataById(to);
            if (src->m_catId == -1 && dst->m_catId == before + 1) {
                ++m_merges;
                m_longestMergeGap = std::max(m_longestMergeGap, m_gameSeconds - m_lastMergeAt);
                const auto hour = static_cast<std::size_t>(m_gameSeconds / 3600);
                if (m_mergesPerHour.size() <= hour) m_mergesPerHour.resize(hour + 1, 0);
                ++m_mergesPerHour[hour];
                m_lastMergeAt = m_gameSeconds;
                return true;
            }
            // The highest cat does not merge further: both stay.
            if (topCat) {
                m_triedTopPair = true;
                if (src->m_catId != before || dst->m_catId != before)
                    fail("dragging the highest cat " + std::to_string(before) + " onto its pair changed it");
                return true;
            }
            engine::GameObject* top = zorv::UI::UIManager::GetCurrViewObj();
            fail("dragging cat " + std::to_string(before) + " from slot " + std::to_string(from) + " onto slot " +
                 std::to_string(to) + " did not merge" + (top ? " (screen on top: " + top->name() + ")" : ""));
            return true;
        }
    }
    return false;
}

std::vector<engine::GameObject*> AutoPlayer::reachableBuyButtons(engine::GameObject& shop) {
    std::vector<engine::GameObject*> out;
    engine::GameObject* content = shop.findDeep("Content");
    engine::GameObject* view = shop.findDeep("scrollView");
    auto* viewRect = view ? view->getComponent<engine::RectTransform>() : nullptr;
    if (!content || !viewRect) return out;
    const auto box = viewRect->worldCorners();
    for (std::size_t i = 0; i < content->childCount(); ++i) {
        engine::GameObject* cell = content->child(i);
        engine::GameObject* buy = cell && cell->activeInHierarchy() ? cell->find("buyBtn") : nullptr;
        auto* button = buy ? buy->getComponent<engine::Button>() : nullptr;
        auto* rect = buy ? buy->getComponent<engine::RectTransform>() : nullptr;
        if (!button || !rect || !buy->activeInHierarchy() || !button->interactable()) continue;
        // Rows scrolled out of the list's window cannot be tapped.
        const auto c = rect->worldCorners();
        const float y = (c[0].y + c[2].y) / 2;
        if (y < box[0].y || y > box[2].y) continue;
        out.push_back(buy);
    }
    return out;
}

// Opens the cat shop by its button, taps the buy button of the lowest row
// on show that gold pays for (the dearest cat there), and closes the shop.
bool AutoPlayer::buyCat() {
    if (!PlayerData::hasEmptyCatRack()) return false;
    bool affordable = false;
    for (int id = std::max(0, PlayerData::CurOpenedCatId() - zorv::Global::ButCatIdMax()); id >= 0 && !affordable; --id) {
        const double price = PlayerData::getBuyPrice(id);
        affordable = price > 0 && price <= PlayerData::Gold();
    }
    if (!affordable) return false;
    engine::GameObject* ui = engine::GameObject::findGlobal("GameUI(Clone)");
    engine::GameObject* bottom = ui ? ui->findDeep("bottom") : nullptr;
    engine::GameObject* shopButton = bottom ? bottom->find("btn_shop") : nullptr;
    if (!shopButton || !shopButton->activeInHierarchy()) return false;
    m_lastShopVisit = m_gameSeconds;
    tapWidget(shopButton);
    engine::GameObject* shop = nullptr;
    // The dialog moves in; its buttons take taps once it has arrived.
    const bool open = waitFor([&] { return (shop = engine::GameObject::findGlobal("catShopView(Clone)")) != nullptr; }, 2);
    if (!open) {
        fail("the cat shop's button opened no shop");
        return false;
    }
    frames(2);
    const std::size_t emptyBefore = PlayerData::getEmptyCatRackNum();
    const std::vector<engine::GameObject*> buttons = reachableBuyButtons(*shop);
    if (!buttons.empty()) {
        tapWidget(buttons.back());
        frames(2);
        if (static_cast<std::size_t>(PlayerData::getEmptyCatRackNum()) < emptyBefore) ++m_catsBought;
    }
    // A notice the buy raised (a level up, the full board) closes first, then the shop by its close button.
    const auto shopOpen = [] { return engine::GameObject::findGlobal("catShopView(Clone)") != nullptr; };
    for (int i = 0; i < 6 && shopOpen(); ++i) {
        shop = engine::GameObject::findGlobal("catShopView(Clone)");
        engine::GameObject* tip = shop->findDeep("noRackTip");
        engine::GameObject* root = shop->findDeep("root");
        if (testsupport::topViewType() != zorv::ui_view_CatShopView) {
            // The notice on top closes by its own button, as a player closes it.
            std::set<const engine::GameObject*> none;
            engine::GameObject* top = zorv::UI::UIManager::GetCurrViewObj();
            if (engine::GameObject* b = top ? dialogButton(*top, none) : nullptr) {
                tapWidget(b);
                ++m_screensClosed;
            }
        } else if (tip && tip->activeInHierarchy()) {
            tapWidget(tip->findDeep("closeBtn"));
        } else if (engine::GameObject* close = root ? root->find("closeBtn") : nullptr) {
            tapWidget(close);
        }
        waitFor([&] { return !shopOpen(); }, 0.5);
    }
    if (shopOpen()) {
        engine::GameObject* top = zorv::UI::UIManager::GetCurrViewObj();
        fail("the cat shop does not close by its close button (screen on top: " + (top ? top->name() : std::string("none")) +
             ")");
    }
    return !buttons.empty();
}

engine::GameObject* AutoPlayer::videoCloseButton() {
    engine::GameObject* o = engine::GameObject::findGlobal("StandInVideo(Clone)");
    engine::GameObject* close = o ? o->find("Panel/closeBtn") : nullptr;
    return close && close->activeInHierarchy() ? close : nullptr;
}

// A video that plays shows its close button when it has run; the player
// waits for it and taps it, as the reward comes with the close.
void AutoPlayer::watchVideo() {
    if (waitFor([&] { return !m_ads->isShowingVideo() || videoCloseButton(); }, 10) && videoCloseButton())
        tapWidget(videoCloseButton());
}

// A dialog's buttons may be greyed a moment (the reward popup's line showing
// itself): a player waits for one to light, up to two seconds.
engine::GameObject* AutoPlayer::litDialogButton(engine::GameObject& dialog, const std::set<const engine::GameObject*>& skip) {
    engine::GameObject* button = dialogButton(dialog, skip);
    if (button) return button;
    waitFor([&] {
        if (zorv::UI::UIManager::GetCurrViewObj() != &dialog) return true; // it went: the caller looks again
        return (button = dialogButton(dialog, skip)) != nullptr;
    }, 2);
    return button;
}

// A screen over the board (a level-up notice, a new cat) takes the pointer:
// close it by the button a player would press. The main screens stay.
bool AutoPlayer::closeScreens() {
    // A button that did nothing three times (the dialog was still moving in, say) gives way to the next.
    std::map<const engine::GameObject*, int> taps;
    std::set<const engine::GameObject*> spent;
    for (int i = 0; i < 12; ++i) {
        if (m_ads->isShowingVideo()) { // a button pressed before played a video
            watchVideo();
            frames(2);
            continue;
        }
        engine::GameObject* top = zorv::UI::UIManager::GetCurrViewObj();
        if (!top || top->name() == "GameUI(Clone)" || top->name() == "MainView(Clone)") return true;
        engine::GameObject* button = litDialogButton(*top, spent);
        if (!button) break;
        if (++taps[button] >= 3) spent.insert(button);
        tapWidget(button);
        ++m_screensClosed;
        frames(2); // the exit animation
    }
    engine::GameObject* top = zorv::UI::UIManager::GetCurrViewObj();
    fail("the screen " + (top ? top->name() : std::string("?")) + " does not close by its buttons");
    return false;
}

RewardBoxView* AutoPlayer::giftDialog() {
    engine::GameObject* o = engine::GameObject::findGlobal("RewardBoxView(Clone)");
    return o ? o->getComponent<RewardBoxView>() : nullptr;
}

void AutoPlayer::tapWidget(engine::GameObject* widget) {
    if (!widget || !widget->getComponent<engine::RectTransform>()) {
        fail("no widget to tap");
        return;
    }
    m_hands.tap(*widget);
}

bool AutoPlayer::waitFor(const std::function<bool()>& pred, double seconds) {
    return m_hands.waitFor(pred, static_cast<int>(std::ceil(seconds / m_step - 1e-6)));
}

bool AutoPlayer::closeAboveGift() {
    for (int i = 0; i < 8; ++i) {
        const int top = testsupport::topViewType();
        if (top == zorv::ui_view_dialog_rewardBox) return true;
        if (top < 0) break;
        // Closed by its own button, as a player closes it.
        engine::GameObject* screen = zorv::UI::UIManager::GetCurrViewObj();
        engine::GameObject* button = screen ? litDialogButton(*screen, {}) : nullptr;
        if (!button) break;
        tapWidget(button);
        ++m_screensClosed;
        frames(2);
    }
    fail("the screens over the gift dialog do not close, or the dialog is gone");
    return false;
}

void AutoPlayer::tryUpgrade(RewardBoxView& dialog, int slotId) {
    // In turn: a watched video, a failed one, none available.
    const int turn = m_upgradesTried++ % 3;
    m_ads->setAvailable(turn != 2);
    m_ads->m_outcome = turn == 0 ? SimulatedAdService::Outcome::RewardedThenClosed : SimulatedAdService::Outcome::ShowFailed;
    const int before = PlayerData::getCatRackDataById(slotId)->m_catId;
    tapWidget(dialog.m_upgradeBtn.get());
    watchVideo();
    const bool settled = waitFor([this] { return !m_ads->isShowingVideo() && !zorv::AdsScript::mVideoCallback; }, 10);
    frames(2);
    m_ads->setAvailable(true);
    const std::string at = "the upgrade of the gift in slot " + std::to_string(slotId);
    if (!settled) {
        fail(at + ": the advert never reported back");
        return;
    }
    const int now = PlayerData::getCatRackDataById(slotId)->m_catId;
    if (turn == 0) {
        if (now == before + 1) {
            ++m_upgradesWon;
        } else {
            fail(at + ": a watched video gave cat " + std::to_string(now) + " for " + std::to_string(before));
        }
        return;
    }
    // A failed video and one the service has none of both end in the message box.
    if (now != before) fail(at + (turn == 1 ? ": a failed video" : ": a request without a video") + " changed the cat");
    if (testsupport::topViewType() != zorv::ui_view_waringVoiew) fail(at + ": a video that did not play showed no message box");
}

bool AutoPlayer::openGift() {
    for (const auto& slot : PlayerData::m_playerCatRacks) {
        if (!slot->m_isGift || PlayerData::Level() < slot->m_unLocakLevel) continue;
        const int id = slot->ID();
        const std::string at = "the gift in slot " + std::to_string(id);
        const std::vector<CatData> window = RewardBoxView::levelWindow(PlayerDataBase::CurOpenedCatId());
        tap(screenOfSlot(id));
        if (!giftDialog()) {
            fail("a tap on " + at + " opened no dialog");
            return true;
        }
        const bool buttons = waitFor(
            [] {
                RewardBoxView* d = giftDialog();
                // Shown and no longer greyed: the cat is out.
                return !d || (d->m_backBtn && d->m_backBtn->activeInHierarchy() &&
                              d->m_backBtn->getComponent<engine::Button>()->interactable());
            },
            10);
        if (!buttons || !giftDialog()) {
            fail("the dialog of " + at + (buttons ? " closed by itself" : " shows no buttons"));
            return true;
        }
        const PlayerCatRack* s = PlayerData::getCatRackDataById(id);
        if (s->m_isGift || !s->m_Opened || window.empty() || s->m_catId < window.front().m_id ||
            s->m_catId > window.back().m_id)
            fail(at + " gave cat " + std::to_string(s->m_catId) + " outside its window");
        ++m_giftsOpened;
        if (!closeAboveGift()) return true;
        if (m_giftsOpened % 3 == 0) {
            tryUpgrade(*giftDialog(), id);
            if (!closeAboveGift()) return true;
        }
        tapWidget(giftDialog()->m_backBtn.get());
        if (!waitFor([] { return giftDialog() == nullptr; }, 3)) fail("the dialog of " + at + " does not close");
        return true;
    }
    return false;
}

// The flying bonus crosses the board and takes the taps under it: a player
// catches it and takes the free reward (or closes the dialog).
engine::GameObject* AutoPlayer::flyingBonus() {
    engine::GameObject* o = engine::GameObject::findGlobal("btn_flyFish(Clone)");
    const flyFish* fish = o ? o->getComponent<flyFish>() : nullptr;
    return fish && fish->m_isShow && o->activeInHierarchy() ? o : nullptr;
}

bool AutoPlayer::catchFish() {
    engine::GameObject* o = flyingBonus();
    if (!o) return false;
    tapWidget(o);
    frames(2);
    engine::GameObject* dialog = engine::GameObject::findGlobal("FlyCatView(Clone)");
    engine::GameObject* free = dialog ? dialog->findDeep("btn_get") : nullptr;
    if (free && free->activeInHierarchy()) tapWidget(free);
    frames(2);
    ++m_fishCaught;
    return true;
}

bool AutoPlayer::move() {
    // A busy board always has a cage or a pair: a look into the shop comes every game minute anyway.
    const bool shopDue = m_gameSeconds - m_lastShopVisit >= 60;
    return closeScreens() && (catchFish() || openGift() || openCage() || (shopDue && buyCat()) || mergePair() || buyCat());
}

void AutoPlayer::play(double seconds) {
    const double end = m_gameSeconds + seconds;
    while (m_gameSeconds < end && m_failure.empty()) {
        if (!board()) {
            fail("the board is gone");
            return;
        }
        if (!move()) frames(4);
    }
}

bool AutoPlayer::visitRooms(double seconds) {
    // The mode button works once its tutorial step runs or is done.
    using zorv::Common::step_switchPage;
    if (!PlayerData::isTeachCompleted(step_switchPage) && zorv::Global::m_curTech != step_switchPage) return true;
    engine::GameObject* screen = engine::GameObject::findGlobal("GameUI(Clone)");
    GameUI* ui = screen ? screen->getComponent<GameUI>() : nullptr;
    GameManager* game = GameManager::s_Instance();
    if (!ui || !game) {
        fail("no main screen or game manager to switch modes from");
        return false;
    }
    // A dialog the last move opened (the flying bonus's, say) covers the mode button: a player closes it first.
    if (!closeScreens()) return false;
    const double love = PlayerData::Love();
    engine::GameObject* modeButton = screen->findDeep("btn_changegame");
    if (!modeButton || !modeButton->activeInHierarchy()) {
        fail("the main screen shows no mode button");
        return false;
    }
    tapWidget(modeButton);
    frames(2);
    if (zorv::Global::m_currentGame != zorv::Game_Mode_Decoration || !game->DecorationManager()) {
        fail("the switch to the decoration mode did not happen");
        return false;
    }
    const double end = m_gameSeconds + seconds;
    while (m_gameSeconds < end && m_failure.empty()) frames(4);
    if (PlayerData::Love() < love)
        fail("love went down in the rooms: " + std::to_string(love) + " -> " + std::to_string(PlayerData::Love()));
    engine::GameObject* rooms = engine::GameObject::findGlobal("DecorationMainView(Clone)");
    engine::GameObject* back = rooms ? rooms->findDeep("btn_changeFunc") : nullptr;
    if (!back) {
        fail("the rooms have no way back to the board");
        return false;
    }
    tapWidget(back);
    frames(4); // the main screen takes touches again once its entrance has played
    if (zorv::Global::m_currentGame != zorv::Game_Mode_Compound || !board()) {
        fail("the board did not come back from the decoration mode");
        return false;
    }
    ++m_roomVisits;
    return m_failure.empty();
}

void AutoPlayer::pauseApp(double away) {
    engine::Engine::appPause(true);
    frames(1);
    m_clock.advance(away);
    engine::Engine::appPause(false);
    frames(2);
}

bool AutoPlayer::restart(double away) {
    // The save of the last pause in this session, kept to be checked with the new one.
    const std::string earlier = SaveStore::savePath() + ".soak";
    std::error_code ec;
    std::filesystem::copy_file(SaveStore::savePath(), earlier, std::filesystem::copy_options::overwrite_existing, ec);
    const bool hadEarlier = !ec;
    engine::Engine::appPause(true);
    // The pause saved the state of this moment: compare the reload with it.
    // (The frame after it still runs here, where a device would be asleep.)
    struct Content {
        int cat;
        bool opened, gift;
        bool operator==(const Content&) const = default;
    };
    std::vector<Content> before;
    for (const auto& slot : PlayerData::m_playerCatRacks) before.push_back({slot->m_catId, slot->m_Opened, slot->m_isGift});
    const int highest = PlayerDataBase::CurOpenedCatId();
    const int level = PlayerData::Level();
    const double gold = PlayerData::Gold();
    const bool saved = PlayerData::isTeachCompleted(zorv::Common::step_catCompound);
    frames(1);
    if (saved && hadEarlier && !checkSavedFile(earlier)) return false;
    if (saved && !checkSavedFile(SaveStore::savePath())) return false;
    m_clock.advance(away);
    engine::Engine::reset();
    DateRequest::reset();
    PlayerData::clearPlayerCatRack();
    ++m_restarts;
    if (!boot()) return false;
    if (!saved) return true;
    if (SaveStore::lastLoad().source != SaveStore::LoadSource::SaveFile)
        fail("the restart did not load the save file: " + SaveStore::lastLoad().message);
    const auto& slots = PlayerData::m_playerCatRacks;
    if (slots.size() != before.size()) fail("the restart changed the number of slots");
    for (std::size_t i = 0; i < std::min(slots.size(), before.size()); ++i) {
        const Content now{slots[i]->m_catId, slots[i]->m_Opened, slots[i]->m_isGift};
        // The time away may only have dropped cages or gifts into empty slots.
        const bool wasEmpty = before[i].cat < 0 && !before[i].gift;
        if (wasEmpty ? (now.cat >= 0 && now.opened) : !(now == before[i]))
            fail("the restart changed slot " + std::to_string(i) + ": cat " + std::to_string(before[i].cat) +
                 " -> " + std::to_string(now.cat));
    }
    if (PlayerDataBase::CurOpenedCatId() != highest) fail("the restart lost the highest cat");
    if (PlayerData::Level() != level) fail("the restart changed the level");
    if (PlayerData::Gold() + 1e-6 < gold) fail("the restart lost gold");
    return m_failure.empty();
}
