#include "tools/gallery/Gallery.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>

#include "GuidePlayer.h"

#include "app/script_player.h"
#include "app/startup.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "data/player/SaveStore.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/sdl/font_measurer.h"
#include "engine/sdl/render_target.h"
#include "engine/sdl/rgba_image.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/graphic.h"
#include "framework/platform/PlatformServices.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "app/composition.h"
#include "game/board/CatCompoundManager.h"
#include "game/flow/DateRequest.h"
#include "tools/gallery/GallerySaves.h"

namespace gallery {
namespace fs = std::filesystem;
using zorv::UI::BaseUI;
using zorv::UI::UIManager;

const char* saveName(SaveKind s) {
    switch (s) {
    case SaveKind::NewPlayer: return "new";
    case SaveKind::MidGame: return "mid";
    case SaveKind::LateGame: return "late";
    }
    return "?";
}

// ---- Session ----

void Session::frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::tick(1.0f / 60);
}

void Session::tap(engine::Vec2 p) {
    engine::Input::pressMouse(0, p);
    frames(1);
    engine::Input::releaseMouse(0, p);
    frames(1);
}

bool Session::tapObject(engine::GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    tap(app::screenPointOf(o));
    return true;
}

bool Session::untilOpened(int maxFrames) {
    // What of the top screen is still moving on: the alpha of each widget
    // shown (a fade), and whether an animation that plays once is not done.
    // A looping animation (a cat's idle, a turning light) never ends: it is
    // how the screen stands.
    auto look = [this](bool& playing) {
        std::vector<float> alphas;
        playing = false;
        engine::GameObject* t = top();
        if (!t) return alphas;
        for (const engine::Graphic* g : t->getComponentsInChildren<engine::Graphic>()) {
            if (!g->enabled()) continue;
            alphas.push_back(g->color().a * g->inheritedAlpha());
            if (const auto* sk = dynamic_cast<const engine::SkeletonGraphic*>(g))
                for (int track : sk->state().tracks())
                    if (auto e = sk->state().current(track); e && !e->loop() && !e->isComplete()) playing = true;
        }
        return alphas;
    };
    bool playing = false;
    std::vector<float> before = look(playing);
    for (int n = 0; n < maxFrames; ++n) {
        frames(1);
        std::vector<float> now = look(playing);
        if (!playing && now == before) return true;
        before = std::move(now);
    }
    return false;
}

bool Session::tapNode(const std::string& path) {
    engine::GameObject* o = app::findNodeByPath(path);
    return o && tapObject(*o);
}

engine::GameObject* Session::top() const {
    if (!UIManager::instance) return nullptr;
    auto views = UIManager::instance->views();
    return views.empty() ? nullptr : &views.back()->gameObject();
}

bool Session::topIs(int viewId) const {
    if (!UIManager::instance) return false;
    auto views = UIManager::instance->views();
    return !views.empty() && views.back()->m_uiType == viewId;
}

engine::GameObject* Session::view(int viewId) const {
    if (!UIManager::instance) return nullptr;
    for (BaseUI* v : UIManager::instance->views())
        if (v->m_uiType == viewId) return &v->gameObject();
    return nullptr;
}

void Session::closeDialogs() {
    for (int guard = 0; guard < 20 && UIManager::instance; ++guard) {
        auto views = UIManager::instance->views();
        if (views.size() <= 1) break;
        // Removing one that is not on top destroys it at once, without animation.
        BaseUI* v = views[1];
        if (v == views.back()) {
            UIManager::DestoryView(v);
            frames(40); // its exit animation
        } else {
            UIManager::DestoryView(v);
        }
    }
    frames(2);
}

