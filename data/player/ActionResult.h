#pragma once
// What a player action answers: done, or refused with the reason the screen
// shows. Every subsystem's actions (shop, decoration, board, story) return
// it, from their query canX() and from the action X() itself, which asks the
// same query first and changes nothing when it refuses. A caller that drops
// the answer would miss a refusal: the compiler says so.
enum class Refusal {
    Refusal_none,
    Refusal_notEnoughGold,
    Refusal_notEnoughDiamonds,
    Refusal_notEnoughLove,
    Refusal_notEnoughCubes,
    Refusal_boardFull,
    Refusal_alreadyOwned,
    Refusal_locked,
    Refusal_soldOut,
    Refusal_nothingToClaim,
    Refusal_coolDown,
    Refusal_dailyLimit,
    Refusal_unknownItem, // an id no table knows: a stale or forged tap
};

struct [[nodiscard]] ActionResult {
    bool ok = true;
    Refusal reason = Refusal::Refusal_none;

    static ActionResult done() { return {}; }
    static ActionResult refused(Refusal why) { return {false, why}; }
    explicit operator bool() const { return ok; }
    bool operator==(const ActionResult&) const = default;
};

// The message-table key of a refusal's text ("" for none).
const char* refusalMsgKey(Refusal why);
// A short English name for logs and test output.
const char* refusalName(Refusal why);
