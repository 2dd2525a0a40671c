#include "GuidePlayer.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>

#include "app/headless_clock.h"
#include "app/options.h"
#include "app/script_player.h"
#include "app/startup.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "decoration/DecorationManager.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/input/input.h"
#include "engine/random.h"
#include "engine/sdl/font_measurer.h"
#include "engine/sdl/render_target.h"
#include "engine/sdl/rgba_image.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/ui/selectable.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/platform/AdsScript.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "framework/widgets/GuideHighlightMask.h"
#include "framework/widgets/GuidView.h"
#include "game/board/CatProductLogic.h"
#include "game/board/ICatCompoundManager.h"
#include "game/flow/DateRequest.h"
#include "game/flow/GameManager.h"
#include "game/flyfish/flyFish.h"
#include "game/hud/FreeFallingGold.h"
#include "tests/support/Screens.h"

namespace {

namespace fs = std::filesystem;
using testsupport::activeButton;
using testsupport::Gestures;
using testsupport::topView;
using testsupport::topViewType;
using zorv::UI::GuidView;

constexpr float kFrame = 1.0f / 60;
constexpr double kStuckSeconds = 60; // a game minute without progress

// A dialog's buttons a player presses to take what it gives and go on, most
// wanted first: open (the capsule that came out of the machine), take,
// confirm, then close.
const char* const kDialogButtons[] = {"img_ball", "getRewardBtn", "btn_get",  "sureBtn",  "btn_ok", "sure",
                                      "closeBtn", "btn_close",    "btn_back", "btn_exit", "Button"};
// Taps on one button of a dialog that change nothing before the player tries another.
constexpr int kTriesPerButton = 3;

bool isStory(int type) { return type == zorv::ui_view_CinemaView || type == zorv::ui_view_InsetView; }

bool isMainScreen(int type) {
    return type == zorv::ui_view_GameUI || type == zorv::ui_view_main || type == zorv::ui_view_decorationMain ||
           type == zorv::ui_view_travel;
}

CatProductLogic* board() {
    ICatCompoundManager* m = ICatCompoundManager::Instance();
    return m ? m->catProductLogic() : nullptr;
}

std::string stepName(int step) { return step < 0 ? "none" : std::to_string(step); }

} // namespace

engine::GameObject* dialogButton(engine::GameObject& dialog, const std::set<const engine::GameObject*>& skip) {
    for (const char* name : kDialogButtons)
        if (engine::GameObject* b = activeButton(dialog, name); b && !skip.contains(b)) return b;
    return nullptr;
}

PlayerTiming timingForSeed(unsigned seed) {
    engine::Random::seed(seed * 7919u + 13u);
    PlayerTiming t;
    t.seed = seed;
    t.lookFrames = engine::Random::range(1, 40);
    t.tapAtOnce = seed % 3 == 1;
    t.quickClose = seed % 4 == 2 || seed % 5 == 0;
    t.twoDrags = seed % 3 == 2;
    if (seed % 2 == 0) t.restartAt = engine::Random::range(20.0f, 400.0f);
    t.chinese = seed % 2 == 1;
    return t;
}

GuidePlayer::GuidePlayer(fs::path dataDir, PlayerTiming timing, fs::path shotDir)
    : m_dataDir(std::move(dataDir)), m_shotDir(std::move(shotDir)), m_timing(timing),
      m_hands([this](int n) { frames(n); }, Gestures::Pointer::Finger) {
    // A new player's game starts as a new process does, whatever an earlier game in this one left.
    freshProcess();
    // The device's clock from a fixed morning, so every run of a seed meets the same times.
    m_clock = std::make_unique<app::HeadlessClock>(engine::DateTime::fromCivil(2026, 3, 2, 9, 0, 0), kFrame);
    m_target = std::make_unique<engine::MemoryTarget>(
        engine::Application::kDesignWidth, engine::Application::kDesignHeight, engine::MemoryTarget::kBandRows);
    m_renderer = std::make_unique<engine::SceneRenderer>(*m_target, engine::installDefaultFontMeasurer());
    engine::Application::setSystemLanguage(timing.chinese ? engine::SystemLanguage::ChineseSimplified
                                                           : engine::SystemLanguage::English);
}

GuidePlayer::~GuidePlayer() {
    engine::Input::reset();
    app::finishRun();
    m_renderer.reset();
    engine::installFontMeasurer(nullptr);
    engine::Application::setSystemLanguage(engine::SystemLanguage::English);
}