namespace {

// ---- Booting the game ----

constexpr unsigned kGallerySeed = 20261218;
// The longest opening a screen plays before it is seen (a gift box opens in
// some three seconds, a travel box shows its prize in two): past it the
// screen is taken as it stands.
constexpr int kOpeningFrames = 6 * 60;

struct World {
    explicit World(const fs::path& folder, Language lang, const std::string& assets) {
        engine::Engine::reset();
        // The same draws every run (the buttons' attention animations wait a
        // random while): a screen is captured in the same moment of them.
        engine::Random::seed(kGallerySeed);
        engine::Application::clearQuit();
        engine::Application::setPersistentDataPath(folder.string());
        // Read from the folder, as a new process reads it, whatever a game before left in memory.
        engine::Prefs::reload();
        engine::Application::setScreenSize(engine::Application::kDesignWidth, engine::Application::kDesignHeight);
        engine::Application::setSystemLanguage(lang == Language::Chinese ? engine::SystemLanguage::ChineseSimplified
                                                                         : engine::SystemLanguage::English);
        engine::Resources::setRoot(assets);
        // A new process knows nothing of the files of the one before, nor shows an idle hand.
        SaveStore::forget();
        GuidePlayer::freshProcess();
        CatCompoundManager::handExist = false;
        app::registerAllComponents();
        // The desktop's platform: the phone's code path (the shop's diamond page) and its simulated host.
        app::installDesktopPlatform();
        zorv::PlatformServices::installFrameHook();
        zorv::Global::m_initRes = false;
    }
    ~World() {
        DateRequest::reset();
        engine::Engine::reset();
        engine::Input::clearMobileOverride();
    }
};

// The game from the title to the board; false when the board never showed.
bool bootToBoard(Session& s) {
    if (!engine::Engine::loadSceneNow("title")) return false;
    s.frames(20);
    s.tap({360, 640});
    s.frames(60);
    return engine::Engine::sceneName() == "Game";
}

// Half the size, each pixel the mean of four: small enough for the docs.
engine::RgbaImage halfSize(const engine::RgbaImage& in) {
    engine::RgbaImage out(in.width / 2, in.height / 2);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const engine::Rgba c = in.at(2 * x + dx, 2 * y + dy);
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
                }
            out.set(x, y, {static_cast<std::uint8_t>(sum[0] / 4), static_cast<std::uint8_t>(sum[1] / 4),
                           static_cast<std::uint8_t>(sum[2] / 4), static_cast<std::uint8_t>(sum[3] / 4)});
        }
    return out;
}

std::string htmlEscape(const std::string& s) {
    std::string o;
    for (char c : s) {
        if (c == '<') o += "&lt;";
        else if (c == '>') o += "&gt;";
        else if (c == '&') o += "&amp;";
        else if (c == '"') o += "&quot;";
        else o += c;
    }
    return o;
}

void writeSheet(const fs::path& dir, const Result& r) {
    std::ofstream h(dir / "index.html");
    h << "<!doctype html><html><head><meta charset=\"utf-8\"><title>catracks screens</title><style>"
         "body{font-family:sans-serif;background:#333;color:#eee}figure{display:inline-block;margin:6px;"
         "vertical-align:top;width:184px}img{width:180px;border:2px solid #555}figure.bad img{border-color:#e44}"
         "figcaption{font-size:12px}h2{clear:both}</style></head><body><h1>catracks screens</h1>\n";
    std::string section;
    for (const ShotResult& s : r.shots) {
        std::string lang = s.screen.substr(0, s.screen.find('/'));
        if (lang != section) {
            section = lang;
            h << "<h2>" << (lang == "ch" ? "中文 (Chinese)" : "English") << "</h2>\n";
        }
        h << "<figure" << (s.findings ? " class=\"bad\"" : "") << ">";
        if (!s.png.empty()) h << "<a href=\"" << s.png << "\"><img src=\"" << s.png << "\" loading=\"lazy\"></a>";
        h << "<figcaption>" << htmlEscape(s.screen) << "<br>" << htmlEscape(s.caption);
        if (s.findings) h << "<br><b>" << s.findings << " layout findings</b>";
        h << "</figcaption></figure>\n";
    }
    h << "<h2>Layout findings</h2><ul>\n";
    for (const Finding& f : r.findings)
        h << "<li>" << htmlEscape(f.screen) << " <code>" << htmlEscape(f.node) << "</code> [" << f.rule << "] "
          << htmlEscape(f.detail) << "</li>\n";
    h << "</ul></body></html>\n";
}

// A scratch folder of this process. The pid is padded to one width so that a
// data path shown on a screen wraps the same in every run.
fs::path scratchFolder(const char* prefix) {
    std::string pid = std::to_string(::getpid());
    pid.insert(0, pid.size() < 10 ? 10 - pid.size() : 0, '0');
    return fs::temp_directory_path() / (std::string(prefix) + pid);
}

std::string screenName(Language lang, const std::string& save, const std::string& name) {
    return std::string(languageCode(lang)) + "/" + save + "/" + name;
}

