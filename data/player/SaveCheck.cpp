/*
 * Goes through the static player state area by area and gathers the outcome in one Result. The
 * check functions hand their verdicts to a shared Checker, which keeps the first problem but lets
 * the remaining checks run on. Lookups pass any key while their table is empty, so the
 * configuration has to be loaded first for them to have an effect. Entries that no table knows are
 * erased from the player state itself, not from a copy, and each leaves a line in the Result.
 */
#include "data/player/SaveCheck.h"

#include <cmath>
#include <iterator>

#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "data/player/PlayerData.h"

using namespace zorv::Common;

namespace {

// Holds the Result by reference and writes straight into it, so it must not outlive the one that
// run() creates.
class Checker {
public:
    explicit Checker(SaveCheck::Result& result) : m_result(result) {}

    // False (and the file is damaged) when the value cannot be. The words
    // are put together only then: a save holds thousands of values.
    template <class Words>
    bool require(bool holds, Words&& what) {
        // A later failure still returns false, but the text of the first one stands.
        if (!holds && m_result.ok) {
            m_result.ok = false;
            m_result.problem = what();
        }
        return holds;
    }
    bool amount(double v, const char* what) {
        // isfinite refuses NaN and both infinities, so 0 and any finite value above it pass;
        // finite() lets negative values through as well.
        return require(std::isfinite(v) && v >= 0, [&] { return std::string(what) + " " + text(v); });
    }
    bool finite(double v, const char* what) {
        return require(std::isfinite(v), [&] { return std::string(what) + " " + text(v); });
    }

    // A table that is loaded and lacks the key.
    template <class Table, class K>
    static bool unknown(const Table& table, const K& key) {
        // An empty table counts as not loaded: no key is unknown to it, so it can neither fail a
        // value nor drop an entry.
        return !table.empty() && !table.contains(key);
    }

