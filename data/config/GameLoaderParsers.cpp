// The row tables of the start-up load, one reader each (readTable hands the
// rows over only when the whole table read cleanly).
#include "data/config/GameLoader.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace zorv::Common {
namespace {

std::vector<ItemType> itemTypes(const ConfigRow& row, AttrName attr) {
    return row.enumList<ItemType>(attr, ITEM_NONE, ITEM_MAX - 1);
}

// Accepts ITEM_NONE up to the value before ITEM_MAX; the end marker itself is not a kind of item.
ItemType itemType(const ConfigRow& row, AttrName attr) {
    return row.enumeration<ItemType>(attr, ITEM_NONE, ITEM_MAX - 1);
}

// For enums that close with type_max. The lowest value accepted is -1, the highest the one before
// type_max, so a kind added ahead of type_max is accepted without a change here.
template <class E>
E scoped(const ConfigRow& row, AttrName attr) {
    return row.enumeration<E>(attr, -1, static_cast<int>(E::type_max) - 1);
}

// Rows of a grouped table go into the inner table of their group.
template <class V>
void insertGrouped(GameData::Grouped<V>& table, int group, int id, V&& value, const ConfigRow& row, const char* idAttr) {
    // insert only tells whether the key was new, so the inner table is looked up again after it is
    // created. Ids need to be unique within their group only: id 1 may stand in group 1 and in
    // group 2, but twice in group 1 is an error of the second row.
    ConfigTable<int, V>* inner = table.find(group);
    if (!inner) {
        table.insert(group, ConfigTable<int, V>());
        inner = table.find(group);
    }
    insertRow(*inner, id, std::move(value), row, idAttr);
}

// Prices, amounts, counts and weights: below 0 no game can use them (a cat
// that pays to be bought, a pack that takes diamonds).
void belowZero(const ConfigRow& row, AttrName attr, double v, const char* what) {
    // %g writes six significant digits at most, so even the longest double, such as -1.79769e+308,
    // fits in 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    // A cost of -5 reads "-5 is below 0, and a price cannot be"; what must therefore be a noun
    // phrase that fits the end of that sentence.
    row.fail(attr, std::string(text) + " is below 0, and " + what + " cannot be");
}
// The whole-number check; 0 passes, so a free item or a weight of nothing is a valid row. The
// value is widened to double for the message, which keeps an int exact.
int atLeastZero(const ConfigRow& row, AttrName attr, const char* what) {
    const int v = row.integer(attr);
    if (v < 0) belowZero(row, attr, v, what);
    return v;
}
// The same limit for values kept as double, such as the gold and prices of the cat table, which
// may have fractions.
double atLeastZeroNumber(const ConfigRow& row, AttrName attr, const char* what) {
    const double v = row.number(attr);
    if (v < 0) belowZero(row, attr, v, what);
    return v;
}
// The check runs on the float that is stored. For the message it is widened to double, and the six
// digits of %g hide the widening: -0.1 still prints as "-0.1".
float atLeastZeroNumberF(const ConfigRow& row, AttrName attr, const char* what) {
    const float v = row.numberF(attr);
    if (v < 0) belowZero(row, attr, v, what);
    return v;
}
// Works on both list types, the plain vector and the stored list, and hands the list back
// unchanged. An empty list passes.
template <class List>
List atLeastZeroPieces(const ConfigRow& row, AttrName attr, List v, const char* what) {
    // Pieces are counted from 1 in the message: for the values 3, -2, 5 it names piece 2 with -2.
    // The first negative piece is the one reported.
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] < 0) row.fail(attr, "piece " + std::to_string(i + 1) + " is " + std::to_string(v[i]) +
                                         ", below 0, and " + what + " cannot be");
    return v;
}
std::vector<int> atLeastZeroList(const ConfigRow& row, AttrName attr, const char* what) {
    return atLeastZeroPieces(row, attr, row.intList(attr), what);
}
// The same into the table's store.
ConfigList<int> atLeastZeroStored(const ConfigRow& row, AttrName attr, const char* what) {
    return atLeastZeroPieces(row, attr, row.list<int>(attr), what);
}
// The list form of itemType with the same limits, applied to the pieces of the attribute.
ConfigList<ItemType> itemTypesStored(const ConfigRow& row, AttrName attr) {
    return row.list<ItemType>(attr, ITEM_NONE, ITEM_MAX - 1);
}