// One run of the gallery: its pictures, findings and the games it boots.
class Runner {
public:
    explicit Runner(const Options& options)
        : m_options(options), m_out(options.outDir), m_words(readPictureWords(options.artList)),
          m_scratch(scratchFolder("catracks_gallery_")),
          // Texts are measured and drawn by the fonts, as on screen.
          m_metrics(engine::installDefaultFontMeasurer()),
          m_target(engine::Application::kDesignWidth, engine::Application::kDesignHeight,
                   engine::MemoryTarget::kBandRows),
          m_renderer(m_target, m_metrics) {
        if (!m_out.empty()) fs::create_directories(m_out);
        fs::remove_all(m_scratch);
        m_clock.emplace(kGalleryNow);
    }
    ~Runner() {
        fs::remove_all(m_scratch);
        engine::installFontMeasurer(nullptr);
    }

    bool wanted(const std::string& name) const {
        return m_options.only.empty() || name.find(m_options.only) != std::string::npos;
    }

    // The screens of one save that share a game, then those with a game of their own.
    void save(Language lang, SaveKind save) {
        std::vector<const Screen*> shared, handMade;
        for (const Screen& sc : screens())
            if (sc.save == save && wanted(screenName(lang, saveName(save), sc.name))) {
                if (sc.own || sc.player || sc.awaySeconds > 0) {
                    session(lang, save, {&sc}, &sc, sc.handMade);
                } else {
                    (sc.handMade ? handMade : shared).push_back(&sc);
                }
            }
        if (!shared.empty()) session(lang, save, std::move(shared), nullptr, false);
        if (!handMade.empty()) session(lang, save, std::move(handMade), nullptr, true);
    }

    // The tutorial as a new player plays it, one picture per guide.
    void tutorial(Language lang);

    Result finish() {
        if (!m_out.empty()) {
            writeSheet(m_out, m_result);
            std::ofstream f(m_out / "findings.txt");
            for (const Finding& x : m_result.findings)
                f << x.screen << "  " << x.node << "  [" << x.rule << "] " << x.detail << "\n";
        }
        return std::move(m_result);
    }

    // Puts the save into folder: the explorer's as it left it, or the hand-made
    // one written in a world of its own. alone's changes (may be empty) come
    // on top, written by the game; the clock then stands alone's away seconds
    // later, at the moment the screens are seen.
    bool writeSave(const fs::path& folder, Language lang, SaveKind save, const Screen* alone, bool handMade) {
        m_clock->set(kGalleryNow);
        if (save == SaveKind::NewPlayer) return true;
        fs::create_directories(folder);
        const double away = alone ? alone->awaySeconds : 0;
        const std::function<void()> also = alone ? alone->player : std::function<void()>();
        const engine::DateTime writeAt =
            handMade ? kGalleryNow.addSeconds(-away) : explorerSaveTime(save).addSeconds(60);
        m_clock->set(writeAt);
        bool ok = true;
        if (handMade) {
            World w(folder, lang, m_options.assetsDir);
            Session s;
            ok = bootToBoard(s) && writeRepresentativeSave(save, also);
        } else {
            // The save with the preference file its app left beside it, as the phone keeps both.
            std::error_code ec;
            ok = fs::copy_file(explorerSavePath(save), folder / SaveStore::kFileName,
                               fs::copy_options::overwrite_existing, ec) &&
                 fs::copy_file(explorerPrefsPath(save), folder / engine::Prefs::kFileName,
                               fs::copy_options::overwrite_existing, ec);
            if (ok && also) {
                World w(folder, lang, m_options.assetsDir);
                Session s;
                ok = bootToBoard(s);
                if (ok) {
                    also();
                    ok = PlayerData::saveToFile();
                }
            }
        }
        m_clock->set(writeAt.addSeconds(away));
        return ok;
    }

private:
    void session(Language lang, SaveKind save, std::vector<const Screen*> todo, const Screen* alone,
                 bool handMade);
    // The layout check of what is on screen, and its picture when asked.
    void look(Session& s, const std::string& name, const std::string& caption, const std::string& panel,
              int settle, engine::LogCapture& log);

    const Options& m_options;
    const fs::path m_out;
    const PictureWords m_words;
    const fs::path m_scratch;
    std::shared_ptr<engine::TextMetrics> m_metrics;
    engine::MemoryTarget m_target;
    engine::SceneRenderer m_renderer;
    std::optional<engine::ManualClock> m_clock;
    Result m_result;
    int m_sessions = 0;
};

