#pragma once
// The enumerations that configuration rows use. The tables store them as their
// decimal numbers. Kinds whose members are all called type_* are scoped enums,
// because several of them share a namespace and member names.
#include <cstdint>

namespace zorv::Common {

enum ItemType : std::int32_t {
    ITEM_NONE = -1,
    ITEM_COIN = 0,        // gold
    ITEM_DIAMOND = 1,     // diamonds
    ITEM_RACK_STAGE = 2,  // a shelf style
    ITEM_SHIPING = 3,     // a cat accessory
    ITEM_DAOJU = 4,       // a prop (booster)
    ITEM_LOVE = 5,        // love
    ITEM_SKIN = 6,        // a decoration skin
    ITEM_MONEY_HOUR = 7,  // gold worth hours of production
    ITEM_HEARTMONEY = 8,  // love worth hours of production
    ITEM_CHUNK = 9,       // cube currency
    ITEM_MAX = 10,
};

enum Prop_type : std::int32_t {
    Prop_type_none = -1,
    Prop_type_doubleGold = 0,
    Prop_type_fiveTimesGold = 1,
    Prop_type_autoComp = 2,
    Prop_type_doubleLove = 3,
    Prop_type_fiveTimesLove = 4,
    Prop_type_journeyTime = 5,
    Prop_type_catDiscount = 6,
    Prop_type_catCageSpeedup = 7,
    Prop_type_max = 8,
};

enum achieveType : std::int32_t {
    ACHIEVE_NONE = -1,
    ACHIEVE_GETCAT = 0,
    ACHIEVE_GETLEVEL = 1,
    ACHIEVE_DECORAT = 2,
    ACHIEVE_CLICKCATCAGE = 3,
    ACHIEVE_GOLDRATIO = 4,
    ACHIEVE_BUYCATNUM = 5,
    ACHIEVE_COMPOUNDNUM = 6,
    ACHIEVE_SHARE = 7,
    ACHIEVE_UNLOCKCATCAGE = 8,
    ACHIEVE_CATCAGECOLOR = 9,
    ACHIEVE_BACKGROUNDNUM = 10,
    ACHIEVE_NORMALDECO = 11,
    ACHIEVE_NEDIUMDECO = 12,
    ACHIEVE_HIGHMDECO = 13,
};

enum class ChapterType : std::int32_t {
    type_none = -1,
    type_first = 0,
    type_second = 1,
    type_third = 2,
    type_forth = 3,
    type_fifth = 4,
    type_max = 5,
};

enum class TravelDesType : std::int32_t {
    type_none = -1,
    type_start = 0,
    type_normal = 1,
    type_special = 2,
    type_end = 3,
    type_max = 4,
};

enum class CinemaType : std::int32_t {
    type_none = -1,
    type_normal = 0,
    type_inset = 1,
    type_black = 2,
    type_max = 3,
};

// The tutorial steps; each completed step is one bit of the player's state.
enum teach_Idx : std::int32_t {
    step_none = -1,
    step_catRack = 0,
    step_catCompound = 1,
    step_catCage = 2,
    step_catShop = 3,
    step_dailySign = 4,
    step_watchAd = 5,
    step_achieveReward = 6,
    step_switchPage = 7,
    step_putCat = 8,
    step_buyFurniture = 9,
    step_rewardPool = 10,
    step_cage_upgrade = 11,
    step_travel = 12,
    step_cubeShop = 13,
    step_max = 14,
};

// The member name of a prop type ("Prop_type_doubleGold"), as analytics send it.
const char* propTypeName(Prop_type type);

} // namespace zorv::Common

namespace zorv {

enum class room_type : std::int32_t {
    type_none = -1,
    type_livingRoom = 0,
    type_bedroom = 1,
    type_study = 2,
    type_garret = 3,
    type_backyard = 4,
    type_max = 5,
};

enum class pool_type : std::int32_t {
    type_none = -1,
    type_low = 0,
    type_high = 1,
    type_max = 2,
};

enum class recharge_type : std::int32_t {
    type_none = -1,
    type_normal = 0,
    type_gift = 1,
    type_max = 2,
};

// The member name of a room ("type_livingRoom"), as analytics send it.
const char* roomTypeName(room_type type);

} // namespace zorv

enum Rack_Type : std::int32_t {
    Rack_Type_none = -1,
    Rack_Type_bottom = 0,
    Rack_Type_normal = 1,
    Rack_Type_withOuter = 2,
    Rack_Type_withoutStand = 3,
    Rack_Type_max = 4,
};
