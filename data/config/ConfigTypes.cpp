/*
 * Turns prop types and rooms into their enumerators' spelling, as string literals that callers
 * never free.
 */
#include "data/config/ConfigTypes.h"

namespace zorv::Common {

// Without a default label, compilers that check switches over enumerations can report a member
// added without a case.
const char* propTypeName(Prop_type type) {
    switch (type) {
    case Prop_type_none: return "Prop_type_none";
    case Prop_type_doubleGold: return "Prop_type_doubleGold";
    case Prop_type_fiveTimesGold: return "Prop_type_fiveTimesGold";
    case Prop_type_autoComp: return "Prop_type_autoComp";
    case Prop_type_doubleLove: return "Prop_type_doubleLove";
    case Prop_type_fiveTimesLove: return "Prop_type_fiveTimesLove";
    case Prop_type_journeyTime: return "Prop_type_journeyTime";
    case Prop_type_catDiscount: return "Prop_type_catDiscount";
    case Prop_type_catCageSpeedup: return "Prop_type_catCageSpeedup";
    case Prop_type_max: return "Prop_type_max";
    }
    // Reached by a number outside the members, such as 9; the result is empty, not null.
    return "";
}

} // namespace zorv::Common

namespace zorv {

// Names come without the enumeration's own, so "type_none" alone does not say it means a room.
const char* roomTypeName(room_type type) {
    switch (type) {
    case room_type::type_none: return "type_none";
    case room_type::type_livingRoom: return "type_livingRoom";
    case room_type::type_bedroom: return "type_bedroom";
    case room_type::type_study: return "type_study";
    case room_type::type_garret: return "type_garret";
    case room_type::type_backyard: return "type_backyard";
    case room_type::type_max: return "type_max";
    }
    return "";
}

} // namespace zorv