// Shared by both ParserViewData readers, so the table by id and the table by guid get the same
// fields from a row and differ only in their key.
ViewData viewRow(const ConfigRow& row) {
    ViewData v;
    v.m_id = row.integer("id");
    row.text("guid", v.m_guid);
    row.text("name", v.m_name);
    row.text("describ", v.m_describ);
    row.text("path", v.m_path);
    return v;
}

} // namespace

// Negative prices, earnings, experience and weights stop the load here, before any cat is
// published. A new run replaces the CatData objects, and with them the accessories that
// ParserOrnament set, so that reader has to run again afterwards.
bool GameLoader::ParserCat(Table<CatData>& table) {
    return readTable(table, tablePath("cat", true), "Cat", "Item", [](auto& rows, const ConfigRow& row) {
        CatData c;
        c.m_id = row.integer("id");
        row.text("name", c.m_name);
        row.text("describ", c.m_describ);
        c.m_productSpd = atLeastZeroNumber(row, "productSpd", "gold a cat earns");
        c.m_productCd = row.numberF("productDelta");
        c.m_cost = atLeastZeroNumber(row, "cost", "a price");
        row.text("icon", c.m_icon);
        row.text("spinePrefab", c.m_spinePrefab);
        c.m_addExp = atLeastZero(row, "exp", "experience granted");
        c.m_loveProductSpd = atLeastZeroNumber(row, "loveProductSpd", "love a cat earns");
        c.m_loveProductCd = row.numberF("loveProductCd");
        row.text("travelName", c.m_travelName);
        c.m_travelCubeAddWeight = atLeastZero(row, "travelCubeAddWeight", "a weight");
        // The id is passed by reference from the object being moved; that works because moving
        // leaves an int member as it was, also for the message about a repeated key.
        insertRow(rows, c.m_id, std::move(c), row, "id");
    });
}

// Keyed by id, which must be unique in the file; the guid is only stored here and not checked for
// repeats.
bool GameLoader::ParserViewData(Table<ViewData>& table) {
    return readTable(table, "xmlData/view", "UIView", "view", [](auto& rows, const ConfigRow& row) {
        ViewData v = viewRow(row);
        insertRow(rows, v.m_id, std::move(v), row, "id");
    });
}

// The same file as the reader above, keyed by guid instead, so here a repeated guid is the error
// and a repeated id goes through. loadTables uses only the version by id.
bool GameLoader::ParserViewData(ConfigTable<std::string, ViewData>& byGuid) {
    return readTable(byGuid, "xmlData/view", "UIView", "view", [](auto& rows, const ConfigRow& row) {
        ViewData v = viewRow(row);
        // A separate copy, because the row object that holds m_guid is moved away in the same
        // call.
        std::string key = v.m_guid;
        insertRow(rows, std::move(key), std::move(v), row, "guid");
    });
}

// The path has no English variant, so name, path and icon are the same whatever the display
// language is.
bool GameLoader::ParserBackGround(Table<GameBgData>& table) {
    return readTable(table, "xmlData/background", "Bg", "Item", [](auto& rows, const ConfigRow& row) {
        GameBgData b;
        b.m_id = row.integer("id");
        row.text("name", b.m_name);
        row.text("path", b.m_path);
        row.text("icon", b.m_icon);
        insertRow(rows, b.m_id, std::move(b), row, "id");
    });
}