void Runner::look(Session& s, const std::string& name, const std::string& caption, const std::string& panel,
                  int settle, engine::LogCapture& log) {
    CheckContext ctx;
    ctx.screen = name;
    ctx.language = name.rfind("ch/", 0) == 0 ? Language::Chinese : Language::English;
    ctx.top = s.top();
    ctx.modal = UIManager::instance && UIManager::instance->views().size() > 1 ? s.top() : nullptr;
    if (engine::GameObject* p = panel.empty() || !s.top() ? nullptr : s.top()->findDeep(panel);
        p && p->activeInHierarchy())
        ctx.modal = p;
    ctx.playerTexts = {PlayerData::nickName(), PlayerData::accountId(), PlayerData::m_catCommunity};
    ctx.pictureWords = &m_words;
    ctx.render = [this] { return m_renderer.capture(); };
    for (const engine::LogRecord& r : log.records())
        if (r.level >= engine::LogLevel::Warning) ctx.logLines.push_back(r.text);
    std::vector<Finding> found = checkScreen(ctx);
    // Half a second on, to drop what only an animation's moment showed (a
    // pulse, an overshoot): a fault stays. Not for a guide, which its player
    // follows at once.
    if (!found.empty() && settle > 0) {
        s.frames(std::min(30, settle / 4));
        ctx.logLines.clear();
        const std::vector<Finding> again = checkScreen(ctx);
        std::erase_if(found, [&](const Finding& f) {
            return f.node != "(log)" && std::none_of(again.begin(), again.end(), [&](const Finding& g) {
                       return g.node == f.node && g.rule == f.rule;
                   });
        });
    }
    ShotResult shot{name, caption, {}, found.size()};
    const auto& docs = docsScreens();
    const bool forDocs = !m_options.docsDir.empty() && std::find(docs.begin(), docs.end(), name) != docs.end();
    const bool png = !m_out.empty() && (m_options.pngs || !found.empty());
    if (png || forDocs) {
        m_renderer.renderFrame();
        const engine::RgbaImage picture = m_renderer.capture();
        if (png) {
            const std::string lang = name.substr(0, name.find('/'));
            std::string file = name.substr(name.find('/') + 1);
            std::replace(file.begin(), file.end(), '/', '_');
            shot.png = lang + "/" + file + ".png";
            fs::create_directories(m_out / lang);
            if (!engine::savePng(picture, (m_out / shot.png).string())) shot.png.clear();
        }
        if (forDocs) {
            fs::create_directories(m_options.docsDir);
            std::string file = name;
            std::replace(file.begin(), file.end(), '/', '_');
            engine::savePng(halfSize(picture), (fs::path(m_options.docsDir) / (file + ".png")).string());
        }
    }
    for (Finding& f : found) {
        f.shot = shot.png.empty() ? std::string() : (m_out / shot.png).string();
        m_result.findings.push_back(std::move(f));
    }
    m_result.shots.push_back(std::move(shot));
}

void Runner::session(Language lang, SaveKind save, std::vector<const Screen*> todo, const Screen* alone,
                     bool handMade) {
    // One trip to the rooms per player: the board's screens first.
    std::stable_partition(todo.begin(), todo.end(), [](const Screen* sc) { return !sc->rooms; });
    const fs::path folder = m_scratch / (std::string(languageCode(lang)) + "_" + saveName(save) + "_" +
                                         std::to_string(++m_sessions));
    fs::create_directories(folder);
    const std::string where = screenName(lang, saveName(save), alone ? alone->name : std::string());
    if (!writeSave(folder, lang, save, alone, handMade)) {
        m_result.findings.push_back({where, "(save)", "boot", "the representative save could not be written", {}});
        return;
    }
    World w(folder, lang, m_options.assetsDir);
    Session s;
    engine::LogCapture log;
    const bool booted = save == SaveKind::NewPlayer ? engine::Engine::loadSceneNow("title") : bootToBoard(s);
    if (save == SaveKind::NewPlayer) s.frames(30);
    if (!booted) {
        m_result.findings.push_back({where, "(boot)", "boot", "the game did not reach its board", {}});
        return;
    }
    if (save != SaveKind::NewPlayer && !(alone && alone->bootDialogs)) s.closeDialogs();
    bool inRooms = false;
    for (const Screen* sc : todo) {
        const std::string name = screenName(lang, saveName(save), sc->name);
        if (sc->rooms != inRooms && save != SaveKind::NewPlayer) {
            s.closeDialogs();
            s.tapNode(inRooms ? "btn_changeFunc" : "btn_changegame");
            s.frames(90);
            s.closeDialogs();
            inRooms = sc->rooms;
        }
        log.clear();
        const bool opened = sc->open(s);
        // The settle's last frame tells whether the opening is still playing:
        // a screen that has played it out is seen after as many frames as ever.
        s.frames(sc->untilOpened ? sc->settle - 1 : sc->settle);
        if (sc->untilOpened && !s.untilOpened(kOpeningFrames))
            std::fprintf(stderr, "gallery: %s still plays its opening after %d frames\n", name.c_str(), kOpeningFrames);
        look(s, name, sc->caption, sc->panel, sc->settle, log);
        if (!opened) {
            // Its picture shows where the way there stopped.
            m_result.shots.back().findings += 1;
            m_result.findings.push_back({name, "(open)", "open", "the screen could not be opened",
                                         m_result.shots.back().png.empty() ? std::string()
                                                                           : (m_out / m_result.shots.back().png).string()});
        }
        if (sc->close) sc->close(s);
        if (save != SaveKind::NewPlayer) s.closeDialogs(); // the new player's screens follow each other
    }
}

