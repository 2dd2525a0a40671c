// Every XML table reader of the start-up load on any text. An input is the
// table's name on the first line, then the text the reader gets as its file
// ("cat\n<Cat>..."); an input whose first line names no table goes, whole, to
// the reader its first byte picks. A reader may refuse a table (false, one
// logged line) but must never crash or throw anything but its own error.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/BaseData.h"
#include "data/config/GameBaseConfig.h"
#include "data/config/GameData.h"
#include "data/config/GameLoader.h"
#include "engine/resources.h"
#include "fuzz/FuzzSupport.h"

namespace {

using namespace zorv::Common;

struct Reader {
    const char* name; // the first line of an input
    const char* file; // where the reader looks, under the resource root
    std::function<bool()> read;
};

template <class T>
bool into(bool (*parse)(T&)) {
    T table;
    return parse(table);
}

const std::vector<Reader>& readers() {
    static const std::vector<Reader> all = {
        {"msg", "xmlData/msg.xml",
         [] {
             GameLoader::MsgTable t;
             return GameLoader::ParserMsg(t, "xmlData/msg", res_Location_en) &&
                    GameLoader::ParserMsg(t, "xmlData/msg", res_Location_ch);
         }},
        {"msg_dyn", "xmlData/msg_dyn.xml",
         [] {
             GameLoader::MsgTable t;
             return GameLoader::ParserMsg(t, "xmlData/msg_dyn", res_Location_cht);
         }},
        {"msg_all", "xmlData/msg.xml",
         [] {
             std::vector<GameLoader::MsgTable> t;
             return GameLoader::ParserAllLanguageMsg(t, "xmlData/msg");
         }},
        {"cat", "xmlData/cat.xml", [] { return into<GameLoader::Table<CatData>>(&GameLoader::ParserCat); }},
        {"view", "xmlData/view.xml",
         [] {
             GameLoader::Table<ViewData> byId;
             zorv::Common::ConfigTable<std::string, ViewData> byGuid;
             const bool a = GameLoader::ParserViewData(byId);
             const bool b = GameLoader::ParserViewData(byGuid);
             return a && b;
         }},
        {"rack", "xmlData/rack.xml", [] { return into<BaseData::Table<RackData>>(&GameLoader::ParserRackData); }},
        {"background", "xmlData/background.xml",
         [] { return into<GameLoader::Table<GameBgData>>(&GameLoader::ParserBackGround); }},
        {"prop", "xmlData/prop.xml",
         [] {
             GameLoader::Table<Prop> byId;
             zorv::Common::ConfigTable<zorv::Common::Prop_type, Prop> byType;
             return GameLoader::ParserProp(byId, byType);
         }},
        {"CatSpineData", "CatSpineData.xml", [] { return GameLoader::loadCatSpineData(); }},
        {"medalIcon", "xmlData/medalIcon.xml",
         [] { return into<GameLoader::Table<MedalIcon>>(&GameLoader::ParserMedalIcon); }},
        {"level", "xmlData/level.xml", [] { return into<GameLoader::Table<LevelData>>(&GameLoader::ParserLevelData); }},
        {"dailySign", "xmlData/dailySign.xml",
         [] { return into<GameData::Grouped<DailySign>>(&GameLoader::ParserDailySignData); }},
        {"item", "xmlData/item.xml", [] { return into<GameLoader::Table<ItemData>>(&GameLoader::ParserItem); }},
        {"cinema", "xmlData/cinema.xml",
         [] { return into<GameData::Grouped<CinemaData>>(&GameLoader::ParserCinemaData); }},
        {"achievement", "xmlData/achievement.xml",
         [] { return into<GameLoader::Table<achieveDate>>(&GameLoader::ParserAchieveData); }},
        {"ornament", "xmlData/ornament.xml",
         [] { return into<GameLoader::Table<ornamentData>>(&GameLoader::ParserOrnament); }},
        {"decoration", "xmlData/decoration.xml",
         [] { return into<GameLoader::Table<DecorationData>>(&GameLoader::ParserDecoration); }},
        {"decorationSkin", "xmlData/decorationSkin.xml",
         [] { return into<GameLoader::Table<DecorationSkilData>>(&GameLoader::ParserDecorationSkin); }},
        {"rewardPool", "xmlData/rewardPool.xml",
         [] { return into<GameLoader::Table<RewardItemData>>(&GameLoader::ParserRewardPool); }},
        {"recharge", "xmlData/recharge.xml",
         [] { return into<GameLoader::Table<RechargeData>>(&GameLoader::ParserRecharge); }},
        {"travelDes", "xmlData/travelDes.xml",
         [] { return into<GameLoader::Table<TravelDesData>>(&GameLoader::ParserTravelDes); }},
        {"travelPlace", "xmlData/travelPlace.xml",
         [] { return into<GameLoader::Table<TravelPlaceData>>(&GameLoader::ParserTravelPlace); }},
        {"travelCollect", "xmlData/travelCollect.xml",
         [] { return into<GameLoader::Table<TravelCollectData>>(&GameLoader::ParserTravelCollect); }},
        {"GiftValue&CD", "xmlData/GiftValue&CD.xml",
         [] { return into<GameLoader::Table<FlyFishGoinData>>(&GameLoader::ParserFlyFish); }},
        {"event", "xmlData/event.xml",
         [] { return into<GameData::Grouped<EventData>>(&GameLoader::ParserEventData); }},
        {"cubeshop", "xmlData/cubeshop.xml",
         [] { return into<GameLoader::Table<CubeShopData>>(&GameLoader::ParserCubeShop); }},
    };
    return all;
}

const Reader& pick(std::string_view input, std::string_view& text) {
    const std::size_t eol = input.find('\n');
    if (eol != std::string_view::npos) {
        const std::string_view name = input.substr(0, eol);
        for (const Reader& r : readers())
            if (name == r.name) {
                text = input.substr(eol + 1);
                return r;
            }
    }
    text = input;
    const std::size_t i = input.empty() ? 0 : static_cast<unsigned char>(input[0]) % readers().size();
    return readers()[i];
}

// Every row of a text as the readers see it, or the error.
std::string readWith(const std::string& text, ConfigDocument::Parser parser) {
    try {
        return ConfigDocument::parse("t", text, nullptr, parser)->describe();
    } catch (const ConfigError& e) {
        return std::string("error: ") + e.what();
    }
}

void writeFile(const std::string& path, std::string_view text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) fuzzsupport::fail("cannot write the scratch table " + path);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::init();
    // The accessory reader checks its cats against the cat table: the shipped one.
    engine::Resources::setRoot(CATRACKS_FUZZ_ASSETS);
    GameBaseConfig::m_curLanguage = res_Location_en;
    if (!GameLoader::ParserCat(BaseData::m_catDatas)) fuzzsupport::fail("the shipped cat table does not load");
    // From here on every table is read from the scratch folder, in the base
    // language (the tables without a language folder).
    GameBaseConfig::m_curLanguage = res_Location_ch;
    std::filesystem::create_directories(fuzzsupport::scratchFolder() + "/xmlData");
    engine::Resources::setRoot(fuzzsupport::scratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view text;
    const Reader& reader = pick(input, text);
    writeFile(fuzzsupport::scratchFolder() + "/" + reader.file, text);
    (void)reader.read();
    // The row scanner reads a text exactly as the parser does, or leaves it to the parser.
    if (readWith(std::string(text), ConfigDocument::Parser::Fast) != readWith(std::string(text), ConfigDocument::Parser::Tree))
        fuzzsupport::fail("the row scanner and the parser read a text differently");
    return 0;
}