// Fills two tables from one pass over the file, so both hold the same props. A type may occur in
// one row only: a second prop of the same type fails on "type" even when its id is new.
bool GameLoader::ParserProp(Table<Prop>& byId, ConfigTable<Prop_type, Prop>& byType) {
    // Both containers are read together, so they are one pair while reading.
    struct Both : std::pair<Table<Prop>, ConfigTable<Prop_type, Prop>> {
        // readTable looks for reserve and keep at compile time and skips a step whose method is
        // not there. Both must exist here with these names, or the tables would get neither the
        // space nor the store, without any message.
        void reserve(std::size_t n) {
            first.reserve(n);
            second.reserve(n);
        }
        // The two tables share ownership of the one store, so either may outlive the other.
        void keep(const std::shared_ptr<const void>& store) {
            first.keep(store);
            second.keep(store);
        }
    } both;
    const bool ok = readTable(both, tablePath("prop", true), "prop", "Item", [](auto& rows, const ConfigRow& row) {
        Prop p;
        p.m_id = row.integer("id");
        row.text("name", p.m_name);
        row.text("des", p.m_describ);
        row.text("icon", p.m_icon);
        p.m_value = row.numberF("value");
        // The range starts at Prop_type_doubleGold, so a type below it is refused along with
        // Prop_type_max.
        p.m_type = row.enumeration<Prop_type>("type", Prop_type_doubleGold, Prop_type_max - 1);
        p.m_exitTime = atLeastZeroNumberF(row, "time", "the time a use adds");
        p.m_price = atLeastZero(row, "price", "a price");
        p.m_payType = row.integer("paytype");
        p.m_gameMode = row.integer("gamemode");
        // The first table gets a copy because the second insert moves p away; swapping the two
        // calls without swapping copy and move would store an emptied prop.
        insertRow(rows.first, p.m_id, p, row, "id");
        insertRow(rows.second, p.m_type, std::move(p), row, "type");
    });
    // Both targets change together or not at all, so a lookup by id and one by type cannot come
    // from different loads.
    if (ok) {
        byId = std::move(both.first);
        byType = std::move(both.second);
    }
    return ok;
}

// The root element is "Msg", a name several other tables use as well; the path alone tells these
// files apart.
bool GameLoader::ParserMedalIcon(Table<MedalIcon>& table) {
    return readTable(table, tablePath("medalIcon", true), "Msg", "Item", [](auto& rows, const ConfigRow& row) {
        MedalIcon m;
        m.m_id = row.integer("id");
        row.text("name", m.m_name);
        row.text("describ", m.m_des);
        row.text("icon", m.m_icon);
        insertRow(rows, m.m_id, std::move(m), row, "id");
    });
}

// Keyed by the level itself, so each level has one row and a second row for it is an error.
bool GameLoader::ParserLevelData(Table<LevelData>& table) {
    return readTable(table, "xmlData/level", "Msg", "Item", [](auto& rows, const ConfigRow& row) {
        LevelData l;
        l.m_level = row.integer("level");
        row.text("name", l.m_levName);
        l.m_exp = row.number("maxExp");
        // A negative maxExp is valid here and marks a level that is not unlocked: -1 gives false,
        // 0 and 100 give true. That is why the value is read without the check against numbers
        // below 0.
        l.m_isUnlock = l.m_exp >= 0;
        l.m_rewItem = row.integer("rewardItem");
        insertRow(rows, l.m_level, std::move(l), row, "level");
    });
}

// One inner table per "groupId", keyed by day. The same day may appear in several groups, but only
// once in each.
bool GameLoader::ParserDailySignData(GameData::Grouped<DailySign>& table) {
    return readTable(table, "xmlData/dailySign", "Msg", "Item", [](auto& rows, const ConfigRow& row) {
        DailySign d;
        d.groupIdx = row.integer("groupId");
        d.m_rewardId = row.integer("rewardItem");
        row.text("icon", d.m_icon);
        d.day = row.integer("day");
        const int group = d.groupIdx, day = d.day;
        insertGrouped(rows, group, day, std::move(d), row, "day");
    });
}

// Reward kinds, ids and amounts are read as three lists in the table's store. Kinds must be known
// item types and amounts at least 0, while ids are taken as they are.
bool GameLoader::ParserItem(Table<ItemData>& table) {
    return readTable(table, "xmlData/item", "Msg", "Item", [](auto& rows, const ConfigRow& row) {
        ItemData it;
        it.m_id = row.integer("id");
        row.text("name", it.m_name);
        row.text("des", it.m_des);
        row.text("icon", it.m_icon);
        it.m_RewType = itemTypesStored(row, "rewType");
        it.m_rewId = row.list<int>("rewId");
        it.m_RewNum = atLeastZeroStored(row, "rewNum", "an amount granted");
        insertRow(rows, it.m_id, std::move(it), row, "id");
    });
}

