// Writes the seed corpus of every fuzz target from real files: saves made by
// the game's own writer (a first save after the first merge, a late game, and
// the late game cut after each optional block), the shipped board file,
// tables, templates and scenes, the preference file as the store writes it, a
// few settings files and headless command lines with scripts, and a few host
// messages, date replies and gift-code replies as the services send them,
// and pictures as the art generator writes them.
// The clock stands still and the account id is fixed, so the seeds are the
// same bytes on every run. Usage: fuzz_seeds <corpus folder>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/config/GameLoader.h"
#include "data/config/Global.h"
#include "data/player/DailyReset.h"
#include "data/player/DefaultRackFile.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerPrefs.h"
#include "data/player/SaveFile.h"
#include "data/player/SaveStore.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/sdl/pixel_runs.h"
#include "engine/sdl/png_codec.h"
#include "framework/platform/Settings.h"
#include "tests/data/player/LateGameState.h"
#include "tests/data/player/OlderTrailer.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

fs::path s_out;
int s_written = 0;

void put(const std::string& target, const std::string& name, const Bytes& bytes) {
    const fs::path dir = s_out / target;
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
    ++s_written;
}

void put(const std::string& target, const std::string& name, const std::string& text) {
    put(target, name, Bytes(text.begin(), text.end()));
}

Bytes readFile(const fs::path& path) {
    auto bytes = engine::Files::readAll(path.string());
    if (!bytes) {
        std::fprintf(stderr, "fuzz_seeds: cannot read %s\n", path.c_str());
        std::exit(1);
    }
    return *bytes;
}

// The save on disk after PlayerData::saveToFile, as the game wrote it.
Bytes savedBytes() {
    if (!PlayerData::saveToFile()) {
        std::fprintf(stderr, "fuzz_seeds: the game could not save\n");
        std::exit(1);
    }
    return readFile(SaveStore::savePath());
}

void saveSeeds() {
    PlayerData::resetState();
    PlayerData::m_instance = std::make_unique<PlayerData>();
    PlayerData::init();
    PlayerData::m_accountId = "6f1c2b9e-3d4a-4c5b-8e7f-0a1b2c3d4e5f";
    PlayerData::completeTeach(zorv::Common::step_catRack);
    PlayerData::completeTeach(zorv::Common::step_catCompound);
    put("save_file", "first_merge", savedBytes());

    playertest::fillLateGameState(engine::Clock::now());
    const Bytes late = savedBytes();
    put("save_file", "late_game", late);
    put("save_file", "late_game_md5", playertest::withMd5Trailer(late)); // as the release before wrote it
    const SaveFile::ReadResult read = SaveFile::read(late);
    const char* names[] = {"late_game_A", "late_game_A-B", "late_game_A-C", "late_game_A-D", "late_game_A-E",
                           "late_game_A-F"};
    for (int b = 0; b < 6 && read.ok; ++b)
        put("save_file", names[b], Bytes(late.begin(), late.begin() + static_cast<long>(read.blockEnds[b])));
}

void boardSeeds(const fs::path& assets) {
    const Bytes shipped = readFile(assets / "StreamingAssets" / DefaultRackFile::kFileName);
    put("default_rack", "rack.dt", shipped);
    DefaultRackFile::Content content;
    if (DefaultRackFile::decode(shipped, content))
        put("default_rack", "slots_only.dt", DefaultRackFile::encode(content.slots, {}));
}

// "<table>\n" and the shipped text: the first line picks the reader.
void tableSeeds(const fs::path& assets) {
    auto seed = [](const fs::path& file, const std::string& prefix) {
        const Bytes text = readFile(file);
        const std::string table = file.stem().string();
        Bytes input(table.begin(), table.end());
        input.push_back('\n');
        input.insert(input.end(), text.begin(), text.end());
        put("config_tables", prefix + table, input);
        if (table == "msg") {
            const std::string all = "msg_all\n";
            Bytes both(all.begin(), all.end());
            both.insert(both.end(), text.begin(), text.end());
            put("config_tables", prefix + "msg_all", both);
        }
    };
    for (const char* folder : {"xmlData", "xmlData/en"})
        for (const auto& e : fs::directory_iterator(assets / folder))
            if (e.path().extension() == ".xml") seed(e.path(), std::string(folder) == "xmlData" ? "" : "en_");
    seed(assets / "CatSpineData.xml", "");
}