double GuidePlayer::gameSeconds() const { return static_cast<double>(m_frames) * kFrame; }

int GuidePlayer::stepsDone() const {
    return std::popcount(static_cast<std::uint32_t>(PlayerData::m_teachStepVal) & ((1u << zorv::Common::step_max) - 1));
}

bool GuidePlayer::tutorialDone() {
    for (int s = 0; s < zorv::Common::step_max; ++s)
        if (!PlayerData::isTeachCompleted(static_cast<zorv::Common::teach_Idx>(s))) return false;
    return true;
}

void GuidePlayer::frames(int n) {
    for (int i = 0; i < n; ++i) {
        m_clock->beginFrame();
        engine::Engine::tick(kFrame);
        ++m_frames;
        const auto bits = static_cast<std::uint32_t>(PlayerData::m_teachStepVal);
        for (int s = 0; s < zorv::Common::step_max; ++s)
            if ((bits & (1u << s)) && !(m_stepsSeen & (1u << s))) m_stepOrder.push_back(s);
        m_stepsSeen = bits;
        if (m_watcher) m_watcher();
    }
}

void GuidePlayer::boot() {
    app::Options options;
    options.headless = true;
    options.dataDir = m_dataDir.string();
    app::prepareEngine(options);
    if (!app::loadFirstScene(options)) {
        m_failure = "the title scene did not load";
        return;
    }
}

bool GuidePlayer::start() {
    boot();
    if (!m_failure.empty()) return false;
    // The title: a tap anywhere once it shows.
    frames(m_timing.tapAtOnce ? 1 : 30);
    for (int i = 0; i < 20 && !board(); ++i) {
        tap(app::designToScreen({360, 640}));
        frames(10);
    }
    if (!board()) {
        stuck("no board after tapping the title");
        return false;
    }
    return true;
}

engine::DateTime GuidePlayer::clockNow() const { return m_clock->now(); }

void GuidePlayer::freshProcess() {
    DateRequest::reset();
    // No advert plays into a new process (the app may have been closed during a video).
    zorv::AdsScript::reset();
    zorv::AdsScript::setService(nullptr);
    PlayerData::clearPlayerCatRack();
    zorv::Global::m_initRes = false;
    zorv::Global::m_curTech = zorv::Common::step_none;
    zorv::Global::needClear = false;
    zorv::Global::m_currentGame = zorv::Game_Mode_none;
    // What a process keeps between scenes but never saves starts again too: a
    // run would otherwise inherit the last one's cage under way and flags.
    ICatCompoundManager::m_lastTimeCounterTime = 0;
    zorv::Global::clickCage = false;
    zorv::Global::buyCat = false;
    zorv::Global::isWatchAdReset = false;
    zorv::Global::catShopSliderVal = -1;
    zorv::Global::m_doubleProductTime = 0;
    FreeFallingGold::m_isFalling = false;
    FreeFallingGold::m_curDelta = 0;
    FreeFallingGold::m_timeing = 0;
    DecorationManager::m_offlineLove = -1;
    DecorationManager::m_offlineTravelTime = 0;
}

bool GuidePlayer::restart(double awaySeconds) {
    // The phone closes the app (it pauses and saves), later a new process starts it from its folder.
    engine::Input::reset();
    app::finishRun();
    if (m_closedListener) m_closedListener();
    freshProcess();
    if (awaySeconds > 0) {
        // One device clock at a time: the old one lets go of the clock before the later one takes it.
        const engine::DateTime back = m_clock->now().addSeconds(awaySeconds);
        m_clock.reset();
        m_clock = std::make_unique<app::HeadlessClock>(back, kFrame);
    }
    m_guideSeen = nullptr;
    m_viewSeen = nullptr;
    m_travelLeft = 0;
    ++m_restarts;
    frames(0);
    return start();
}

// What is drawn -------------------------------------------------------------

GuidView* GuidePlayer::visibleGuide() {
    // The guide of the screen on top, else any guide drawn over the main screen.
    engine::GameObject* top = topView();
    GuidView* last = nullptr;
    for (const auto& root : engine::Engine::roots()) {
        if (!root->alive() || !root->activeInHierarchy()) continue;
        for (GuidView* g : root->getComponentsInChildren<GuidView>(false)) {
            // A guide shows when its mask and its arrow do (one whose target went away draws neither).
            const auto* mask = g->mMaskPanel.get();
            const engine::GameObject* arrow = g->mArrow.get();
            if (g->gameObject().destroyQueued() || !mask || !mask->enabled() || !arrow || !arrow->activeInHierarchy())
                continue;
            if (top && g->gameObject().isChildOf(top)) return g;
            last = g;
        }
    }
    return isMainScreen(topViewType()) ? last : nullptr;
}