// Lines are grouped by "group" and keyed by id inside it, so a scene's lines can be found together
// and their ids may start over in the next group.
bool GameLoader::ParserCinemaData(GameData::Grouped<CinemaData>& table) {
    return readTable(table, tablePath("cinema", true), "Msg", "Item", [](auto& rows, const ConfigRow& row) {
        CinemaData c;
        c.m_groupId = row.integer("group");
        c.m_id = row.integer("id");
        row.text("text", c.m_text);
        row.text("icon", c.m_roleIcon);
        c.m_endTechIdx = row.integer("endTechId");
        row.text("animPos", c.m_animPos);
        // -1 is accepted besides the declared kinds, as with the other enums read through scoped.
        c.m_type = scoped<CinemaType>(row, "type");
        const int group = c.m_groupId, id = c.m_id;
        insertGrouped(rows, group, id, std::move(c), row, "id");
    });
}

// Reads achievements with their targets and rewards as lists. Ids 0 and 255 still pass, while 256
// fails the load, so the table cannot grow past 256 achievements.
bool GameLoader::ParserAchieveData(Table<achieveDate>& table) {
    return readTable(table, tablePath("achievement", true), "Msg", "Item", [](auto& rows, const ConfigRow& row) {
        achieveDate a;
        a.m_id = row.integer("id");
        row.text("name", a.m_name);
        a.icon = row.textList("icon");
        row.text("des", a.m_des);
        a.m_showPage = row.integer("showPage");
        // The upper bound is the last kind itself, not an end marker less one. A kind added after
        // ACHIEVE_HIGHMDECO is refused until this bound is moved.
        a.m_achType = row.enumeration<achieveType>("achType", ACHIEVE_NONE, ACHIEVE_HIGHMDECO);
        a.m_tarVal = row.numList("tarVal");
        a.m_rew = row.intList("reward");
        // The player's record keeps its key in one byte.
        if (a.m_id < 0 || a.m_id > 255) row.fail("id", "achievement ids must lie in 0..255");
        insertRow(rows, a.m_id, std::move(a), row, "id");
    });
}

// Depends on the cat table in two ways: each row must name a cat that is there, and afterwards
// each cat is given its accessories. Rows go to a local table first, so the cats are changed only
// once the whole file has been read.
bool GameLoader::ParserOrnament(Table<ornamentData>& table) {
    Table<ornamentData> rows;
    const bool ok = readTable(rows, tablePath("ornament", true), "Msg", "Item", [](auto& read, const ConfigRow& row) {
        ornamentData o;
        o.m_id = row.integer("id");
        row.text("name", o.m_name);
        row.text("icon", o.m_icon);
        o.m_pos = row.integer("pos");
        o.m_quality = row.integer("quality");
        o.m_cat = row.integer("cat");
        // This check is what lets the loop further down use at() on m_catDatas for each row
        // without a second test.
        if (!BaseData::m_catDatas.contains(o.m_cat))
            row.fail("cat", "cat " + std::to_string(o.m_cat) + " is not in the cat table");
        o.m_goldRate = row.numberF("goldRate");
        o.m_loveRate = row.numberF("loveRate");
        o.m_addLevelRate = row.number("addLevelRate");
        o.m_addLoveRate = row.number("addLoveRate");
        row.text("m_catTex", o.m_catTex);
        insertRow(read, o.m_id, std::move(o), row, "id");
    });
    // Leaves before any cat is touched, so after a broken row neither the target table nor the
    // cats' slots have changed.
    if (!ok) return false;
    // Each cat learns its accessory per slot; a later row for the same slot wins.
    for (const auto& [id, o] : rows) BaseData::m_catDatas.at(o.m_cat).setShiping(o.m_pos, id);
    // Comes after the loop, which still reads rows; moved earlier, the loop would find nothing
    // dependable to go through.
    table = std::move(rows);
    return true;
}

