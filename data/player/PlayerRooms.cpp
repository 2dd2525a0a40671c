// Rooms and love: what the cats seated on furniture earn on line and off line,
// the love rate shown to the player, bought pieces, owned skins and who sits where.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/config/GameData.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerPlatform.h"
#include "data/player/PlayerRoomsSupport.h"
#include "data/player/seams/PlayerSeams.h"
#include "engine/log.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"

using namespace zorv::Common;
using playerrooms::pieceAddition;
using playerrooms::pieceRow;
using playerrooms::seatCount;

namespace {

// Scene number that addDecoration hands to showCinema while the step_travel lesson is still open.
constexpr int kTravelStoryScene = 14;

// The room-wide bonus of the ornaments (pieces that seat nobody), in percent.
float ornamentPercent(const std::vector<PlayerDecoration>& pieces) {
    float t = 0;
    for (const PlayerDecoration& piece : pieces) {
        const DecorationData* row = pieceRow(piece.m_id);
        // Only rows not marked as furniture count here, each with its skin's bonus included. Two
        // ornaments of 5 and 10 give 15, which the callers turn into the factor 1.15.
        if (row && !row->m_isFurniture) t += static_cast<float>(pieceAddition(piece, *row));
    }
    return t;
}

// A missing row gives the neutral value 1; getOfflineLove then counts the boosted time as one
// further plain share.
float propValue(Prop_type type) {
    const Prop* p = BaseData::m_props1.find(type);
    return p ? p->m_value : 1.0f;
}

// Runs pay(piece, seat, cat, bonus percent) for every seat of the room's
// furniture that holds a cat with a row in the cat table.
template <class Pay>
void forEachSeatedCat(std::vector<PlayerDecoration>& pieces, Pay pay) {
    for (PlayerDecoration& piece : pieces) {
        const DecorationData* row = pieceRow(piece.m_id);
        if (!row || !row->m_isFurniture) continue;
        // The count is bounded by the seat list and by the timer list, so pay may index m_timing
        // with the same i.
        const std::size_t seats = seatCount(piece, *row);
        for (std::size_t i = 0; i < seats; ++i) {
            // An empty seat is passed over before the lookup, otherwise catRow would log -1 as a
            // missing cat.
            if (piece.m_catIds[i] < 0) continue;
            const CatData* cat = playerrooms::catRow(piece.m_catIds[i]);
            if (cat) pay(piece, i, *cat, pieceAddition(piece, *row));
        }
    }
}

// Compares raw ids over the whole list, so -1 would match any empty seat: callers must refuse
// negative ids first.
bool seatedOn(const PlayerDecoration& piece, int catId) {
    return std::find(piece.m_catIds.begin(), piece.m_catIds.end(), catId) != piece.m_catIds.end();
}

} // namespace

// ---- Love ----

void PlayerData::updateDecrationAddLove(float dt) {
    // Rooms are settled one by one, because the ornament percent of a room raises only the love
    // earned in that room.
    for (auto& [room, pieces] : m_playerDecorationsDic) {
        double sum = 0;
        const float t = ornamentPercent(pieces);
        const room_type roomType = room;
        forEachSeatedCat(pieces, [&](PlayerDecoration& piece, std::size_t i, const CatData& cat, int a) {
            piece.m_timing[i] += dt;
            // A seat short of its cat's cooldown keeps its time and goes on from there at the next
            // call.
            if (piece.m_timing[i] < cat.m_loveProductCd) return;
            // Pays for all the time gathered, not just one cooldown, so setting the timer to 0
            // loses no remainder. With speed 2, 10.5 seconds and a bonus of 20 the seat earns 2 *
            // 10.5 * 1.2 = 25.2.
            const double e = cat.m_loveProductSpd * piece.m_timing[i] * (a / 100.0 + 1);
            piece.m_timing[i] = 0;
            zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
            db->setValue("sortIndex", static_cast<int>(i));
            // This is the seat's own amount, before the room's ornament percent and
            // lovePropFactor() are applied to the sum.
            db->setValue("addlove", e);
            db->setValue("room_type", roomType);
            // The address points into the room's vector: it holds only until that vector grows or
            // loses the piece.
            db->setValue("PlayerDecoration", &piece);
            zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_ADDLOVE, db);
            sum += e;
        });
        sum *= (t / 100.0 + 1) * lovePropFactor();
        setLove(Love() + sum);
        // Sent once per room on each call, even when no seat paid and sum is 0.
        zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_ADDLOVE);
    }
}