engine::GameObject* GuidePlayer::videoClose() {
    engine::GameObject* panel = engine::GameObject::findGlobal("StandInVideo(Clone)");
    engine::GameObject* close = panel ? panel->find("Panel/closeBtn") : nullptr;
    return close && close->activeInHierarchy() ? close : nullptr;
}

bool GuidePlayer::guideSettled(const GuidView& guide) {
    const auto* mask = guide.mMaskPanel.get();
    return !guide.mUpdateclip && !(mask && mask->disTouch);
}

engine::Vec2 GuidePlayer::holeCentre(const GuidView& guide) {
    const engine::RectTransform* clip = guide.mClip.get();
    return clip ? Gestures::pointOf(clip->gameObject()) : engine::Vec2{-1, -1};
}

engine::Vec2 GuidePlayer::slotPoint(int idx) { return Gestures::slotPoint(idx); }

bool GuidePlayer::onScreen(engine::Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine::Application::screenWidth()) &&
           p.y < static_cast<float>(engine::Application::screenHeight());
}

std::string GuidePlayer::describe() const {
    std::string guide = "none";
    if (GuidView* g = visibleGuide()) {
        const engine::Vec2 c = holeCentre(*g);
        guide = (g->mTarget ? g->mTarget->pathFromRoot() : std::string("(no target)")) + " hole at (" +
                std::to_string(static_cast<int>(c.x)) + ", " + std::to_string(static_cast<int>(c.y)) + ")" +
                (guideSettled(*g) ? ", settled" : ", not settled");
    }
    const GameManager* game = GameManager::s_Instance();
    const std::string loop = !game ? "no game loop" : game->m_curState == zorv::GameState_pause ? "game loop paused" : "game loop running";
    return "running step " + stepName(zorv::Global::m_curTech) + ", " + std::to_string(stepsDone()) +
           " steps done, " + loop + ", screens:" + testsupport::screenStack() + ", guide: " + guide + ", scene '" +
           engine::Engine::sceneName() + "'";
}

// Touches -------------------------------------------------------------------

void GuidePlayer::tap(engine::Vec2 p) {
    ++m_taps;
    m_hands.tap(p);
}

void GuidePlayer::tapObject(const engine::GameObject& o) {
    const engine::Vec2 p = Gestures::pointOf(o);
    note("tap " + o.name(), p);
    tap(p);
}

void GuidePlayer::note(const std::string& what, engine::Vec2 at) {
    char line[160];
    std::snprintf(line, sizeof line, "%.1f s %s at (%d, %d)", gameSeconds(), what.c_str(), static_cast<int>(at.x),
                  static_cast<int>(at.y));
    m_lastMoves.emplace_back(line);
    if (m_moveListener) m_moveListener(what);
    if (m_lastMoves.size() > 8) m_lastMoves.pop_front();
    if (std::getenv("CATRACKS_PLAYTHROUGH_TRACE")) std::printf("seed %u: %s\n", m_timing.seed, line);
}

// Moves ---------------------------------------------------------------------

bool GuidePlayer::closeVideo() {
    // A video plays over everything; once its close button shows, a tap on it ends the video and pays.
    engine::GameObject* close = videoClose();
    if (!close || !testsupport::tapReaches(*close)) return false;
    ++m_videosClosed;
    tapObject(*close);
    frames(m_timing.lookFrames);
    return true;
}

bool GuidePlayer::tapStory() {
    if (!isStory(topViewType())) return false;
    // A story line goes on with a tap anywhere; the illustrated one has a skip button too.
    note("tap the story", app::designToScreen({360, 500}));
    tap(app::designToScreen({360, 500}));
    frames(m_timing.lookFrames);
    return true;
}

void GuidePlayer::shotOfGuide(const GuidView& guide) {
    if (m_shotDir.empty() && !m_onGuide) return;
    const std::string target = guide.mTarget ? guide.mTarget->name() : std::string("merge");
    const std::string key = stepName(zorv::Global::m_curTech) + "_" + target;
    if (!m_guidesShot.insert(key).second) return;
    char name[96];
    std::snprintf(name, sizeof name, "%02zu_step%s_%s", m_guidesShot.size(), stepName(zorv::Global::m_curTech).c_str(),
                  target.c_str());
    if (m_onGuide) m_onGuide(name);
    if (!m_shotDir.empty()) takeShot(std::string(name) + ".png");
}