// Cats, unlocks and skins are kept as lists of ids and not looked up in their own tables here, so
// this reader does not depend on the skin table, which loads after it.
bool GameLoader::ParserDecoration(Table<DecorationData>& table) {
    return readTable(table, tablePath("decoration", true), "Decoration", "Item", [](auto& rows, const ConfigRow& row) {
        DecorationData d;
        d.m_id = row.integer("id");
        row.text("name", d.m_name);
        row.text("des", d.m_des);
        d.m_isFurniture = row.boolean("isFurniture");
        d.m_slot = row.integer("slot");
        // 0 is allowed, for a piece without seats; the check has its own wording because it counts
        // seats and not a price or an amount.
        if (d.m_slot < 0) row.fail("slot", "a piece cannot have fewer than 0 seats");
        d.m_addition = row.integer("addition");
        d.m_cost = atLeastZero(row, "cost", "a price");
        d.m_catIds = row.list<int>("catIds");
        d.m_unlockIds = row.list<int>("unlockIds");
        // Both room types may be -1, the lower limit in scoped.
        d.m_unlockRoomType = scoped<room_type>(row, "unlockRoomType");
        d.m_parentRoomType = scoped<room_type>(row, "parentRoomType");
        row.text("objName", d.m_objName);
        d.m_skinIds = row.list<int>("skinIds");
        row.text("buyIcon", d.m_buyIcon);
        row.text("icon", d.m_icon);
        insertRow(rows, d.m_id, std::move(d), row, "id");
    });
}

// Kept apart from the decorations, with ids of its own: a skin and a decoration may share an id,
// since each table checks only its own rows.
bool GameLoader::ParserDecorationSkin(Table<DecorationSkilData>& table) {
    return readTable(table, tablePath("decorationSkin", true), "Skin", "Item", [](auto& rows, const ConfigRow& row) {
        DecorationSkilData s;
        s.m_id = row.integer("id");
        row.text("name", s.m_name);
        row.text("des", s.m_des);
        s.m_addition = row.integer("addition");
        s.m_cost = atLeastZero(row, "cost", "a price");
        row.text("imgName", s.m_imgName);
        row.text("icon", s.m_icon);
        insertRow(rows, s.m_id, std::move(s), row, "id");
    });
}

// The id keys the row and parentType names its pool, so all pools lie in one flat table, and a
// reader of one pool has to pick its rows by m_parentType.
bool GameLoader::ParserRewardPool(Table<RewardItemData>& table) {
    return readTable(table, tablePath("rewardPool", true), "Reward", "Item", [](auto& rows, const ConfigRow& row) {
        RewardItemData r;
        r.m_id = row.integer("id");
        row.text("name", r.m_name);
        row.text("des", r.m_des);
        r.m_parentType = scoped<pool_type>(row, "parentType");
        r.m_rewardId = row.integer("rewardId");
        r.m_rewardType = itemType(row, "rewardType");
        r.m_rewardNum = atLeastZero(row, "rewardNum", "an amount granted");
        r.m_weight = row.integer("weight");
        // 0 passes, so a row can stay in the table with no weight; only values below it stop the
        // load.
        if (r.m_weight < 0) row.fail("weight", "a draw weight cannot be negative");
        insertRow(rows, r.m_id, std::move(r), row, "id");
    });
}

// What a purchase gives is read as lists of ids, kinds and amounts. Price, amounts and presentNum
// must be at least 0, so no pack can take something away.
bool GameLoader::ParserRecharge(Table<RechargeData>& table) {
    return readTable(table, tablePath("recharge", true), "Recharge", "Item", [](auto& rows, const ConfigRow& row) {
        RechargeData r;
        r.m_id = row.integer("id");
        row.text("name", r.m_name);
        row.text("des", r.m_des);
        r.m_type = scoped<recharge_type>(row, "type");
        row.text("icon", r.m_icon);
        r.m_price = atLeastZero(row, "price", "a price");
        r.m_getIds = row.list<int>("getIds");
        r.m_getTypes = itemTypesStored(row, "getTypes");
        r.m_getNums = atLeastZeroStored(row, "getNums", "an amount granted");
        row.text("key", r.m_key);
        r.m_isDouble = row.boolean("isDouble");
        r.m_presentNum = atLeastZero(row, "presentNum", "an amount granted");
        insertRow(rows, r.m_id, std::move(r), row, "id");
    });
}

// The text goes through rich instead of text, as in ParserTravelCollect.
bool GameLoader::ParserTravelDes(Table<TravelDesData>& table) {
    return readTable(table, tablePath("travelDes", true), "Des", "Item", [](auto& rows, const ConfigRow& row) {
        TravelDesData d;
        d.m_id = row.integer("id");
        d.m_type = scoped<TravelDesType>(row, "type");
        d.m_unlockId = row.integer("unlockId");
        d.m_des = row.rich("des");
        d.m_rewardType = itemType(row, "rewardType");
        d.m_rewardId = row.integer("rewardId");
        d.m_rewardNum = atLeastZero(row, "rewardNum", "an amount granted");
        // The attribute is called "scene" in the file but fills m_parentId; renaming either side
        // means changing this line.
        d.m_parentId = row.integer("scene");
        insertRow(rows, d.m_id, std::move(d), row, "id");
    });
}