    // Drops the entries of a map or list whose key no table knows.
    template <class C, class Pred>
    void drop(C& c, Pred isUnknown, const char* what) {
        for (auto it = c.begin(); it != c.end();) {
            const int id = idOf(*it);
            if (isUnknown(id)) {
                m_result.dropped.push_back(std::string(what) + " " + std::to_string(id) + " that no table knows");
                // erase returns the entry after the removed one, so only a kept entry moves the
                // iterator on; moving it in both cases would skip a neighbour.
                it = c.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    // Map entries give their key, records their m_id and plain lists the number itself. A
    // container of another element type needs its own overload before drop() can take it.
    template <class K, class V>
    static int idOf(const std::pair<K, V>& e) { return static_cast<int>(e.first); }
    static int idOf(int v) { return v; }
    static int idOf(const PlayerCubeItemData& o) { return o.m_id; }
    static int idOf(const PlayerDecoration& d) { return d.m_id; }
    static std::string text(double v) { return std::isnan(v) ? "NaN" : std::to_string(v); }

    SaveCheck::Result& m_result;
};

// A negative id fails even with no cat table loaded, so a caller that allows -1 for no cat must
// test for it first.
bool isCat(int id) { return id >= 0 && !Checker::unknown(BaseData::m_catDatas, id); }

void checkCurrencies(Checker& c) {
    using P = PlayerData;
    c.amount(P::m_gold, "gold");
    c.amount(P::m_love, "love");
    c.amount(P::m_exp, "experience");
    c.require(P::m_level >= 0, [] { return "level " + std::to_string(P::m_level); });
    c.require(P::m_catProductTimes >= 1, [] { return "gold multiplier " + std::to_string(P::m_catProductTimes); });
    c.amount(P::m_remainTime, "gold multiplier seconds");
    c.amount(P::m_autoCompundTime, "automatic merging seconds");
    c.require(isCat(P::m_curOpenedCatId), [] { return "highest cat " + std::to_string(P::m_curOpenedCatId); });
    c.require(isCat(P::m_curCatCageCatId), [] { return "cage cat " + std::to_string(P::m_curCatCageCatId); });
    // Booster seconds and achievement progress may be negative here; only NaN and the infinities
    // damage the file.
    for (const auto& [type, left] : P::m_propUsedInfo) c.finite(left, "booster seconds");
    for (const auto& [key, a] : P::m_achieveMent) c.finite(a.m_curVal, "achievement progress");
}

void checkDailySign(Checker& c) {
    using P = PlayerData;
    c.require(P::m_curDailySignDay >= 0 && P::m_curDailySignDay <= 6,
              [] { return "sign-in day " + std::to_string(P::m_curDailySignDay); });
    c.require(P::m_dailySignNum >= 0 && !Checker::unknown(GameData::m_dailySignData, P::m_dailySignNum),
              [] { return "sign-in group " + std::to_string(P::m_dailySignNum); });
}

void checkBoard(Checker& c) {
    int index = 0;
    for (const auto& slot : PlayerDataBase::m_playerCatRacks) {
        const auto at = [index](const char* what, int value) {
            return "slot " + std::to_string(index) + what + std::to_string(value);
        };
        // A slot's number must equal its position: slots numbered 0, 1, 3 fail at index 2 with
        // "slot 2 numbered 3".
        c.require(slot->m_id == index, [&] { return at(" numbered ", slot->m_id); });
        c.require(slot->m_catId == -1 || isCat(slot->m_catId), [&] { return at(" holding cat ", slot->m_catId); });
        c.require(!Checker::unknown(BaseData::m_rackDatas, slot->m_rackId),
                  [&] { return at(" of shelf style ", slot->m_rackId); });
        c.finite(slot->m_timing, "slot timer");
        ++index;
    }
}

void checkTravel(Checker& c) {
    using P = PlayerData;
    // The count goes up for each place whether or not the table knows its key, since it is
    // compared first. Keys 0, 1, 3 fail at 3, where 2 was due.
    int expected = 0;
    for (const auto& [key, place] : P::m_playerPlaceDic) {
        // The operations walk the places by key from 0 without gaps.
        c.require(key == expected++ && !Checker::unknown(GameData::m_travelPlaceDatas, key),
                  [k = key] { return "travel place " + std::to_string(k); });
        c.finite(place.m_time, "journey time");
        c.finite(place.m_travelTiming, "journey timer");
        c.finite(place.m_cinemaTiming, "journey event timer");
        // ITEM_NONE, a box not rolled yet, passes; ITEM_MAX itself does not.
        for (std::size_t b = 0; b < place.m_rewardTypes.size(); ++b)
            c.require(place.m_rewardTypes[b] >= ITEM_NONE && place.m_rewardTypes[b] < ITEM_MAX,
                      [t = place.m_rewardTypes[b]] { return "box item type " + std::to_string(t); });
    }
}

void checkRooms(Checker& c) {
    using P = PlayerData;
    for (auto& [room, pieces] : P::m_playerDecorationsDic) {
        // Unknown pieces go before the seat timers are checked, so a bad timer in such a piece
        // disappears with it instead of making the file damaged.
        c.drop(pieces, [](int id) { return Checker::unknown(GameData::m_decorationDatas, id); }, "furniture piece");
        for (const PlayerDecoration& piece : pieces)
            for (float t : piece.m_timing) c.finite(t, "seat timer");
    }
}

// What can go without loss: things the tables no longer offer.
void dropUnknown(Checker& c) {
    using P = PlayerData;
    c.drop(P::m_playerSkins, [](int id) { return Checker::unknown(GameData::m_decorationSkinDatas, id); },
           "decoration skin");
    c.drop(P::m_ornamentData, [](int id) { return Checker::unknown(GameData::m_ornamentData, id); }, "accessory");
    c.drop(P::m_propNum, [](int id) { return Checker::unknown(BaseData::m_props, id); }, "held booster");
    // The counts are keyed by cat id, so the cat table decides which of them stay.
    c.drop(P::shopBuyNum, [](int id) { return Checker::unknown(BaseData::m_catDatas, id); }, "cat shop count of cat");
    c.drop(P::m_playerHasBuy, [](int id) { return Checker::unknown(GameData::m_rechargeItemDatas, id); },
           "purchase flag of pack");
    c.drop(P::m_cubeShopItemList, [](int id) { return Checker::unknown(GameData::m_cubeShopData, id); },
           "cube-shop offer");
    c.drop(P::m_playerTravelCollectList, [](int id) { return Checker::unknown(GameData::m_travelCollectDatas, id); },
           "travel picture");
}

} // namespace

SaveCheck::Result SaveCheck::run() {
    Result result;
    Checker c(result);
    checkCurrencies(c);
    checkDailySign(c);
    checkBoard(c);
    checkTravel(c);
    checkRooms(c);
    // This comes last and only for a file that passed, so the lists of a damaged one are left as
    // they were read.
    if (result.ok) dropUnknown(c);
    return result;
}