bool GuidePlayer::mergeAsTheGuideShows(GuidView& guide) {
    // The merge hint: an arrow sliding from one cat to the one it goes onto.
    engine::GameObject* hand = guide.mArrow.get();
    if (!hand || !hand->activeInHierarchy()) return false;
    shotOfGuide(guide);
    const engine::Vec2 from = Gestures::pointOf(*hand);
    // The two cats the arrow joins: the nearest to it and the nearest equal one.
    std::vector<std::pair<float, int>> near;
    for (const auto& slot : PlayerData::m_playerCatRacks) {
        if (slot->m_catId < 0 || !slot->m_Opened || slot->m_isGift) continue;
        const engine::Vec2 p = slotPoint(slot->ID());
        near.emplace_back((p - from).length(), slot->ID());
    }
    if (near.size() < 2) return false;
    std::sort(near.begin(), near.end());
    int a = near[0].second, b = -1;
    for (std::size_t i = 1; i < near.size() && b < 0; ++i)
        if (PlayerData::getCatRackDataById(near[i].second)->m_catId == PlayerData::getCatRackDataById(a)->m_catId)
            b = near[i].second;
    if (b < 0) return false;
    note("drag the hinted cats " + std::to_string(a) + " -> " + std::to_string(b), slotPoint(a));
    if (m_timing.twoDrags) {
        // Both cats picked up at once, each dragged onto the other's place.
        m_hands.twoFingerDrag(slotPoint(a), slotPoint(b), slotPoint(b), slotPoint(a), 8);
    } else {
        m_hands.drag(slotPoint(a), slotPoint(b), {.moves = 8});
    }
    ++m_merges;
    frames(m_timing.lookFrames);
    return true;
}

bool GuidePlayer::followGuide(GuidView& guide) {
    const bool fresh = m_guideSeen != &guide;
    m_guideSeen = &guide;
    if (!guide.mTarget) return mergeAsTheGuideShows(guide);
    const engine::Vec2 hole = holeCentre(guide);
    if (!onScreen(hole)) return false;
    if (fresh && m_timing.tapAtOnce) {
        // A quick finger: the tap lands while the hole is still closing in.
        note("tap the new guide's hole on " + guide.mTarget->name(), hole);
        tap(hole);
        return true;
    }
    if (!guideSettled(guide)) return false;
    shotOfGuide(guide);
    note("tap the guide's hole on " + guide.mTarget->name(), hole);
    tap(hole);
    frames(m_timing.lookFrames);
    return true;
}

bool GuidePlayer::closeDialog() {
    engine::GameObject* top = topView();
    const int type = topViewType();
    if (!top || isMainScreen(type) || isStory(type)) return false;
    // A player reads a dialog before tapping it, and after following a guide
    // waits to see whether another comes, unless in a hurry.
    if (!m_timing.quickClose && m_frames - std::max(m_viewSeenAt, m_guideGoneAt) < 240) return false;
    std::set<const engine::GameObject*> spent;
    for (const auto& [button, tried] : m_buttonTries)
        if (tried.first >= kTriesPerButton) spent.insert(button);
    // Only what a tap reaches: a button under a mask (a guide coming, a prize
    // opening) takes no tap and spends no try.
    engine::GameObject* b = nullptr;
    while ((b = dialogButton(*top, spent)) && !testsupport::tapReaches(*b)) spent.insert(b);
    if (!b) return false;
    // Quick taps while the dialog still moves in may go nowhere: a try counts a second after the last.
    auto& [tries, countedAt] = m_buttonTries[b];
    if (m_frames - countedAt >= 60) {
        ++tries;
        countedAt = m_frames;
    }
    tapObject(*b);
    frames(m_timing.quickClose ? 1 : m_timing.lookFrames);
    m_viewSeenAt = m_frames; // and reads what the tap brought
    return true;
}

