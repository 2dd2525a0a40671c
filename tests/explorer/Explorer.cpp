#include "Explorer.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "data/player/SaveStore.h"
#include "decoration/DecorationMainView.h"
#include "decoration/TravelView.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/prefs.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "shop/CatShopView.h"
#include "shop/CubeShopView.h"
#include "shop/PoolDesView.h"
#include "shop/ShopView.h"
#include "story/ArchiveView.h"
#include "tests/support/Screens.h"

namespace {

namespace fs = std::filesystem;
using testsupport::topView;
using testsupport::topViewType;

constexpr double kStuckSeconds = 60;  // a game minute with nothing leading on
constexpr double kRetrySeconds = 1200; // a tap that showed nothing is tried again after this
constexpr double kMainScreenPause = 8; // between new things tried on a main screen, to play meanwhile
constexpr int kLookFrames = 45;        // after a tap, for what it opens to show
// The copy of a save's preference file is named as the save, with this in place of ".assets".
constexpr const char* kPrefsSuffix = ".prefs.txt";

bool isMainScreen(int type) {
    return type == zorv::ui_view_GameUI || type == zorv::ui_view_decorationMain || type == zorv::ui_view_travel;
}

bool isStory(int type) { return type == zorv::ui_view_CinemaView || type == zorv::ui_view_InsetView; }

// Buttons that leave a dialog: tried after the others of their screen.
bool isCloseButton(const std::string& name) {
    return name == "closeBtn" || name == "btn_close" || name == "btn_back" || name == "btn_exit" || name == "exitBtn";
}

bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

// The close button of a panel a screen opens over itself (not the screen's own, in its "bg").
bool closesPanel(const engine::GameObject& o) {
    return isCloseButton(o.name()) && o.parent() && o.parent()->name() != "bg";
}

// The screen a widget belongs to, or null for one outside every screen (the flying bonus, a video).
zorv::UI::BaseUI* screenOf(engine::GameObject* o) {
    for (; o; o = o->parent())
        if (auto* ui = o->getComponent<zorv::UI::BaseUI>()) return ui;
    return nullptr;
}

std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : " > ") + p;
    return out;
}

} // namespace

Explorer::Explorer(fs::path dataDir, ExploreOptions options) : m_options(std::move(options)) {
    PlayerTiming timing = timingForSeed(m_options.seed);
    // The play-through tries the hurried timings and the random restart; this player goes at an even pace.
    timing.tapAtOnce = timing.quickClose = timing.twoDrags = false;
    timing.restartAt = -1;
    m_player = std::make_unique<GuidePlayer>(std::move(dataDir), timing, m_options.shotDir);
    m_player->setWatcher([this] {
        if (++m_framesSinceLook < 10) return;
        m_framesSinceLook = 0;
        observe();
    });
    m_player->setClosedListener([this] { keepClosedApp(); });
    m_player->setMoveListener([this](const std::string& what) {
        const std::vector<int> views = testsupport::openViewTypes();
        // A move from a main screen with nothing over it starts a new trail.
        if (views.size() <= 1 || m_trail.empty()) {
            m_trail.clear();
            engine::GameObject* top = topView();
            m_trail.push_back(top ? top->name() : std::string("no screen"));
        }
        // The same move again and again counts once ("tap img_icon x9").
        std::string& last = m_trail.back();
        if (m_trail.size() > 1 && (last == what || last.starts_with(what + " x"))) {
            const int n = last == what ? 1 : std::atoi(last.c_str() + what.size() + 2);
            last = what + " x" + std::to_string(n + 1);
            return;
        }
        m_trail.push_back(what);
        if (m_trail.size() > 7) m_trail.erase(m_trail.begin() + 1);
    });
}

Explorer::~Explorer() = default;

void Explorer::reach(CoverageKind kind, const std::string& key) {
    m_coverage.reach(kind, key, m_player->gameSeconds(), join(m_trail));
}

