#include "tools/gallery/Gallery.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "app/script_player.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/sdl/font_measurer.h"
#include "engine/sdl/render_target.h"
#include "engine/sdl/rgba_image.h"
#include "engine/sdl/scene_renderer.h"
#include "framework/platform/PlatformServices.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "app/composition.h"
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

struct World {
    explicit World(const fs::path& folder, Language lang, const std::string& assets) {
        engine::Engine::reset();
        // The same draws every run (the buttons' attention animations wait a
        // random while): a screen is captured in the same moment of them.
        engine::Random::seed(kGallerySeed);
        engine::Application::clearQuit();
        engine::Application::setPersistentDataPath(folder.string());
        engine::Application::setScreenSize(engine::Application::kDesignWidth, engine::Application::kDesignHeight);
        engine::Application::setSystemLanguage(lang == Language::Chinese ? engine::SystemLanguage::ChineseSimplified
                                                                         : engine::SystemLanguage::English);
        engine::Resources::setRoot(assets);
        app::registerAllComponents();
        zorv::PlatformServices::installFrameHook();
        engine::Input::setMobile(false);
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

} // namespace

bool writeSave(SaveKind save, const std::string& folder, Language lang, const std::string& assets) {
    // The save is written by the game's own writer, in a world of its own.
    std::error_code ec;
    fs::create_directories(folder, ec);
    World w(folder, lang, assets);
    Session s;
    return bootToBoard(s) && writeRepresentativeSave(save);
}

Result run(const Options& options) {
    Result result;
    const fs::path out = options.outDir;
    if (!out.empty()) fs::create_directories(out);
    const PictureWords words = readPictureWords(options.artList);
    const fs::path scratch = fs::temp_directory_path() / ("catracks_gallery_" + std::to_string(::getpid()));
    fs::remove_all(scratch);

    // Texts are measured and drawn by the fonts, as on screen.
    auto metrics = engine::installDefaultFontMeasurer();
    engine::MemoryTarget target(engine::Application::kDesignWidth, engine::Application::kDesignHeight);
    engine::SceneRenderer renderer(target, metrics);
    engine::ManualClock clock(kGalleryNow);

    for (Language lang : options.languages) {
        for (SaveKind save : {SaveKind::NewPlayer, SaveKind::MidGame, SaveKind::LateGame}) {
            std::vector<const Screen*> todo;
            for (const Screen& sc : screens())
                if (sc.save == save && (options.only.empty() ||
                                        (std::string(languageCode(lang)) + "/" + saveName(save) + "/" + sc.name)
                                                .find(options.only) != std::string::npos))
                    todo.push_back(&sc);
            if (todo.empty()) continue;
            // One trip to the rooms per player: the board's screens first.
            std::stable_partition(todo.begin(), todo.end(), [](const Screen* sc) { return !sc->rooms; });
            const fs::path folder = scratch / (std::string(languageCode(lang)) + "_" + saveName(save));
            fs::create_directories(folder);
            clock.set(kGalleryNow);
            if (save != SaveKind::NewPlayer) {
                if (!writeSave(save, folder.string(), lang, options.assetsDir)) {
                    result.findings.push_back({std::string(languageCode(lang)) + "/" + saveName(save), "(save)",
                                               "boot", "the representative save could not be written", {}});
                    continue;
                }
            }
            World w(folder, lang, options.assetsDir);
            Session s;
            engine::LogCapture log;
            const bool booted = save == SaveKind::NewPlayer ? engine::Engine::loadSceneNow("title") : bootToBoard(s);
            if (save == SaveKind::NewPlayer) s.frames(30);
            if (!booted) {
                result.findings.push_back({std::string(languageCode(lang)) + "/" + saveName(save), "(boot)", "boot",
                                           "the game did not reach its board", {}});
                continue;
            }
            if (save != SaveKind::NewPlayer) s.closeDialogs();
            bool inRooms = false;
            for (const Screen* sc : todo) {
                const std::string name = std::string(languageCode(lang)) + "/" + saveName(save) + "/" + sc->name;
                if (sc->rooms != inRooms && save != SaveKind::NewPlayer) {
                    s.closeDialogs();
                    s.tapNode(inRooms ? "btn_changeFunc" : "btn_changegame");
                    s.frames(90);
                    s.closeDialogs();
                    inRooms = sc->rooms;
                }
                log.clear();
                const bool opened = sc->open(s);
                s.frames(sc->settle);
                std::vector<Finding> found;
                if (!opened) {
                    found.push_back({name, "(open)", "open", "the screen could not be opened", {}});
                } else {
                    CheckContext ctx;
                    ctx.screen = name;
                    ctx.language = lang;
                    ctx.top = s.top();
                    ctx.modal = UIManager::instance && UIManager::instance->views().size() > 1 ? s.top() : nullptr;
                    if (engine::GameObject* p = sc->panel.empty() || !s.top() ? nullptr : s.top()->findDeep(sc->panel);
                        p && p->activeInHierarchy())
                        ctx.modal = p;
                    ctx.playerTexts = {PlayerData::nickName(), PlayerData::accountId(), PlayerData::m_catCommunity};
                    ctx.pictureWords = &words;
                    for (const engine::LogRecord& r : log.records())
                        if (r.level >= engine::LogLevel::Warning) ctx.logLines.push_back(r.text);
                    found = checkScreen(ctx);
                    // Half a second on, to drop what only an animation's
                    // moment showed (a pulse, an overshoot): a fault stays.
                    if (!found.empty()) {
                        s.frames(std::min(30, sc->settle / 4));
                        ctx.logLines.clear();
                        const std::vector<Finding> again = checkScreen(ctx);
                        std::erase_if(found, [&](const Finding& f) {
                            return f.node != "(log)" && std::none_of(again.begin(), again.end(), [&](const Finding& g) {
                                       return g.node == f.node && g.rule == f.rule;
                                   });
                        });
                    }
                }
                ShotResult shot{name, sc->caption, {}, found.size()};
                const auto& docs = docsScreens();
                const bool forDocs = !options.docsDir.empty() && std::find(docs.begin(), docs.end(), name) != docs.end();
                if ((!out.empty() && (options.pngs || !found.empty())) || forDocs) {
                    renderer.renderFrame();
                    const engine::RgbaImage picture = renderer.capture();
                    if (!out.empty() && (options.pngs || !found.empty())) {
                        shot.png = std::string(languageCode(lang)) + "/" + saveName(save) + "_" + sc->name + ".png";
                        fs::create_directories(out / languageCode(lang));
                        if (!engine::savePng(picture, (out / shot.png).string())) shot.png.clear();
                    }
                    if (forDocs) {
                        fs::create_directories(options.docsDir);
                        std::string file = name;
                        std::replace(file.begin(), file.end(), '/', '_');
                        engine::savePng(halfSize(picture), (fs::path(options.docsDir) / (file + ".png")).string());
                    }
                }
                for (Finding& f : found) {
                    f.shot = shot.png.empty() ? std::string() : (out / shot.png).string();
                    result.findings.push_back(std::move(f));
                }
                result.shots.push_back(std::move(shot));
                if (sc->close) sc->close(s);
                if (save != SaveKind::NewPlayer) s.closeDialogs(); // the new player's screens follow each other
            }
        }
    }
    fs::remove_all(scratch);
    if (!out.empty()) {
        writeSheet(out, result);
        std::ofstream f(out / "findings.txt");
        for (const Finding& x : result.findings)
            f << x.screen << "  " << x.node << "  [" << x.rule << "] " << x.detail << "\n";
    }
    engine::installFontMeasurer(nullptr);
    return result;
}

} // namespace gallery