bool GuidePlayer::tapFish() {
    engine::GameObject* o = engine::GameObject::findGlobal("btn_flyFish(Clone)");
    flyFish* fish = o ? o->getComponent<flyFish>() : nullptr;
    if (!fish || !fish->m_isShow || !o->activeInHierarchy()) return false;
    const engine::Vec2 p = Gestures::pointOf(*o);
    if (!onScreen(p)) return false;
    note("tap the flying bonus", p);
    ++m_fishTaps;
    tap(p);
    frames(m_timing.lookFrames);
    return true;
}

bool GuidePlayer::openCage() {
    // Closed cages first, then gift boxes, in the rows the level has opened.
    for (const bool gifts : {false, true})
        for (const auto& slot : PlayerData::m_playerCatRacks) {
            const bool wanted = gifts ? slot->m_isGift : slot->m_catId >= 0 && !slot->m_Opened;
            if (!gifts && !wanted) m_cageTries.erase(slot->ID()); // opened (or empty): a new cage starts afresh
            if (!wanted || PlayerData::Level() < slot->m_unLocakLevel) continue;
            const engine::Vec2 p = slotPoint(slot->ID());
            // A cage that did not open under two taps (something drawn over it) waits while others are tried.
            auto& [tries, since] = m_cageTries[slot->ID()];
            if (tries >= 2 && gameSeconds() - since < 60) continue;
            if (tries >= 2) tries = 0;
            if (tries++ == 0) since = gameSeconds();
            if (!onScreen(p)) continue;
            note(std::string(gifts ? "tap the gift" : "tap the cage") + " in slot " + std::to_string(slot->ID()), p);
            tap(p);
            frames(m_timing.lookFrames);
            return true;
        }
    return false;
}

bool GuidePlayer::mergeAny() {
    const auto& slots = PlayerData::m_playerCatRacks;
    for (const auto& a : slots) {
        if (a->m_catId < 0 || !a->m_Opened || a->m_isGift) continue;
        for (const auto& b : slots) {
            if (b->ID() <= a->ID() || !b->m_Opened || b->m_isGift || b->m_catId != a->m_catId) continue;
            const engine::Vec2 pa = slotPoint(a->ID()), pb = slotPoint(b->ID());
            if (!onScreen(pa) || !onScreen(pb)) continue;
            note("drag cat " + std::to_string(a->m_catId) + " from slot " + std::to_string(a->ID()) + " to slot " +
                     std::to_string(b->ID()),
                 pa);
            m_hands.drag(pa, pb, {.moves = 6});
            ++m_merges;
            frames(m_timing.lookFrames);
            return true;
        }
    }
    return false;
}

bool GuidePlayer::tapCageButton() {
    // The cage button hurries the next cage along while a slot is free.
    if (!PlayerData::hasEmptyCatRack()) return false;
    engine::GameObject* ui = topView();
    engine::GameObject* button = ui ? activeButton(*ui, "btn_cage") : nullptr;
    if (!button) return false;
    tapObject(*button);
    return true;
}

bool GuidePlayer::playRooms() {
    if (topViewType() != zorv::ui_view_decorationMain) return false;
    engine::GameObject& screen = *topView();
    // The buy panel of a piece: buy it when the love is there (its button is live), else close it.
    if (engine::GameObject* panel = screen.findDeep("buyPanel"); panel && panel->activeInHierarchy()) {
        engine::GameObject* buy = activeButton(*panel, "btn_buy");
        engine::GameObject* close = activeButton(*panel, "btn_close");
        if (engine::GameObject* b = buy ? buy : close) {
            tapObject(*b);
            frames(m_timing.lookFrames + 30);
            return true;
        }
        return false;
    }
    // A piece on offer in the room, not tried in the last game minute.
    for (engine::Button* b : screen.getComponentsInChildren<engine::Button>(false)) {
        engine::GameObject& o = b->gameObject();
        if (o.name() != "btn_buy" || !b->interactable() || o.isChildOf(screen.findDeep("buyPanel"))) continue;
        const engine::Vec2 p = Gestures::pointOf(o);
        auto tried = m_piecesTried.find(&o);
        if (!onScreen(p) || (tried != m_piecesTried.end() && gameSeconds() - tried->second < 60)) continue;
        m_piecesTried[&o] = gameSeconds();
        tapObject(o);
        frames(m_timing.lookFrames + 30);
        return true;
    }
    // A look at the travellers now and then.
    if (gameSeconds() - std::max(m_roomsSince, m_travelLeft) > 20)
        if (engine::GameObject* travel = activeButton(screen, "btn_travel")) {
            m_travelEntered = gameSeconds();
            tapObject(*travel);
            frames(m_timing.lookFrames);
            return true;
        }
    // Nothing to buy: after a while in the rooms, back to the board by the mode button.
    if (!m_stayOnBoard && gameSeconds() - m_roomsSince < 90) return false;
    engine::GameObject* button = activeButton(screen, "btn_changeFunc");
    if (!button) return false;
    tapObject(*button);
    frames(m_timing.lookFrames);
    return true;
}

