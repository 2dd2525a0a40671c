/*
 * Turns a refusal into text: one function gives a message-table key, the other plain English
 * words. Both are switches that return string literals, so the pointer is never null, needs no
 * freeing and stays valid for the whole run. A new Refusal value needs a case in each.
 */
#include "data/player/ActionResult.h"

const char* refusalMsgKey(Refusal why) {
    switch (why) {
    case Refusal::Refusal_none: return "";
    case Refusal::Refusal_notEnoughGold: return "key_refuse_gold";
    case Refusal::Refusal_notEnoughDiamonds: return "key_refuse_diamond";
    case Refusal::Refusal_notEnoughLove: return "key_refuse_love";
    case Refusal::Refusal_notEnoughCubes: return "key_refuse_cube";
    case Refusal::Refusal_boardFull: return "key_refuse_boardFull";
    case Refusal::Refusal_alreadyOwned: return "key_refuse_owned";
    case Refusal::Refusal_locked: return "key_refuse_locked";
    case Refusal::Refusal_soldOut: return "key_soldout";
    case Refusal::Refusal_nothingToClaim: return "key_refuse_nothing";
    case Refusal::Refusal_coolDown: return "key_refuse_coolDown";
    case Refusal::Refusal_dailyLimit: return "key_fiveLimite";
    case Refusal::Refusal_unknownItem: return "key_refuse_unknown";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; the result is then
    // the same as for Refusal_none.
    return "";
}

const char* refusalName(Refusal why) {
    switch (why) {
    case Refusal::Refusal_none: return "none";
    case Refusal::Refusal_notEnoughGold: return "not enough gold";
    case Refusal::Refusal_notEnoughDiamonds: return "not enough diamonds";
    case Refusal::Refusal_notEnoughLove: return "not enough love";
    case Refusal::Refusal_notEnoughCubes: return "not enough cubes";
    case Refusal::Refusal_boardFull: return "board full";
    case Refusal::Refusal_alreadyOwned: return "already owned";
    case Refusal::Refusal_locked: return "locked";
    case Refusal::Refusal_soldOut: return "sold out";
    case Refusal::Refusal_nothingToClaim: return "nothing to claim";
    case Refusal::Refusal_coolDown: return "on cool-down";
    case Refusal::Refusal_dailyLimit: return "daily limit reached";
    case Refusal::Refusal_unknownItem: return "unknown item";
    }
    // Unlike the empty key above, this keeps an unlisted value visible in a log and distinct from
    // "none".
    return "?";
}