void Explorer::observe() {
    if (!zorv::UI::UIManager::instance) return;
    for (zorv::UI::BaseUI* v : zorv::UI::UIManager::instance->views()) {
        reach(CoverageKind::Screen, "screen " + std::to_string(v->m_uiType));
        engine::GameObject& o = v->gameObject();
        if (auto* rooms = dynamic_cast<DecorationMainView*>(v)) {
            reach(CoverageKind::Room, "room " + std::to_string(static_cast<int>(rooms->m_curSelectType)));
            for (const char* panel : {"changeRoomPanel", "changeSkinTipsPanel", "changeSkinPanel", "catListPanel", "buyPanel"})
                if (shown(o.findDeep(panel))) reach(CoverageKind::Panel, std::string("panel ") + panel);
        } else if (auto* travel = dynamic_cast<TravelView*>(v)) {
            engine::GameObject* left = travel->leftPanel();
            if (left && !shown(left->findDeep("lockPanel")) && travel->m_curPlaceId >= 0)
                reach(CoverageKind::TravelPlace, "place " + std::to_string(travel->m_curPlaceId));
            if (shown(o.findDeep("catListPanel"))) reach(CoverageKind::Panel, "panel travel catListPanel");
            if (shown(o.findDeep("tipsPanel"))) reach(CoverageKind::Panel, "panel travel tipsPanel");
        } else if (auto* book = dynamic_cast<ArchiveView*>(v)) {
            const char* const tabs[] = {"cats", "accessories", "pictures"};
            for (int t = 0; t < 3; ++t)
                for (int p = 0; p < book->pageCount(static_cast<ArchiveView::Tab>(t)); ++p)
                    m_coverage.add(CoverageKind::HandbookPage, "handbook " + std::to_string(t) + "/" + std::to_string(p),
                                   std::string("handbook, ") + tabs[t] + ", page " + std::to_string(p + 1));
            const int tab = static_cast<int>(book->m_tab);
            reach(CoverageKind::HandbookTab, "handbook tab " + std::to_string(tab));
            reach(CoverageKind::HandbookPage, "handbook " + std::to_string(tab) + "/" + std::to_string(book->m_pageIdx));
            engine::GameObject* card = o.findDeep("catDes");
            if (card && card->childCount() > 0 && shown(card->child(0))) reach(CoverageKind::Panel, "panel handbook card");
        } else if (auto* shop = dynamic_cast<ShopView*>(v)) {
            if (shop->m_curSelect == ShopView::page_type::type_recharge) reach(CoverageKind::ShopPage, "shop packs");
            if (shop->m_curSelect == ShopView::page_type::type_prop) reach(CoverageKind::ShopPage, "shop boosters");
        } else if (dynamic_cast<catShopView*>(v)) {
            reach(CoverageKind::ShopPage, "cat shop");
        } else if (dynamic_cast<CubeShopView*>(v)) {
            reach(CoverageKind::ShopPage, "cube shop");
        } else if (auto* prizes = dynamic_cast<PoolDesView*>(v)) {
            if (prizes->m_curSelectType >= 0)
                reach(CoverageKind::PrizeList, "prizes " + std::to_string(prizes->m_curSelectType));
        } else if (v->m_uiType == zorv::ui_view_GameUI) {
            engine::GameObject* set = o.findDeep("btn_openset");
            engine::GameObject* menu = set ? set->find("img_bg") : nullptr;
            if (shown(menu) && menu->transform().localScale().x > 0.5f) reach(CoverageKind::Panel, "panel settings menu");
        }
    }
    if (shown(engine::GameObject::findGlobal("StandInVideo(Clone)"))) reach(CoverageKind::Panel, "panel video");
}

std::string Explorer::contextOf(int viewType) const {
    engine::GameObject* top = topView();
    auto* ui = top ? top->getComponent<zorv::UI::BaseUI>() : nullptr;
    if (!ui || ui->m_uiType != viewType) return {};
    if (auto* book = dynamic_cast<ArchiveView*>(ui))
        return "tab " + std::to_string(static_cast<int>(book->m_tab)) + " page " + std::to_string(book->m_pageIdx);
    if (auto* shop = dynamic_cast<ShopView*>(ui)) return "page " + std::to_string(static_cast<int>(shop->m_curSelect));
    if (auto* prizes = dynamic_cast<PoolDesView*>(ui)) return "pool " + std::to_string(prizes->m_curSelectType);
    if (auto* rooms = dynamic_cast<DecorationMainView*>(ui))
        return "room " + std::to_string(static_cast<int>(rooms->m_curSelectType));
    if (auto* travel = dynamic_cast<TravelView*>(ui)) return "place " + std::to_string(travel->m_curPlaceId);
    return {};
}