bool GuidePlayer::playTravel() {
    if (topViewType() != zorv::ui_view_travel) return false;
    engine::GameObject& screen = *topView();
    if (m_frames - m_viewSeenAt < 60) return false; // it moves in first
    auto shown = [&](const char* path) {
        engine::GameObject* o = screen.findDeep(path);
        return o && o->activeInHierarchy() ? o : nullptr;
    };
    auto press = [&](engine::GameObject* o) {
        if (!o) return false;
        auto* b = o->getComponent<engine::Button>();
        if (!b || !b->interactable() || !o->activeInHierarchy()) return false;
        tapObject(*o);
        frames(m_timing.lookFrames + 20);
        return true;
    };
    // The warning that the cat sits on a piece: send it anyway.
    if (engine::GameObject* tips = shown("tipsPanel")) return press(tips->findDeep("btn_yes"));
    // The cat list: the first cat free to go, else close it.
    if (engine::GameObject* list = shown("catListPanel")) {
        for (int i = 0; i < 9; ++i) {
            engine::GameObject* cell = list->findDeep("cell" + std::to_string(i));
            engine::GameObject* lock = cell ? cell->find("suo") : nullptr;
            engine::GameObject* away = cell ? cell->find("img_travel") : nullptr;
            if (!cell || (lock && lock->activeInHierarchy()) || (away && away->activeInHierarchy())) continue;
            if (press(cell)) return true;
        }
        return press(list->findDeep("btn_close"));
    }
    // A minute with the travellers is enough: back to the rooms.
    if (gameSeconds() - m_travelEntered > 60) return press(screen.find("Canvas/Panel/bg/btn_close"));
    // A box that is ready, the cat back from its journey, then a new journey.
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* box = shown(("box_item" + std::to_string(i)).c_str())) {
            engine::GameObject* open = box->findDeep("img_open");
            if (open && open->activeInHierarchy() && press(box->findDeep("img_icon"))) return true;
        }
    if (engine::GameObject* start = shown("startPanel")) {
        // The traveller's place: "+" to choose one, the cat itself when it is back.
        engine::GameObject* cat = start->findDeep("sp_cat");
        if (press(cat) || press(start->findDeep("img_icon")) || press(start->findDeep("btn_start")) ||
            press(start->findDeep("btn_choose")))
            return true;
    }
    return false;
}

bool GuidePlayer::visitRooms() {
    // A player left without a guide for a while looks around the house.
    if (m_stayOnBoard || topViewType() != zorv::ui_view_GameUI ||
        gameSeconds() - std::max(m_guideLastSeen, m_roomsLeft) < 45)
        return false;
    engine::GameObject* button = activeButton(*topView(), "btn_changegame");
    if (!button) return false;
    m_roomsLeft = gameSeconds(); // a refusal (the house still locked) is not asked again at once
    tapObject(*button);
    frames(m_timing.lookFrames);
    return true;
}

bool GuidePlayer::playBoard() {
    if (topViewType() != zorv::ui_view_GameUI || !board()) return false;
    return visitRooms() || tapFish() || openCage() || mergeAny() || tapCageButton();
}

bool GuidePlayer::move() {
    // In the rooms while their screen is up, travel and dialogs over it included.
    const bool inRooms = engine::GameObject::findGlobal("DecorationMainView(Clone)") != nullptr;
    if (inRooms && !m_wasInRooms) m_roomsSince = gameSeconds();
    if (!inRooms && m_wasInRooms) m_roomsLeft = gameSeconds();
    m_wasInRooms = inRooms;
    if (closeVideo()) return true;
    if (tapStory()) {
        // What the story leaves on top is looked at afresh, its buttons' tries too.
        m_viewSeenAt = m_frames;
        m_buttonTries.clear();
        return true;
    }
    if (GuidView* g = visibleGuide()) {
        m_guideLastSeen = gameSeconds();
        return followGuide(*g);
    }
    if (m_guideSeen) m_guideGoneAt = m_frames;
    m_guideSeen = nullptr;
    if (topView() != m_viewSeen) {
        if (m_viewSeen && m_viewSeenType == zorv::ui_view_travel) m_travelLeft = gameSeconds();
        if (topViewType() == zorv::ui_view_travel && m_viewSeenType == zorv::ui_view_decorationMain)
            m_travelEntered = gameSeconds();
        m_viewSeen = topView();
        m_viewSeenType = topViewType();
        if (m_viewSeenType == zorv::ui_view_dialog_flycat && ++m_fishDialogs == 1 && !m_shotDir.empty()) {
            frames(45); // it opens
            takeShot("flying_bonus.png");
        }
        m_viewSeenAt = m_frames;
        m_buttonTries.clear();
    }
    return closeDialog() || playBoard() || playRooms() || playTravel();
}