// Settles an absence in one step. The returned amount has already been added to Love(), so a
// caller must not add it again.
double PlayerData::getOfflineLove(float time) {
    if (!(time > 0)) return 0; // a clock set back earns nothing and keeps the seat timers
    double all = 0;
    for (auto& [room, pieces] : m_playerDecorationsDic) {
        double total = 0;
        const float t = ornamentPercent(pieces);
        forEachSeatedCat(pieces, [&](PlayerDecoration& piece, std::size_t i, const CatData& cat, int a) {
            piece.m_timing[i] += time;
            if (piece.m_timing[i] < cat.m_loveProductCd) return;
            const double d = a / 100.0 + 1;
            double e = cat.m_loveProductSpd * piece.m_timing[i] * d;
            // Each booster adds a share of its own to the plain earnings, and the two do not
            // multiply each other. Its time is capped by the absence, so seconds already on the
            // timer earn no boost. With speed 2, 100 seconds, no bonus and one booster of value 2
            // covering 30 seconds: 200 + 2 * 30 * 2 = 320.
            for (Prop_type booster : {Prop_type_doubleLove, Prop_type_fiveTimesLove}) {
                if (!existPropBuf(booster)) continue;
                const double covered = std::min(time, getPropBufExistTime(booster));
                e += cat.m_loveProductSpd * covered * d * propValue(booster);
            }
            piece.m_timing[i] = 0;
            total += e;
        });
        // lovePropFactor() is left out here, unlike in updateDecrationAddLove: the boosters are
        // already counted per seat for the time they covered.
        all += total * (t / 100.0 + 1);
    }
    setLove(Love() + all);
    return all;
}

namespace {

// The accessories' love bonus as a factor: (their rates summed) / 100 + 1.
double ornamentLoveFactor() {
    double s = 0;
    for (const auto& [id, level] : PlayerData::m_ornamentData) {
        const ornamentData* row = GameData::m_ornamentData.find(id);
        if (!row) continue;
        // Level 1 gives the base rate and each level above it one more step: base 5, step 2 and
        // level 3 give 9. The sign of the level does not matter, so -3 counts like 3.
        s += row->m_loveRate + row->m_addLoveRate * (std::abs(level) - 1);
    }
    return s / 100 + 1;
}

} // namespace

// A rate per second that moves no timer. It sums the cats' bare speeds; piece, skin and room
// ornament percents are not part of it.
double PlayerData::getAllCatLoveProduct() {
    double t = 0;
    for (const auto& [room, pieces] : m_playerDecorationsDic) {
        for (const PlayerDecoration& piece : pieces) {
            const DecorationData* row = pieceRow(piece.m_id);
            if (!row) continue;
            // A negative slot count is raised to 0 before the cast, which would otherwise turn it
            // into a huge number of seats.
            const auto slots = static_cast<std::size_t>(std::max(row->m_slot, 0));
            const std::size_t seats = std::min(piece.m_catIds.size(), slots);
            for (std::size_t i = 0; i < seats; ++i) {
                if (piece.m_catIds[i] < 0) continue;
                if (const CatData* cat = playerrooms::catRow(piece.m_catIds[i])) t += cat->m_loveProductSpd;
            }
        }
    }
    return ornamentLoveFactor() * (t * lovePropFactor());
}

double PlayerData::loveOfSeconds(double seconds) {
    const double rate = getAllCatLoveProduct();
    if (rate > 0) return rate * seconds;
    // Nobody sits on a seat (a player who has not furnished a room yet): the
    // prize is counted as if the best cat reached sat alone, so an hour of
    // love is never nothing and grows with the player.
    const CatData* best = playerrooms::catRow(CurOpenedCatId());
    // If that cat has no row either, the speed is 0 and so is the result.
    const double alone = best ? best->m_loveProductSpd : 0;
    return ornamentLoveFactor() * (alone * lovePropFactor()) * seconds;
}