bool Explorer::explore(bool newOnly) {
    if (GuidePlayer::visibleGuide()) return false; // a guide leads: the new player follows it
    const int top = topViewType();
    if (isStory(top)) return false;
    const double now = m_player->gameSeconds();
    // A video plays over everything: its close button, once it shows, ends it.
    if (engine::GameObject* close = GuidePlayer::videoClose(); close && testsupport::tapReaches(*close)) {
        m_player->tapObject(*close);
        m_player->frames(kLookFrames);
        return true;
    }
    if (now < m_quietUntil) return false;
    engine::GameObject* topObject = topView();
    if (topObject != m_topSeen) {
        m_topSeen = topObject;
        m_topSince = now;
    }
    // A screen the new player has not left after a while (nothing it takes, its tries used up) is closed.
    const bool overstayed = now - m_topSince > (isMainScreen(top) ? 40 : 20);
    const std::vector<testsupport::Tappable> targets = testsupport::tappables();
    // A dialog takes every tap on the screen: one that reaches the screen below it
    // (the board, the main screen's buttons) acts behind the player's back.
    if (topObject && !isMainScreen(top))
        for (const testsupport::Tappable& t : targets)
            if (zorv::UI::BaseUI* below = screenOf(t.object); below && &below->gameObject() != topObject) {
                m_player->stuck("a tap reaches " + t.object->pathFromRoot() + " below the open " + topObject->name());
                return false;
            }
    // A main screen with a panel over it (one with a close button) is explored as a dialog is; else
    // the board and the rooms are played between new things tried.
    bool panelOpen = false;
    for (const testsupport::Tappable& t : targets)
        panelOpen |= closesPanel(*t.object) && topObject && t.object->isChildOf(topObject);
    const bool pausing = isMainScreen(top) && !panelOpen && now - m_lastExploreAt < kMainScreenPause;
    // A panel is left open a moment first: the new player takes what it offers (buys the piece).
    if (!panelOpen) m_panelSince = now;
    const bool panelDone = now - m_panelSince > 5;
    const std::string context = contextOf(top);
    engine::GameObject* best = nullptr;
    std::string bestKey;
    int bestRank = 99;
    double bestLastAt = 0;
    for (const testsupport::Tappable& t : targets) {
        zorv::UI::BaseUI* screen = screenOf(t.object);
        // The top screen's widgets, or those drawn outside every screen (the flying bonus).
        if (screen && &screen->gameObject() != topObject) continue;
        const std::string key = (screen ? std::to_string(screen->m_uiType) : std::string("-")) + "|" + context + "|" +
                                t.object->pathFromRoot();
        const auto tried = m_tried.find(key);
        // A tap that showed something new is followed up first (the next page, the next place).
        if (t.object->pathFromRoot() == m_followUp && tried == m_tried.end()) {
            best = t.object;
            bestKey = key;
            bestRank = -1;
            break;
        }
        const bool closing = isCloseButton(t.object->name());
        int rank = 99;
        // Closing a dialog itself is the new player's to do (it takes what the dialog gives first).
        if (closing && !closesPanel(*t.object) && !isMainScreen(top) && !overstayed)
            continue;
        if (closesPanel(*t.object) && !panelDone)
            continue;
        if (closing && !closesPanel(*t.object) && overstayed)
            rank = 5;
        else if (tried == m_tried.end())
            rank = closing ? 2 : 0;
        else if (tried->second.fruitful)
            rank = 1;
        else if (!closing && now - tried->second.lastAt > kRetrySeconds)
            rank = 3;
        else if (closesPanel(*t.object))
            rank = 4; // a panel done with: closed, for the screen below
        // Among tries again, the one tried longest ago (each room of the switcher in turn).
        const double lastAt = tried == m_tried.end() ? -1e9 : tried->second.lastAt;
        if (rank < bestRank || (rank == bestRank && lastAt < bestLastAt)) {
            bestRank = rank;
            best = t.object;
            bestKey = key;
            bestLastAt = lastAt;
        }
    }
    // Something never tried goes first; tries again wait while the board or the rooms are played.
    if (best && bestRank > 0 && (pausing || newOnly)) return false;
    if (!best) {
        m_quietUntil = now + 0.5; // nothing new: a look again in a moment
        return false;
    }
    m_lastExploreAt = now;
    Tried& tried = m_tried[bestKey];
    const int before = m_coverage.reached();
    ++tried.taps;
    tried.lastAt = now;
    if (tried.taps == 1) ++m_explorations;
    if (std::getenv("CATRACKS_EXPLORE_TRACE")) std::printf("explore rank %d %s\n", bestRank, bestKey.c_str());
    // The tap may close the screen that held it: only a handle is looked at after the frames.
    const engine::Handle<engine::GameObject> tapped(best);
    m_player->tapObject(*best);
    m_player->frames(kLookFrames);
    observe();
    tried.fruitful = m_coverage.reached() > before;
    engine::GameObject* still = tapped.get();
    m_followUp = tried.fruitful && still ? still->pathFromRoot() : std::string();
    return true;
}