// Progress ------------------------------------------------------------------

std::string GuidePlayer::progressKey() const {
    std::string key = std::to_string(PlayerData::m_teachStepVal) + "|" + std::to_string(zorv::Global::m_curTech) + "|" +
                      engine::Engine::sceneName() + "|" + std::to_string(PlayerDataBase::CurOpenedCatId()) + "|" +
                      "|";
    if (zorv::UI::UIManager::instance)
        for (zorv::UI::BaseUI* v : zorv::UI::UIManager::instance->views()) key += std::to_string(v->m_uiType) + ",";
    // A story moves on line by line; a journey shows its time running.
    if (engine::GameObject* top = topView(); top && (isStory(topViewType()) || topViewType() == zorv::ui_view_travel))
        for (engine::Text* t : top->getComponentsInChildren<engine::Text>(false)) key += t->text();
    for (const auto& slot : PlayerData::m_playerCatRacks)
        key += slot->m_Opened ? 'o' : (slot->m_isGift ? 'g' : (slot->m_catId >= 0 ? 'c' : '.'));
    return key;
}

std::string GuidePlayer::takeShot(const std::string& name) {
    const fs::path dir = m_shotDir.empty() ? fs::temp_directory_path() / "catracks_playthrough" : m_shotDir;
    std::error_code ec;
    fs::create_directories(dir, ec);
    m_renderer->renderFrame();
    const engine::RgbaImage image = m_renderer->capture();
    const fs::path file = dir / ("seed" + std::to_string(m_timing.seed) + "_" + name);
    if (image.empty() || !engine::savePng(image, file.string())) return "(no screenshot)";
    m_shots.push_back(file.string());
    return file.string();
}

void GuidePlayer::stuck(const std::string& why) {
    if (!m_failure.empty()) return;
    const std::string shot = takeShot("stuck.png");
    m_failure = "seed " + std::to_string(m_timing.seed) + ": " + why + " after " +
                std::to_string(static_cast<int>(gameSeconds())) + " s of game time; " + describe() +
                "; screenshot " + shot + "; the last moves:";
    for (const std::string& m : m_lastMoves) m_failure += "\n  " + m;
}

bool GuidePlayer::playTutorial(double maxSeconds) {
    return playUntil([] { return tutorialDone(); }, "the tutorial did not end", maxSeconds);
}

bool GuidePlayer::catchFlyingBonus(double maxSeconds) {
    // The bonus flies over the board only, once its time has run there without a dialog open.
    m_stayOnBoard = true;
    const int before = m_fishDialogs;
    return playUntil([&] { return m_fishDialogs > before && topViewType() != zorv::ui_view_dialog_flycat; },
                     "no flying bonus was caught and taken", gameSeconds() + maxSeconds);
}

bool GuidePlayer::playUntil(const std::function<bool()>& done, const std::string& what, double maxSeconds) {
    std::string key = progressKey();
    double progressAt = gameSeconds();
    while (m_failure.empty() && !done()) {
        if (gameSeconds() > maxSeconds) {
            stuck(what + " by " + std::to_string(static_cast<int>(maxSeconds)) + " s");
            break;
        }
        if (!m_restarted && m_timing.restartAt >= 0 && gameSeconds() >= m_timing.restartAt) {
            m_restarted = true;
            if (!restart()) break;
        }
        if (!move()) frames(1);
        const std::string now = progressKey();
        if (now != key) {
            key = now;
            progressAt = gameSeconds();
        } else if (gameSeconds() - progressAt > kStuckSeconds) {
            stuck("nothing it may tap moved the game on for a game minute");
        }
    }
    return m_failure.empty() && done();
}