// ---- Rooms and skins ----

void PlayerData::addDecoration(room_type type, int id) {
    // Looked up with find: operator[] would create the room and so open a locked one.
    auto room = m_playerDecorationsDic.find(type);
    if (room == m_playerDecorationsDic.end()) {
        engine::Log::error(std::string("decoration ") + std::to_string(id) + " bought for the locked room " +
                           roomTypeName(type) + ": not added");
        return;
    }
    const DecorationData* row = pieceRow(id);
    if (!row) return;
    PlayerDecoration piece;
    piece.m_id = id;
    const auto seats = static_cast<std::size_t>(std::max(row->m_slot, 0));
    // Both lists get the same length, so seatCount can later use every seat of the row.
    piece.m_catIds.assign(seats, -1);
    piece.m_timing.assign(seats, 0.0f);
    piece.m_skinId = row->m_skinIds.empty() ? -1 : row->m_skinIds.front();
    // Growing the vector may move its pieces: pointers obtained earlier from
    // getPlayerDecorationById are then no longer valid.
    room->second.push_back(piece);
    if (piece.m_skinId >= 0) addDecorationSkin(piece.m_skinId);
    PlayerPlatform::onEvent(std::string("unlock_") + roomTypeName(type), "decoration," + std::to_string(id));
    // The new piece is already counted, so this fires from the third piece on, and again with each
    // further one until the step is completed.
    if (!isTeachCompleted(step_travel) && room->second.size() > 2 && PlayerSeams::showCinema)
        PlayerSeams::showCinema(kTravelStoryScene);
}

// With several pieces of the same id the first one is returned. The pointer leads into the room's
// vector and must not be kept across a purchase.
PlayerDecoration* PlayerData::getPlayerDecorationById(room_type type, int id) {
    auto room = m_playerDecorationsDic.find(type);
    if (room == m_playerDecorationsDic.end()) return nullptr;
    for (PlayerDecoration& piece : room->second)
        if (piece.m_id == id) return &piece;
    return nullptr;
}

void PlayerData::addDecorationSkin(int skinId) {
    if (!checkDecorationSkin(skinId)) m_playerSkins.push_back(skinId);
}

bool PlayerData::checkDecorationSkin(int skinId) {
    return std::find(m_playerSkins.begin(), m_playerSkins.end(), skinId) != m_playerSkins.end();
}

// ---- Where a cat is ----
// An empty seat holds -1: asking for cat -1 must not find every empty seat.

bool PlayerData::checkCurCatIsIndoor(room_type type, int catId, int furId) {
    if (catId < 0) return false;
    auto room = m_playerDecorationsDic.find(type);
    if (room == m_playerDecorationsDic.end()) return false;
    return std::any_of(room->second.begin(), room->second.end(),
                       [&](const PlayerDecoration& piece) { return piece.m_id == furId && seatedOn(piece, catId); });
}

// Returns the name of the piece the cat sits on, not of the room, and an empty string when it sits
// nowhere. A piece without a row is passed over and the search goes on.
std::string PlayerData::checkCurCatIsInAllRoom(int catId) {
    if (catId < 0) return "";
    for (const auto& [room, pieces] : m_playerDecorationsDic) {
        for (const PlayerDecoration& piece : pieces) {
            if (!seatedOn(piece, catId)) continue;
            if (const DecorationData* row = pieceRow(piece.m_id)) return row->m_name;
        }
    }
    return "";
}

// Goes by the cat noted at the place, not by m_isTraveling: after finishTravel the cat still
// counts as away until resetTravel puts -1 there.
bool PlayerData::checkCurCatIsInTravel(int catId) {
    if (catId < 0) return false;
    return std::any_of(m_playerPlaceDic.begin(), m_playerPlaceDic.end(),
                       [&](const auto& entry) { return entry.second.m_catId == catId; });
}