// Reads a destination with its needs, rewards and weights. m_boxTime is the one field without an
// attribute: it is worked out from the journey time.
bool GameLoader::ParserTravelPlace(Table<TravelPlaceData>& table) {
    return readTable(table, tablePath("travelPlace", true), "Place", "Item", [](auto& rows, const ConfigRow& row) {
        TravelPlaceData p;
        p.m_id = row.integer("id");
        row.text("name", p.m_name);
        row.text("des", p.m_des);
        p.m_needNum = atLeastZero(row, "needNum", "a count");
        p.m_needTime = atLeastZero(row, "needTime", "a journey's length");
        p.m_rewardNum = atLeastZeroStored(row, "rewardNum", "an amount granted");
        row.text("imgName", p.m_imgName);
        p.m_chapterType = scoped<ChapterType>(row, "chapterType");
        p.m_unlockId = row.integer("unlockId");
        p.m_rewardType = itemTypesStored(row, "rewardType");
        p.m_rewardWeight = atLeastZeroStored(row, "rewardWeight", "a weight");
        // Whole-number division, so the rest is dropped: 100 gives 33, and a journey below 3 gives
        // 0. It has to follow the line that reads m_needTime.
        p.m_boxTime = p.m_needTime / 3;
        row.text("spineName", p.m_spineName);
        p.m_eventId = row.integer("eventId");
        insertRow(rows, p.m_id, std::move(p), row, "id");
    });
}

// The smallest of the travel tables: an id, a rich text and a picture name, with the id as the
// only key to be checked.
bool GameLoader::ParserTravelCollect(Table<TravelCollectData>& table) {
    return readTable(table, tablePath("travelCollect", true), "Collect", "Item", [](auto& rows, const ConfigRow& row) {
        TravelCollectData c;
        c.m_id = row.integer("id");
        c.m_des = row.rich("des");
        row.text("imgName", c.m_imgName);
        insertRow(rows, c.m_id, std::move(c), row, "id");
    });
}

// The rows are called "Cat" here, not "Item", and the key is the level, so each level has one
// bonus row.
bool GameLoader::ParserFlyFish(Table<FlyFishGoinData>& table) {
    return readTable(table, "xmlData/GiftValue&CD", "Gift", "Cat", [](auto& rows, const ConfigRow& row) {
        FlyFishGoinData f;
        f.m_level = row.integer("level");
        f.m_goldNum = atLeastZeroNumber(row, "goldNum", "an amount granted");
        f.m_cd = row.integer("giftCD");
        // Passed as a copy: the object holds three plain numbers, so a move would save nothing.
        insertRow(rows, f.m_level, f, row, "level");
    });
}

// Pages are stored per event group and keyed by their id: page 1 of group 2 and page 1 of group 3
// are separate rows, while a second page 1 in group 2 fails the load.
bool GameLoader::ParserEventData(GameData::Grouped<EventData>& table) {
    return readTable(table, tablePath("event", true), "Msg", "Item", [](auto& rows, const ConfigRow& row) {
        EventData e;
        e.m_groupId = row.integer("group");
        e.m_id = row.integer("id");
        row.text("text", e.m_text);
        e.m_type = row.integer("type");
        row.text("title", e.m_title);
        const int group = e.m_groupId, id = e.m_id;
        insertGrouped(rows, group, id, std::move(e), row, "id");
    });
}

// The attribute names differ from the fields: "type" gives the reward kind, "typeTowardsId" the
// reward id and "cubeValue" the cost, which may be 0 but not less.
bool GameLoader::ParserCubeShop(Table<CubeShopData>& table) {
    return readTable(table, "xmlData/cubeshop", "cubeshop", "Item", [](auto& rows, const ConfigRow& row) {
        CubeShopData c;
        c.m_id = row.integer("id");
        c.m_rewardType = itemType(row, "type");
        c.m_rewardId = row.integer("typeTowardsId");
        c.m_cost = atLeastZero(row, "cubeValue", "a price");
        insertRow(rows, c.m_id, c, row, "id");
    });
}

} // namespace zorv::Common