std::string Explorer::stuckKey() const {
    std::string key = std::to_string(m_coverage.reached()) + "|";
    if (zorv::UI::UIManager::instance)
        for (zorv::UI::BaseUI* v : zorv::UI::UIManager::instance->views()) {
            char id[48];
            std::snprintf(id, sizeof id, "%d@%p,", v->m_uiType, static_cast<const void*>(v));
            key += id;
        }
    const int top = topViewType();
    if (isMainScreen(top) || isStory(top) || top < 0) return key + m_player->progressKey();
    // On a dialog: its panels, shown or hidden (the board below plays on and counts for nothing).
    if (engine::GameObject* o = topView())
        if (engine::GameObject* bg = o->find("Canvas/Panel/bg"))
            for (std::size_t i = 0; i < bg->childCount(); ++i) key += shown(bg->child(i)) ? '1' : '0';
    return key;
}

void Explorer::checkStuck() {
    const std::string key = stuckKey();
    const double now = m_player->gameSeconds();
    if (key != m_stuckKey) {
        m_stuckKey = key;
        m_stuckSince = now;
        return;
    }
    if (now - m_stuckSince <= kStuckSeconds) return;
    std::string reach;
    for (const testsupport::Tappable& t : testsupport::tappables()) reach += " " + t.object->name();
    m_player->stuck("nothing a tap reaches led on for a game minute (a tap reaches:" +
                    (reach.empty() ? std::string(" nothing") : reach) + ")");
}

void Explorer::restart(double awaySeconds) {
    ++m_restarts;
    m_trail = {"the app closed, opened " + std::to_string(static_cast<int>(awaySeconds / 3600)) + " h later"};
    m_player->restart(awaySeconds);
}

void Explorer::keepClosedApp() {
    if (m_options.saveDir.empty()) return;
    // The save and the preferences the closed app left, as a player's phone keeps them.
    std::error_code ec;
    fs::create_directories(m_options.saveDir, ec);
    char name[64];
    std::snprintf(name, sizeof name, "seed%u_%04dmin", m_options.seed, static_cast<int>(m_player->gameSeconds() / 60));
    const fs::path copy = m_options.saveDir / (std::string(name) + ".assets");
    if (!fs::copy_file(SaveStore::savePath(), copy, fs::copy_options::overwrite_existing, ec)) return;
    m_saves.push_back(copy.string());
    // A game that never wrote its preferences leaves none: nor does its copy.
    const fs::path prefs = engine::Prefs::filePath(), prefsCopy = m_options.saveDir / (std::string(name) + kPrefsSuffix);
    if (fs::exists(prefs, ec))
        fs::copy_file(prefs, prefsCopy, fs::copy_options::overwrite_existing, ec);
    else
        fs::remove(prefsCopy, ec);
}

bool Explorer::run() {
    if (!m_player->start()) return false;
    // The tutorial as the new player plays it, with a look at what else the main screen offers
    // whenever no guide has shown for a while (a locked feature tells when it opens).
    double guideAt = 0;
    while (m_player->failure().empty() && !GuidePlayer::tutorialDone()) {
        const double now = m_player->gameSeconds();
        if (now > 3600) m_player->stuck("the tutorial did not end by 3600 s");
        if (GuidePlayer::visibleGuide()) guideAt = now;
        const bool look = now - guideAt > 20 && topViewType() == zorv::ui_view_GameUI;
        if (!(look && explore(true)) && !m_player->move()) m_player->frames(1);
        checkStuck();
    }
    if (!m_player->failure().empty()) return false;
    m_tutorialSeconds = m_player->gameSeconds();
    // Back in the evening, the next morning, after lunch: off-line earnings, journeys and new days.
    const double aways[] = {10 * 3600.0, 2 * 3600.0, 5 * 3600.0};
    const double end = m_tutorialSeconds + m_options.gameHours * 3600;
    double sessionEnd = m_tutorialSeconds + m_options.sessionMinutes * 60;
    m_stuckSince = m_player->gameSeconds();
    while (m_player->failure().empty() && m_player->gameSeconds() < end) {
        if (m_player->gameSeconds() >= sessionEnd) {
            restart(aways[m_restarts % std::size(aways)]);
            if (!m_player->failure().empty()) break;
            sessionEnd = m_player->gameSeconds() + m_options.sessionMinutes * 60;
            m_stuckKey.clear();
        }
        if (!explore() && !m_player->move()) m_player->frames(1);
        checkStuck();
    }
    return m_player->failure().empty();
}