void Runner::tutorial(Language lang) {
    const std::string where = screenName(lang, "tutorial", "");
    const std::string& only = m_options.only;
    if (!only.empty() && where.find(only) == std::string::npos && only.rfind(where, 0) != 0) return;
    const fs::path folder = m_scratch / (std::string(languageCode(lang)) + "_tutorial");
    fs::create_directories(folder);
    // One steady player: no restart, no quick taps, one finger.
    PlayerTiming timing = timingForSeed(1);
    timing.tapAtOnce = timing.quickClose = timing.twoDrags = false;
    timing.restartAt = -1;
    timing.lookFrames = 12;
    timing.chinese = lang == Language::Chinese;
    m_clock.reset(); // the player's own clock runs with its frames
    engine::Engine::reset();
    GuidePlayer::freshProcess();
    SaveStore::forget();
    engine::Random::seed(kGallerySeed);
    {
        GuidePlayer player(folder, timing, {});
        engine::LogCapture log;
        player.onGuide([&](const std::string& shot) {
            const std::string name = screenName(lang, "tutorial", shot);
            Session s;
            if (wanted(name)) look(s, name, "tutorial: " + player.describe(), {}, 0, log);
            log.clear();
        });
        if (!player.start() || !player.playTutorial(3600))
            m_result.findings.push_back({where, "(play)", "tutorial", player.failure(), {}});
    }
    GuidePlayer::freshProcess();
    engine::installFontMeasurer(m_metrics);
    m_clock.emplace(kGalleryNow);
}

} // namespace

bool writeSave(SaveKind save, const std::string& folder, Language lang, const std::string& assets) {
    Options o;
    o.assetsDir = assets;
    Runner runner(o);
    return runner.writeSave(folder, lang, save, nullptr, true);
}

bool withGame(const Options& options, Language language, const std::function<void(Session&)>& fn) {
    const fs::path folder = scratchFolder("catracks_gallery_game_");
    fs::remove_all(folder);
    fs::create_directories(folder);
    auto metrics = engine::installDefaultFontMeasurer();
    engine::ManualClock clock(kGalleryNow);
    bool booted = false;
    {
        World w(folder, language, options.assetsDir);
        Session s;
        booted = bootToBoard(s);
        if (booted) fn(s);
    }
    engine::installFontMeasurer(nullptr);
    fs::remove_all(folder);
    return booted;
}

bool withRepresentativeSave(SaveKind save, Language lang, const std::string& assetsDir,
                            const std::function<void()>& look, bool handMade) {
    Options o;
    o.assetsDir = assetsDir;
    bool ok = false;
    {
        Runner runner(o);
        const fs::path folder = scratchFolder("catracks_gallery_save_");
        fs::remove_all(folder);
        if (runner.writeSave(folder, lang, save, nullptr, handMade)) {
            World w(folder, lang, assetsDir);
            Session s;
            if (bootToBoard(s)) {
                s.closeDialogs();
                look();
                ok = true;
            }
        }
        fs::remove_all(folder);
    }
    DateRequest::reset();
    return ok;
}

Result run(const Options& options) {
    Runner runner(options);
    for (Language lang : options.languages) {
        for (SaveKind save : {SaveKind::NewPlayer, SaveKind::MidGame, SaveKind::LateGame}) runner.save(lang, save);
        runner.tutorial(lang);
    }
    return runner.finish();
}

} // namespace gallery