void messageSeeds() {
    put("host_message", "purchase_done", "PauchesComplete\n3,1");
    put("host_message", "purchase_failed", "PauchesComplete\n12,0");
    put("host_message", "purchase_negative", "PauchesComplete\n-1,2");
    put("host_message", "share", "shareSuccess\n");
    put("date_reply", "march", "2026,2,5");
    put("date_reply", "blanks", " 2024 , 1 , 29 \n");
    put("date_reply", "unknown", "2000,0,1");
    put("date_reply", "new_year", "2026,11,31");
    put("gift_code", "prize_small", "CAT2026\n3");
    put("gift_code", "prize", "CAT2026\n4\n");
    put("gift_code", "prize_big", "CAT2026\n5");
    put("gift_code", "used", "CAT2026\nerror: CAT2026 was used");
    put("gift_code", "letters", "A&B C\ncode not found");
    put("gift_code", "echoed", "A&B C\nGET ?code=A%26B%20C failed");
}

// The preference file as the store writes it after a day of play: the flags
// and counters the game keeps there, its two dates, the story's progress.
void prefsSeeds(const fs::path& scratch) {
    engine::Prefs::deleteAll();
    put("prefs_file", "empty_store", [&] {
        engine::Prefs::save();
        return readFile(engine::Prefs::filePath());
    }());
    engine::Prefs::setInt(PlayerPrefs::kRateFlag, 1);
    engine::Prefs::setInt(PlayerPrefs::kRateShowNum, 2);
    engine::Prefs::setInt(PlayerPrefs::kRateToday, 1);
    engine::Prefs::setInt(PlayerPrefs::kShowDaily, 1);
    engine::Prefs::setInt(PlayerPrefs::kShareRewardCompound, 1);
    engine::Prefs::setInt(PlayerPrefs::kShareRewardTravel, 0);
    engine::Prefs::setInt(PlayerPrefs::kFishGetRewardTimes, 3);
    engine::Prefs::setString(PlayerPrefs::kFreeCatTime, engine::Clock::now().toText());
    engine::Prefs::setInt(PlayerPrefs::kAddTravelNum, 1);
    engine::Prefs::setString(PlayerPrefs::kAdSpeedUpTime, engine::DateTime::minValue().toText());
    engine::Prefs::setString(PlayerPrefs::kStroyData, "3\t1,2\nend");
    engine::Prefs::setString(PlayerPrefs::kFbUserId, "10002000");
    engine::Prefs::setFloat("volume", 0.75f);
    engine::Prefs::save();
    put("prefs_file", "played_day", readFile(engine::Prefs::filePath()));
    // The next day's date from the service: the game's own reset writes its keys and saves the store.
    PlayerData::m_lastGetDailySignTime = engine::Clock::now().addSeconds(-86400);
    PlayerData::m_isGetDailySignRew = true;
    DailyReset::timeCallBack(1, "2026,2,5");
    put("prefs_file", "after_daily_reset", readFile(engine::Prefs::filePath()));
    fs::remove(scratch / engine::Prefs::kFileName);
}

void settingsSeeds() {
    std::string every = "# every setting, as a player's settings.ini would set them\n";
    for (std::string_view key : zorv::Settings::keys()) every += std::string(key) + " = placeholder-value\n";
    put("settings_file", "every_key", every);
    put("settings_file", "servers",
        "server.time = https://time.example.org\nserver.giftCode=https://gift.example.org:8443\n\n# local\n");
    put("settings_file", "unknown_and_broken", "no equals sign\nmystery = 1\n  server.time =  \r\n=\n");
}

// The command line, one argument a line, an empty line, then the script.
void headlessSeeds() {
    put("headless_input", "docs_example",
        "--headless\n--frames\n300\n--input\nrun.txt\n--shot\nend.png\n--data-dir\n/tmp/save\n\n"
        "# open the shop from the main screen and look at it\nwait 60\ntap-node MainView/btn_shop\nwait 30\n"
        "shot 95 shots/shop.png\ndrag 360 300 360 900 15\nshot shots/shop_scrolled.png\n");
    put("headless_input", "every_command",
        "--headless\n--scene\ntitle\n\nwait 5\ntap 360 640\ntap-node bg\ndrag 1 2 3 4\n"
        "drag-node Panel/a Panel/b 3\ntype 猫 & code\nshot a.png\nshot 0 b.png\n");
    put("headless_input", "help", "--help\n\n");
}

// Every shipped template and scene, as the game reads them.
void worldSeeds(const fs::path& assets) {
    for (const auto& e : fs::recursive_directory_iterator(assets / "Prefab"))
        if (e.path().extension() == ".xml") {
            std::string name = fs::relative(e.path(), assets / "Prefab").replace_extension().string();
            std::replace(name.begin(), name.end(), '/', '_');
            put("templates", name, readFile(e.path()));
        }
    for (const auto& e : fs::directory_iterator(assets / "scenes"))
        if (e.path().extension() == ".xml") put("scenes", e.path().stem().string(), readFile(e.path()));
}

// Pictures as the art generator writes them: a background with its runs
// stored, a small sprite with alpha, and a small picture of bands with its
// runs stored, whose few bytes a change reaches quickly.
void pngSeeds(const fs::path& assets) {
    put("png_file", "background", readFile(assets / "ui/gameBg/bg_2.png"));
    put("png_file", "sprite", readFile(assets / "ui/common/life.png"));
    const int side = 256;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * side + static_cast<std::size_t>(x)) * 4];
            p[0] = static_cast<std::uint8_t>(y / 64 * 60), p[1] = static_cast<std::uint8_t>(x / 80 * 70), p[2] = 90, p[3] = 255;
        }
    const Bytes bands = engine::PixelRuns::storeInPng(engine::encodePngRgba(rgba.data(), side, side));
    if (bands.empty()) {
        std::fprintf(stderr, "fuzz_seeds: the bands are not held as runs\n");
        std::exit(1);
    }
    put("png_file", "bands", bands);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
        return 2;
    }
    s_out = argv[1];
    const fs::path assets = CATRACKS_FUZZ_ASSETS;
    const fs::path scratch = fs::temp_directory_path() / ("catracks-fuzz-seeds-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);

    engine::Log::setStderrLevel(engine::LogLevel::Warning);
    engine::ManualClock clock(engine::DateTime::fromCivil(2026, 3, 5, 10, 0, 0));
    engine::Application::setSystemLanguage(engine::SystemLanguage::English);
    engine::Application::setPersistentDataPath(scratch.string());
    engine::Application::setStreamingAssetsPath((assets / "StreamingAssets").string());
    engine::Resources::setRoot(assets.string());
    zorv::Common::GameLoader::hooks = {};
    if (!zorv::Common::GameLoader::initData()) {
        std::fprintf(stderr, "fuzz_seeds: the shipped tables do not load\n");
        return 1;
    }
    zorv::Global::mWritePath = scratch.string() + "/";

    saveSeeds();
    boardSeeds(assets);
    tableSeeds(assets);
    messageSeeds();
    prefsSeeds(scratch);
    settingsSeeds();
    headlessSeeds();
    worldSeeds(assets);
    pngSeeds(assets);
    fs::remove_all(scratch);
    std::printf("fuzz_seeds: %d seeds in %s\n", s_written, s_out.c_str());
    return 0;
}
