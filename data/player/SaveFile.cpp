#include "data/player/SaveFile.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/player/PlayerData.h"
#include "data/player/SaveChecksum.h"
#include "engine/binary.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/md5.h"

using namespace zorv::Common;
using engine::BinaryReader;
using engine::BinaryWriter;
using engine::DateTime;

namespace {

// ---- Writing ----

using engine::storeLittle;

void writeDate(BinaryWriter& bw, const DateTime& d, engine::DateTextWriter& dates) {
    SaveFile::putDate(bw.extend(SaveFile::kDateBytes), d, dates);
}

// The save's fixed-size fields, by their type: the bytes each takes.
template <class T>
constexpr std::size_t fieldBytes() {
    if constexpr (std::is_same_v<T, DateTime>) {
        return SaveFile::kDateBytes;
    } else {
        static_assert(std::is_same_v<T, bool> || std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int32_t> ||
                          std::is_same_v<T, float> || std::is_same_v<T, double>,
                      "a field the save has a form for");
        return sizeof(T);
    }
}

template <class T>
void putField(std::uint8_t*& at, engine::DateTextWriter& dates, const T& value) {
    if constexpr (std::is_same_v<T, DateTime>) SaveFile::putDate(at, value, dates);
    else if constexpr (std::is_same_v<T, bool>) *at = value ? 1 : 0;
    else if constexpr (std::is_same_v<T, std::uint8_t>) *at = value;
    else if constexpr (std::is_same_v<T, float>) storeLittle(at, std::bit_cast<std::uint32_t>(value));
    else if constexpr (std::is_same_v<T, double>) storeLittle(at, std::bit_cast<std::uint64_t>(value));
    else storeLittle(at, value);
    at += fieldBytes<T>();
}

// Fixed-size fields one after another, in room taken once for all of them,
// its size counted from their types: a run of records between those of
// variable size, with no check of room per value.
template <class... T>
void writeFields(BinaryWriter& bw, engine::DateTextWriter& dates, const T&... values) {
    std::uint8_t* at = bw.extend((fieldBytes<T>() + ...));
    (putField(at, dates, values), ...);
}

// A count and its entries, in room taken once for all of them: fields(entry)
// gives an entry's fixed-size fields as a tuple, whose types size it.
template <class Entries, class Fields>
void writeEntries(BinaryWriter& bw, engine::DateTextWriter& dates, const Entries& entries, Fields fields) {
    using Tuple = decltype(fields(*std::begin(entries)));
    constexpr std::size_t kEntryBytes = []<std::size_t... I>(std::index_sequence<I...>) {
        return (std::size_t{0} + ... + fieldBytes<std::tuple_element_t<I, Tuple>>());
    }(std::make_index_sequence<std::tuple_size_v<Tuple>>());
    const std::size_t n = std::size(entries);
    std::uint8_t* at = bw.extend(4 + kEntryBytes * n);
    putField(at, dates, static_cast<std::int32_t>(n));
    for (const auto& entry : entries)
        std::apply([&](const auto&... values) { (putField(at, dates, values), ...); }, fields(entry));
}

// Bit i of the low eight bits of bits as byte i of a word, 1 or 0.
std::uint64_t byteOfEachFlag(std::uint64_t bits) {
    // Each byte a copy of the eight bits, byte i keeping bit i alone, then a
    // byte that is not 0 turned into 1 (adding 0x7f carries into no other byte).
    const std::uint64_t own = ((bits & 0xff) * 0x0101010101010101u) & 0x8040201008040201u;
    return ((own + 0x7f7f7f7f7f7f7f7fu) >> 7) & 0x0101010101010101u;
}

void writeCount(BinaryWriter& bw, std::size_t n) { bw.writeInt32(static_cast<std::int32_t>(n)); }

// A map of ints to ints as its count and its pairs, written at once.
void writeIntPairs(BinaryWriter& bw, const FlatMap<int, int>& map) {
    std::uint8_t* at = bw.extend(4 + 8 * map.size());
    storeLittle(at, static_cast<std::int32_t>(map.size()));
    at += 4;
    for (const auto& [key, value] : map) {
        storeLittle(at, static_cast<std::int32_t>(key));
        storeLittle(at + 4, static_cast<std::int32_t>(value));
        at += 8;
    }
}

// Record 31's entries go in one pass into room for all of them at their
// most, an entry of up to eight tiers with its word of flags.
constexpr std::size_t kMostAchievementBytes = 17 + 8;

// An entry of more tiers than a word holds (a hand-made state): the bytes
// written so far kept, room for this entry and the rest at their most, and
// its tier flags put in; returns where the entry goes.
[[gnu::noinline, gnu::cold]] std::uint8_t* roomForManyTiers(BinaryWriter& bw, std::uint8_t*& start, std::uint8_t* at,
                                                            const zorv::Common::TierFlags& flags, std::size_t entriesLeft) {
    bw.keep(static_cast<std::size_t>(at - start));
    start = at = bw.roomFor(17 + flags.size() + kMostAchievementBytes * entriesLeft);
    flags.writeBytes(at + 17);
    return at;
}

// Record 31: one-byte keys; an achievement beyond 255 cannot be stored. A
// few hundred entries, each with a few tiers stored as one word whose bytes
// past them the next entry covers.
void writeAchievements(BinaryWriter& bw) {
    const auto& map = PlayerData::m_achieveMent;
    const auto first = map.lower_bound(0), end = map.lower_bound(256);
    const auto leftOut = [](int key) {
        engine::Log::error("achievement " + std::to_string(key) + " is beyond the save file's byte key");
    };
    for (auto it = map.begin(); it != first; ++it) leftOut(it->first);
    const auto count = static_cast<std::size_t>(end - first);
    bw.writeInt32(static_cast<std::int32_t>(count));
    std::uint8_t* start = bw.roomFor(kMostAchievementBytes * count);
    std::uint8_t* at = start;
    for (const auto *e = std::to_address(first), *last = std::to_address(end); e != last; ++e) {
        const auto& [key, a] = *e;
        const std::size_t tiers = a.m_isGet.size();
        if (tiers <= 8) [[likely]]
            storeLittle(at + 17, byteOfEachFlag(a.m_isGet.firstBits()));
        else
            at = roomForManyTiers(bw, start, at, a.m_isGet, static_cast<std::size_t>(last - e));
        at[0] = static_cast<std::uint8_t>(key);
        storeLittle(at + 1, a.id);
        storeLittle(at + 5, std::bit_cast<std::uint64_t>(a.m_curVal));
        storeLittle(at + 13, static_cast<std::int32_t>(tiers));
        at += 17 + tiers;
    }
    bw.keep(static_cast<std::size_t>(at - start));
    for (auto it = end; it != map.end(); ++it) leftOut(it->first);
}

void writeBlockA(BinaryWriter& bw, engine::DateTextWriter& dates) {
    using P = PlayerData;
    using std::tuple;
    writeFields(bw, dates,
                engine::Clock::now(),                     // 1
                P::Exp(),                                 // 2
                P::Level(),                               // 3
                P::Gold(),                                // 4
                P::Diamond());                            // 5
    bw.writeString(P::m_curBgMusic);                      // 6
    writeFields(bw, dates,
                P::m_curMedalIconId,                      // 7
                P::HeadIconId(),                          // 8
                P::CurOpenedCatId());                     // 9
    bw.writeString(P::m_accountId);                       // 10
    writeFields(bw, dates,
                P::Love(),                                // 11
                P::CurCatCageSpeedUpTimes(),              // 12
                P::m_catProductTimes,                     // 13
                P::m_remainTime,                          // 14
                P::m_quitTime.at());                      // 15
    bw.writeString(P::m_nickName);                        // 16
    writeIntPairs(bw, P::shopBuyNum);                     // 17
    writeFields(bw, dates,
                P::m_curMedalIconId,                      // 18
                P::m_lastGetFreeCageTime,                 // 19
                P::m_lastGetHighLevCageTime,              // 20
                P::m_dailySignNum,                        // 21
                P::m_curDailySignDay,                     // 22
                P::m_isGetDailySignRew,                   // 23
                P::m_lastGetDailySignTime,                // 24
                P::m_unlockMedal,                         // 25
                P::m_teachStepVal,                        // 26
                P::m_curRotateNum,                        // 27
                P::m_lastRotateTime,                      // 28
                P::m_lastGetFreeCageTime,                 // 29
                P::m_lastGetHighLevCageTime);             // 30

    writeAchievements(bw);                                // 31
    writeIntPairs(bw, P::m_ornamentData);                 // 32
    writeEntries(bw, dates, P::m_propUsedInfo,            // 33
                 [](const auto& e) { return tuple{static_cast<std::uint8_t>(e.first), e.second}; });
    writeEntries(bw, dates, P::m_playerHasBuy, [](const auto& e) { return tuple{e.first, e.second}; }); // 34
    writeFields(bw, dates,
                P::m_compoundGameExitTime.at(),           // 35
                P::m_decorationGameExitTime.at(),         // 36
                P::CurCatCageCatId(),                     // 37
                P::m_rewardNums,                          // 38
                P::m_lastRewardTime,                      // 39
                P::m_lastDiscountTime);                   // 40
    PlayerDataBase::saveRackData(bw);                     // 41
    writeCount(bw, P::m_playerDecorationsDic.size());     // 42
    for (const auto& [room, pieces] : P::m_playerDecorationsDic) {
        writeFields(bw, dates, static_cast<std::int32_t>(room), static_cast<std::int32_t>(pieces.size()));
        for (const PlayerDecoration& piece : pieces) piece.saveToFile(bw);
    }
    writeEntries(bw, dates, P::m_playerSkins, [](int skin) { return tuple{skin}; }); // 43
}

void writeLaterBlocks(BinaryWriter& bw, engine::DateTextWriter& dates) {
    using P = PlayerData;
    using std::tuple;
    writeFields(bw, dates,
                P::m_diamondAdsNum,                       // 44 (B)
                P::m_loveAdsNum);                         // 45
    writeEntries(bw, dates, P::m_playerChapterList,       // 46 (C)
                 [](ChapterType c) { return tuple{static_cast<std::int32_t>(c)}; });
    writeEntries(bw, dates, P::m_playerTravelCollectList, [](int pic) { return tuple{pic}; }); // 47
    writeCount(bw, P::m_playerPlaceDic.size());           // 48
    for (const auto& [key, place] : P::m_playerPlaceDic) {
        bw.writeInt32(key);
        place.saveToFile(bw, dates);
    }
    writeFields(bw, dates,
                P::m_autoCompundTime,                     // 49
                P::m_firstLoginRewardNum,                 // 50 (D)
                P::m_firstLoginTime,                      // 51
                P::Chuck(),                               // 52 (E)
                P::m_travelTimes);                        // 53
    writeEntries(bw, dates, P::m_playerPlaceDic, [](const auto& e) { // 54
        const PlayerTravelPlace& place = e.second;
        return tuple{e.first,
                     static_cast<std::int32_t>(place.m_rewardTypes[0]), place.m_rewardNums[0],
                     static_cast<std::int32_t>(place.m_rewardTypes[1]), place.m_rewardNums[1],
                     static_cast<std::int32_t>(place.m_rewardTypes[2]), place.m_rewardNums[2]};
    });
    writeFields(bw, dates,
                P::m_cubeshopRefreshNum,                  // 55
                P::m_lastCubeShopTime);                   // 56
    writeEntries(bw, dates, P::m_cubeShopItemList,        // 57
                 [](const PlayerCubeItemData& offer) { return tuple{offer.m_id, offer.m_hasBuy}; });
    writeIntPairs(bw, P::m_propNum);                      // 58 (F)
    writeFields(bw, dates,
                PlayerDataBase::m_curUsedBgIdx,           // 59
                P::m_compoundGameExitTime.high(),         // 60 (G)
                P::m_decorationGameExitTime.high(),       // 61
                P::m_quitTime.high(),                     // 62
                P::m_nextPaymentId);                      // 63 (H)
    writeEntries(bw, dates, P::m_pendingPayments,         // 64
                 [](const zorv::Common::PlayerPendingPayment& pay) { return tuple{pay.m_id, pay.m_packId}; });
    // The orders apart from record 64, so that a reader of block H alone still reads it.
    writeCount(bw, P::m_pendingPayments.size());          // 65 (I)
    for (const zorv::Common::PlayerPendingPayment& pay : P::m_pendingPayments) {
        bw.writeInt32(pay.m_id);
        bw.writeString(pay.m_orderId);
    }
}

// ---- Reading ----

// Values read where they lie from bytes already known to hold them all: a
// run of fixed-size entries whose count was checked against the bytes left,
// or the fixed part of an entry that is there whole. No check per value.
class Fields {
public:
    explicit Fields(std::span<const std::uint8_t> bytes) : m_p(bytes.data()) {}
    std::int32_t i32() { return get<std::int32_t>(); }
    std::uint8_t byte() { return *m_p++; }
    float f32() { return std::bit_cast<float>(get<std::uint32_t>()); }
    double f64() { return std::bit_cast<double>(get<std::uint64_t>()); }
    bool boolean() { return *m_p++ != 0; }

private:
    template <class T>
    T get() {
        const T value = engine::loadLittle<T>(m_p);
        m_p += sizeof value;
        return value;
    }
    const std::uint8_t* m_p;
};

// The engine's reader (engine/binary.h), knowing which record it is in and
// what went wrong first. Texts are read in place: a date is parsed where it
// lies, with no string made for it.
class RecordReader {
public:
    explicit RecordReader(std::span<const std::uint8_t> bytes) : m_br(bytes) {}

    void at(int record) {
        if (ok()) m_record = record;
    }
    bool ok() const { return m_problem.empty() && m_br.ok(); }
    bool atEnd() const { return ok() && m_br.atEnd(); }
    std::size_t position() const { return m_br.position(); }
    std::size_t remaining() const { return m_br.remaining(); }

    void fail(std::string problem) {
        if (!m_problem.empty()) return;
        m_problem = std::move(problem);
        m_failOffset = m_br.position();
    }

    // The board slots have their own loader on the engine's reader; it goes
    // on from here and this reader after what it read.
    template <class Load>
    bool withBinaryReader(Load load) {
        return load(m_br);
    }

    std::int32_t i32() { return m_br.readInt32(); }
    std::uint8_t byte() { return m_br.readByte(); }
    float f32() { return m_br.readFloat(); }
    double f64() { return m_br.readDouble(); }
    bool boolean() { return m_br.readBool(); }
    std::string string() { return std::string(text()); }

    // A date in the save's form at at, its kDateBytes known to be there: its
    // one-byte length and the text, parsed into d; false when it is not that.
    bool dateAt(const std::uint8_t* at, DateTime& d) {
        return at[0] == DateTime::kTextLength && m_dates.parse(reinterpret_cast<const char*>(at + 1), d);
    }

    DateTime date() {
        DateTime d;
        // The usual case at once: a whole date's text with its one-byte length.
        if (const auto left = rest(); left.size() >= SaveFile::kDateBytes && dateAt(left.data(), d)) {
            m_br.skipRead(SaveFile::kDateBytes);
            return d;
        }
        const std::size_t at = m_br.position();
        const std::string_view t = text();
        if (!ok()) return d;
        if (t.size() == DateTime::kTextLength && m_dates.parse(t.data(), d)) return d;
        m_failOffset = at;
        m_problem = "a date that does not parse";
        return {};
    }

    // A count whose entries (each at least minEntryBytes long) fit in the bytes left.
    [[gnu::always_inline]] std::int32_t count(std::size_t minEntryBytes) {
        const std::size_t at = m_br.position();
        const std::int32_t n = i32();
        if (!ok()) return 0;
        return checked(n, at, minEntryBytes);
    }
    // The same for a count read with its record at once, from offset at.
    [[gnu::always_inline]] std::int32_t checked(std::int32_t n, std::size_t at, std::size_t minEntryBytes) {
        // n * minEntryBytes cannot overflow: n < 2^31 and the entries are a few bytes.
        if (n < 0 || static_cast<std::uint64_t>(n) * minEntryBytes > m_br.remaining()) {
            impossibleCount(at, n);
            return 0;
        }
        return n;
    }

    // A count of entries of exactly entryBytes each, and the bytes holding
    // them: the count's check leaves nothing to check per entry.
    std::pair<std::int32_t, Fields> run(std::size_t entryBytes) {
        const std::int32_t n = count(entryBytes);
        return {n, Fields(m_br.readBytes(static_cast<std::size_t>(n) * entryBytes))};
    }
    // The next n bytes, when all are there; otherwise nothing is read, and the
    // caller reads value by value so that a cut file fails where it did.
    std::optional<Fields> whole(std::size_t n) {
        if (!ok() || m_br.remaining() < n) return std::nullopt;
        return Fields(m_br.readBytes(n));
    }
    // n bytes known to be there (a checked count of one-byte entries).
    std::span<const std::uint8_t> bytes(std::size_t n) { return m_br.readBytes(n); }
    // The bytes left, for a run read where it lies; skip() then moves past
    // what the caller took of them.
    std::span<const std::uint8_t> rest() const { return ok() ? m_br.rest() : std::span<const std::uint8_t>(); }
    void skip(std::size_t n) { m_br.skipRead(n); }

    // An enumeration value within [lo, hi).
    template <class E>
    E enumValue(std::int32_t value, std::int32_t lo, std::int32_t hi, const char* what) {
        if (ok() && (value < lo || value >= hi)) fail(std::string("a ") + what + " out of range: " + std::to_string(value));
        return static_cast<E>(value);
    }

    SaveFile::ReadResult result(int blocks) const {
        SaveFile::ReadResult r;
        r.ok = ok();
        r.blocks = blocks;
        if (!r.ok) {
            r.record = m_record;
            r.offset = m_problem.empty() ? m_br.position() : m_failOffset;
            r.problem = m_problem.empty() ? "the file ends inside a block" : m_problem;
        }
        return r;
    }

private:
    std::string_view text() { return m_br.readText(); }
    [[gnu::noinline, gnu::cold]] void impossibleCount(std::size_t at, std::int32_t n) {
        m_failOffset = at;
        m_problem = "an impossible count " + std::to_string(n);
    }

    // A read past the end or a malformed length stops the engine's reader
    // where it stood; its position is then the place of the problem.
    engine::BinaryReader m_br;
    engine::DateTextReader m_dates; // the day of the last date read
    int m_record = 0;
    std::string m_problem;
    std::size_t m_failOffset = 0;
};

// Eight one-byte flags at once, from the eight bytes at at: bit i is set
// where byte i is not 0. An entry of fewer tiers takes the bits of the bytes
// after it too; past its count they mean nothing (TierFlags).
std::uint64_t flagBitsOfEight(const std::uint8_t* at) {
#if defined(__SSE2__)
    // A byte's top bit set where it is 0, gathered into eight bits.
    const __m128i zero = _mm_cmpeq_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), _mm_setzero_si128());
    return ~static_cast<std::uint64_t>(_mm_movemask_epi8(zero)) & 0xff;
#else
    constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fu, kHigh = 0x8080808080808080u;
    const std::uint64_t w = engine::loadLittle<std::uint64_t>(at);
    // The top bit of each byte set where the byte is not 0 (no carry leaves a byte).
    const std::uint64_t nonZero = (((w & kLow7) + kLow7) | w) & kHigh;
    // Byte i's top bit to bit 56 + i: the products of the bits never meet.
    return ((nonZero >> 7) * 0x0102040810204080u) >> 56;
#endif
}

// Keys come in ascending order from the writer: each goes in at the end
// without a search. A repeated key (a hand-made file) keeps the last value.
template <class Map, class K, class V>
void putLast(Map& map, K key, V value) {
    map.insert_or_assign(map.end(), key, std::move(value));
}

// The same for a larger value, read into its place in the map rather than
// built aside and moved in; it starts as fresh, a repeated key's too.
template <class Map, class K>
typename Map::mapped_type& lastEntry(Map& map, K key, typename Map::mapped_type fresh) {
    const std::size_t before = map.size();
    const auto it = map.try_emplace(map.end(), key, std::move(fresh));
    if (map.size() == before) it->second = std::move(fresh);
    return it->second;
}
template <class Map, class K>
[[gnu::always_inline]] inline typename Map::mapped_type& lastEntry(Map& map, K key) {
    const std::size_t before = map.size();
    const auto it = map.try_emplace(map.end(), key);
    if (map.size() == before) it->second = {};
    return it->second;
}

// The entries of map from before on, made at once from a run, with keys
// ascending as the writer gives them from the key before them. From the
// first that is not (a hand-made file), they go in again one by one, a
// repeated key keeping its last value.
template <class Map>
void keepAscending(Map& map, std::size_t before) {
    const std::size_t size = map.size();
    if (size == 0) return;
    const auto* const entries = std::to_address(map.begin());
    std::size_t i = before == 0 ? 1 : before;
    while (i < size && entries[i - 1].first < entries[i].first) ++i;
    if (i >= size) return;
    const std::vector<typename Map::value_type> rest(map.begin() + static_cast<std::ptrdiff_t>(i), map.end());
    map.erase(map.begin() + static_cast<std::ptrdiff_t>(i), map.end());
    for (const auto& [key, value] : rest) putLast(map, key, value);
}

// A run of n entries, each a key and its value as entry() reads them, put
// at the end into entries made at once.
template <class Map, class Entry>
void putRun(Map& map, std::int32_t n, Entry entry) {
    const std::size_t before = map.size();
    auto* const entries = map.appendDefault(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) entries[i] = entry();
    keepAscending(map, before);
}

// A run of keys and values of four bytes each: on a little-endian machine
// the bytes are the entries' own.
void readIntPairs(RecordReader& r, FlatMap<int, int>& map) {
    using Entry = FlatMap<int, int>::value_type;
    static_assert(sizeof(Entry) == 8 && offsetof(Entry, second) == 4 && std::is_standard_layout_v<Entry>);
    const std::int32_t n = r.count(8);
    if (n == 0) return;
    const std::span<const std::uint8_t> bytes = r.bytes(8 * static_cast<std::size_t>(n));
    const std::size_t before = map.size();
    auto* const entries = map.appendDefault(static_cast<std::size_t>(n));
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(static_cast<void*>(entries), bytes.data(), bytes.size());
    } else {
        for (std::int32_t i = 0; i < n; ++i)
            entries[i] = {engine::loadLittle<std::int32_t>(&bytes[8 * static_cast<std::size_t>(i)]),
                          engine::loadLittle<std::int32_t>(&bytes[8 * static_cast<std::size_t>(i) + 4])};
    }
    keepAscending(map, before);
}

// A room piece of up to the inline seats and as many timers, there whole,
// at once; anything else (nothing is read then) value by value, so that a
// cut or unequal piece fails where it did.
bool readWholePiece(RecordReader& r, PlayerDecoration& piece) {
    using engine::loadLittle;
    const std::span<const std::uint8_t> rest = r.rest();
    if (rest.size() < 16) return false;
    const std::uint8_t* const at = rest.data();
    const auto seats = static_cast<std::uint32_t>(loadLittle<std::int32_t>(at + 8));
    if (seats > PlayerDecoration::kInlineSeats || rest.size() < 16 + 8 * std::size_t{seats} ||
        static_cast<std::uint32_t>(loadLittle<std::int32_t>(at + 12 + 4 * seats)) != seats)
        return false;
    piece.m_id = loadLittle<std::int32_t>(at);
    piece.m_skinId = loadLittle<std::int32_t>(at + 4);
    int* const cats = piece.m_catIds.overwrite(seats);
    float* const timers = piece.m_timing.overwrite(seats);
    for (std::uint32_t i = 0; i < seats; ++i) {
        cats[i] = loadLittle<std::int32_t>(at + 12 + 4 * i);
        timers[i] = std::bit_cast<float>(loadLittle<std::uint32_t>(at + 16 + 4 * (seats + i)));
    }
    r.skip(16 + 8 * std::size_t{seats});
    return true;
}

// Record 31, the achievements: a few hundred entries of 17 bytes and their
// tier flags, keys ascending as the writer gives them. Those that are there
// whole, with eight bytes past their fixed part and a key above the last, are
// read in one pass where they lie and put at the end of the map; from the
// first that is not (a cut or hand-made file), entry by entry, so that a
// repeated key keeps its last value and a cut file fails where it did.
void readAchievements(RecordReader& r) {
    auto& map = PlayerData::m_achieveMent;
    map.clear();
    const std::int32_t n = r.count(17);
    if (n == 0) return;
    const std::span<const std::uint8_t> bytes = r.rest();
    const std::uint8_t* at = bytes.data();
    std::size_t left = bytes.size();
    // Entries made at once for all of them and filled where they lie; those
    // the run does not reach are taken off again.
    auto* const entries = map.appendDefault(static_cast<std::size_t>(n));
    auto* const entriesEnd = entries + n;
    auto* e = entries;
    for (int last = -1; e != entriesEnd && left >= 17 + 8; ++e) {
        const int key = at[0];
        // A negative count is a large one here, and too large for the bytes left.
        const auto count = static_cast<std::size_t>(static_cast<std::uint32_t>(engine::loadLittle<std::int32_t>(at + 13)));
        if (key <= last || count > left - 17) break;
        e->first = key;
        achievement& a = e->second;
        a.id = engine::loadLittle<std::int32_t>(at + 1);
        a.m_curVal = std::bit_cast<double>(engine::loadLittle<std::uint64_t>(at + 5));
        if (count <= 8) a.m_isGet.assignFreshBits(flagBitsOfEight(at + 17), count);
        else a.m_isGet.assign(std::span(at + 17, count));
        last = key;
        at += 17 + count;
        left -= 17 + count;
    }
    auto i = static_cast<std::int32_t>(e - entries);
    map.erase(map.begin() + i, map.end());
    r.skip(static_cast<std::size_t>(at - bytes.data()));
    for (; i < n && r.ok(); ++i) {
        achievement* a = nullptr;
        std::int32_t tiers = 0;
        // The fixed part and the tier count at once when they are there whole.
        const std::size_t countAt = r.position() + 13;
        if (auto f = r.whole(1 + 4 + 8 + 4)) {
            a = &lastEntry(map, static_cast<int>(f->byte()));
            a->id = f->i32();
            a->m_curVal = f->f64();
            tiers = r.checked(f->i32(), countAt, 1);
        } else {
            a = &lastEntry(map, static_cast<int>(r.byte()));
            a->id = r.i32();
            a->m_curVal = r.f64();
            tiers = r.count(1);
        }
        const auto flags = r.bytes(static_cast<std::size_t>(tiers));
        // A few tiers at once when eight bytes can be read from them.
        if (flags.size() <= 8 && r.remaining() >= 8 - flags.size())
            a->m_isGet.assignBits(flagBitsOfEight(flags.data()), flags.size());
        else
            a->m_isGet.assign(flags);
    }
}

void readBlockA(RecordReader& r) {
    using P = PlayerData;
    r.at(1);  r.date();
    r.at(2);  P::setExp(r.f64());
    r.at(3);  P::setLevel(r.i32());
    r.at(4);  P::setGold(r.f64());
    r.at(5);  P::setDiamond(r.i32());
    r.at(6);  P::m_curBgMusic = r.string();
    r.at(7);  P::m_curMedalIconId = r.i32();
    r.at(8);  P::setHeadIconId(r.i32());
    r.at(9);  P::setCurOpenedCatId(r.i32());
    r.at(10); P::m_accountId = r.string();
    r.at(11); P::setLove(r.f64());
    r.at(12); P::setCurCatCageSpeedUpTimes(r.i32());
    r.at(13); P::m_catProductTimes = r.i32();
    r.at(14); P::m_remainTime = r.f32();
    r.at(15); P::m_quitTime = r.date();
    r.at(16); P::m_nickName = r.string();
    r.at(17); readIntPairs(r, P::shopBuyNum);
    r.at(18); P::m_curMedalIconId = r.i32();
    r.at(19); P::m_lastGetFreeCageTime = r.date();
    r.at(20); P::m_lastGetHighLevCageTime = r.date();
    r.at(21); P::m_dailySignNum = r.i32();
    r.at(22); P::m_curDailySignDay = r.i32();
    r.at(23); P::m_isGetDailySignRew = r.boolean();
    r.at(24); P::m_lastGetDailySignTime = r.date();
    r.at(25); P::m_unlockMedal = r.i32();
    r.at(26); P::m_teachStepVal = r.i32();
    r.at(27); P::m_curRotateNum = r.i32();
    r.at(28); P::m_lastRotateTime = r.date();
    r.at(29); P::m_lastGetFreeCageTime = r.date();
    r.at(30); P::m_lastGetHighLevCageTime = r.date();
    r.at(31);
    readAchievements(r);
    r.at(32);
    P::m_ornamentData.clear();
    readIntPairs(r, P::m_ornamentData);
    r.at(33);
    for (std::int32_t i = 0, n = r.count(5); i < n && r.ok(); ++i) {
        if (i == 0) P::m_propUsedInfo.reserve(P::m_propUsedInfo.size() + static_cast<std::size_t>(n));
        const auto type = r.enumValue<Prop_type>(r.byte(), 0, Prop_type_max, "booster type");
        putLast(P::m_propUsedInfo, type, r.f32());
    }
    r.at(34);
    {
        auto run = r.run(5);
        putRun(P::m_playerHasBuy, run.first, [&f = run.second] {
            const int id = f.i32();
            return std::pair{id, f.boolean()};
        });
    }
    r.at(35); P::m_compoundGameExitTime = r.date();
    r.at(36); P::m_decorationGameExitTime = r.date();
    r.at(37); P::setCurCatCageCatId(r.i32());
    r.at(38); P::m_rewardNums = r.i32();
    r.at(39); P::m_lastRewardTime = r.date();
    r.at(40); P::m_lastDiscountTime = r.date();
    r.at(41);
    if (r.ok() && !r.withBinaryReader(PlayerDataBase::loadRackData)) r.fail("board slots that do not fit the file");
    r.at(42);
    for (std::int32_t i = 0, n = r.count(8); i < n && r.ok(); ++i) {
        const auto room = r.enumValue<zorv::room_type>(r.i32(), 0, static_cast<std::int32_t>(zorv::room_type::type_max), "room");
        std::vector<PlayerDecoration>& pieces = lastEntry(P::m_playerDecorationsDic, room);
        const std::int32_t m = r.count(16);
        pieces.reserve(static_cast<std::size_t>(m));
        for (std::int32_t j = 0; j < m && r.ok(); ++j) {
            PlayerDecoration& piece = pieces.emplace_back();
            if (readWholePiece(r, piece)) continue;
            piece.m_id = r.i32();
            piece.m_skinId = r.i32();
            auto [seats, cats] = r.run(4);
            piece.m_catIds.resize(static_cast<std::size_t>(seats));
            for (int& cat : piece.m_catIds) cat = cats.i32();
            auto [timers, timing] = r.run(4);
            piece.m_timing.resize(static_cast<std::size_t>(timers));
            for (float& t : piece.m_timing) t = timing.f32();
            if (r.ok() && piece.m_catIds.size() != piece.m_timing.size()) r.fail("a piece with unequal seat lists");
        }
    }
    r.at(43);
    auto [skins, f] = r.run(4);
    P::m_playerSkins.reserve(P::m_playerSkins.size() + static_cast<std::size_t>(skins));
    for (std::int32_t i = 0; i < skins; ++i) P::m_playerSkins.push_back(f.i32());
}

void readBlockB(RecordReader& r) {
    r.at(44); PlayerData::m_diamondAdsNum = r.i32();
    r.at(45); PlayerData::m_loveAdsNum = r.i32();
}

template <class Source>
void readPlaceFields(Source& in, PlayerTravelPlace& place) {
    place.m_id = in.i32();
    place.m_catId = in.i32();
    place.m_time = in.f64();
    place.m_round = in.i32();
    place.m_travelTiming = in.f32();
    place.m_cinemaTiming = in.f32();
    place.m_isTraveling = in.boolean();
}

// A journey's cards, each an id and a date's text with its one-byte length,
// read where they lie while they are there whole and their dates parse;
// returns how many. The rest are read value by value, so that a cut or
// damaged card fails where it did.
std::int32_t readWholeCards(RecordReader& r, PlayerTravelPlace& place, std::int32_t cards) {
    constexpr std::size_t kCardBytes = 4 + SaveFile::kDateBytes;
    const std::span<const std::uint8_t> rest = r.rest();
    const std::uint8_t* at = rest.data();
    const auto whole = static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(cards), rest.size() / kCardBytes));
    std::int32_t c = 0;
    for (DateTime d; c < whole; ++c, at += kCardBytes) {
        if (!r.dateAt(at + 4, d)) break;
        place.m_desList.emplace_back(engine::loadLittle<std::int32_t>(at), d);
    }
    r.skip(static_cast<std::size_t>(c) * kCardBytes);
    return c;
}

void readBlockC(RecordReader& r) {
    using P = PlayerData;
    r.at(46);
    for (std::int32_t i = 0, n = r.count(4); i < n && r.ok(); ++i) {
        if (i == 0) P::m_playerChapterList.reserve(P::m_playerChapterList.size() + static_cast<std::size_t>(n));
        P::m_playerChapterList.push_back(
            r.enumValue<ChapterType>(r.i32(), 0, static_cast<std::int32_t>(ChapterType::type_max), "chapter"));
    }
    r.at(47);
    {
        auto [n, f] = r.run(4);
        P::m_playerTravelCollectList.reserve(P::m_playerTravelCollectList.size() + static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) P::m_playerTravelCollectList.push_back(f.i32());
    }
    r.at(48);
    for (std::int32_t i = 0, n = r.count(37); i < n && r.ok(); ++i) {
        const int key = r.i32();
        PlayerTravelPlace& place = lastEntry(P::m_playerPlaceDic, key, PlayerTravelPlace(key));
        // The fixed part at once when it is there whole; a cut file is read
        // value by value, so that it fails where it did.
        if (auto f = r.whole(29)) readPlaceFields(*f, place);
        else readPlaceFields(r, place);
        const std::int32_t cards = r.count(5);
        place.m_desList.reserve(static_cast<std::size_t>(cards));
        std::int32_t c = readWholeCards(r, place, cards);
        for (; c < cards && r.ok(); ++c) {
            const int id = r.i32();
            place.m_desList.emplace_back(id, r.date());
        }
    }
    r.at(49); P::m_autoCompundTime = r.f32();
}

void readBlockD(RecordReader& r) {
    r.at(50); PlayerData::m_firstLoginRewardNum = r.i32();
    r.at(51); PlayerData::m_firstLoginTime = r.date();
}

void readBlockE(RecordReader& r) {
    using P = PlayerData;
    r.at(52); P::setChuck(r.i32());
    r.at(53); P::m_travelTimes = r.i32();
    r.at(54);
    // The count's check leaves every entry there whole; the places come in
    // the map's order, so each is looked for after the one before first.
    auto [boxes, fields] = r.run(28);
    for (auto it = P::m_playerPlaceDic.begin(); boxes > 0; --boxes) {
        const int key = fields.i32();
        std::array<ItemType, 3> types{};
        std::array<int, 3> nums{};
        for (std::size_t b = 0; b < 3; ++b) {
            types[b] = static_cast<ItemType>(fields.i32());
            nums[b] = fields.i32();
        }
        if (it == P::m_playerPlaceDic.end() || it->first != key) it = P::m_playerPlaceDic.find(key);
        if (it == P::m_playerPlaceDic.end()) {
            engine::Log::warning("save file: reward boxes of place " + std::to_string(key) + " without the place");
            continue;
        }
        it->second.m_rewardTypes = types;
        it->second.m_rewardNums = nums;
        ++it;
    }
    r.at(55); P::m_cubeshopRefreshNum = r.i32();
    r.at(56); P::m_lastCubeShopTime = r.date();
    r.at(57);
    auto [n, f] = r.run(5);
    P::m_cubeShopItemList.reserve(P::m_cubeShopItemList.size() + static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        const int id = f.i32();
        P::m_cubeShopItemList.emplace_back(id, f.boolean());
    }
}

void readBlockF(RecordReader& r) {
    r.at(58); readIntPairs(r, PlayerData::m_propNum);
    r.at(59); PlayerDataBase::m_curUsedBgIdx = r.i32();
}

// How far the paid spans reach; without this block each starts at its moment.
void readBlockG(RecordReader& r) {
    using P = PlayerData;
    r.at(60); const DateTime compound = r.date();
    r.at(61); const DateTime decoration = r.date();
    r.at(62); const DateTime quit = r.date();
    if (!r.ok()) return;
    P::m_compoundGameExitTime.restore(P::m_compoundGameExitTime.at(), compound);
    P::m_decorationGameExitTime.restore(P::m_decorationGameExitTime.at(), decoration);
    P::m_quitTime.restore(P::m_quitTime.at(), quit);
}

// Real-money payments waiting for the host's answer; without this block none.
void readBlockH(RecordReader& r) {
    using P = PlayerData;
    r.at(63); const std::int32_t next = r.i32();
    r.at(64);
    std::vector<zorv::Common::PlayerPendingPayment> pending;
    const std::int32_t n = r.count(8);
    pending.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n && r.ok(); ++i) {
        const int id = r.i32();
        pending.emplace_back(id, r.i32());
    }
    if (!r.ok()) return;
    P::m_pendingPayments = std::move(pending);
    // Never below a number already used, so a payment number stays unique.
    int highest = 0;
    for (const auto& pay : P::m_pendingPayments) highest = std::max(highest, pay.m_id);
    // (The largest int has no number above it: a file holding it keeps it as the next.)
    const int above = highest < std::numeric_limits<int>::max() ? highest + 1 : highest;
    P::m_nextPaymentId = std::max({next, above, 1});
}

// The store's order of each waiting payment; without this block a payment has none.
void readBlockI(RecordReader& r) {
    r.at(65);
    auto& pending = PlayerData::m_pendingPayments;
    for (std::int32_t i = 0, n = r.count(5); i < n && r.ok(); ++i) {
        const int id = r.i32();
        std::string order = r.string();
        if (!r.ok()) return;
        // The writer gives the orders in the payments' own order: the payment
        // in the same place first, so that payments of a repeated number (a
        // hand-made file) keep each its own order.
        const auto place = static_cast<std::size_t>(i);
        auto pay = place < pending.size() && pending[place].m_id == id
                       ? pending.begin() + i
                       : std::find_if(pending.begin(), pending.end(),
                                      [id](const zorv::Common::PlayerPendingPayment& p) { return p.m_id == id; });
        if (pay != pending.end()) pay->m_orderId = std::move(order);
        else engine::Log::warning("save file: an order for payment " + std::to_string(id) + ", which is not waiting");
    }
}

bool endsWith(std::span<const std::uint8_t> bytes, const char (&marker)[8]) {
    return bytes.size() >= sizeof marker &&
           std::equal(std::begin(marker), std::end(marker), bytes.end() - sizeof marker,
                      [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

// Last of all, after whatever blocks come before it.
void appendTrailer(BinaryWriter& bw) {
    const std::size_t size = bw.size();
    const std::uint32_t crc = SaveChecksum::crc32(bw.bytes().data(), size);
    bw.writeInt32(static_cast<std::int32_t>(size));
    bw.writeInt32(static_cast<std::int32_t>(crc));
    for (char m : SaveFile::kTrailerMarker) bw.writeByte(static_cast<std::uint8_t>(m));
}

// The size of the last save: the next one is about as large and is built
// without growing its buffer.
thread_local std::size_t t_sizeHint = 4096;

} // namespace

void SaveFile::writeDate(BinaryWriter& bw, const DateTime& d, engine::DateTextWriter& dates) { ::writeDate(bw, d, dates); }

engine::ByteBuffer SaveFile::write() {
    BinaryWriter bw;
    bw.reserve(t_sizeHint + t_sizeHint / 8);
    // One writer of dates for the whole save, and none kept for the next.
    engine::DateTextWriter dates;
    writeBlockA(bw, dates);
    writeLaterBlocks(bw, dates);
    appendTrailer(bw);
    t_sizeHint = bw.size();
    return bw.take();
}

SaveFile::TrailerAt SaveFile::findTrailer(std::span<const std::uint8_t> bytes) {
    std::size_t size = 0;
    if (endsWith(bytes, kTrailerMarker))
        size = kTrailerBytes;
    else if (endsWith(bytes, kMd5TrailerMarker))
        size = kMd5TrailerBytes;
    if (size == 0 || bytes.size() < size) return {Trailer::Absent, 0};
    const std::size_t body = bytes.size() - size;
    BinaryReader br(bytes.subspan(body));
    const std::int32_t length = br.readInt32();
    if (length < 0 || static_cast<std::size_t>(length) != body) return {Trailer::Mismatch, size};
    bool match = false;
    if (size == kTrailerBytes) {
        match = static_cast<std::uint32_t>(br.readInt32()) == SaveChecksum::crc32(bytes.data(), body);
    } else {
        const engine::Md5::Digest digest = engine::Md5::digest(bytes.data(), body);
        match = std::equal(digest.begin(), digest.end(), bytes.begin() + static_cast<std::ptrdiff_t>(body + 4));
    }
    return {match ? Trailer::Whole : Trailer::Mismatch, size};
}

SaveFile::Trailer SaveFile::trailerOf(std::span<const std::uint8_t> bytes) { return findTrailer(bytes).kind; }

SaveFile::ReadResult SaveFile::read(std::span<const std::uint8_t> file) {
    const TrailerAt trailer = findTrailer(file);
    if (trailer.kind == Trailer::Mismatch) {
        ReadResult bad;
        bad.offset = file.size() - trailer.bytes;
        bad.problem = "the trailer does not match the bytes before it (a cut or altered file)";
        return bad;
    }
    ReadResult result = readBlocks(file.first(file.size() - trailer.bytes));
    result.trailer = result.ok && trailer.kind == Trailer::Whole;
    return result;
}

SaveFile::ReadResult SaveFile::readBlocks(std::span<const std::uint8_t> bytes) {
    RecordReader r(bytes);
    std::array<std::size_t, SaveFile::kBlocks> ends{};
    readBlockA(r);
    if (!r.ok()) return r.result(0);
    ends[0] = r.position();

    int blocks = 1;
    using Block = void (*)(RecordReader&);
    static constexpr Block later[] = {readBlockB, readBlockC, readBlockD, readBlockE, readBlockF,
                                    readBlockG, readBlockH, readBlockI};
    for (Block block : later) {
        if (r.atEnd()) break;
        block(r);
        if (!r.ok()) return r.result(blocks);
        ends[static_cast<std::size_t>(blocks)] = r.position();
        ++blocks;
    }

    // What an older file lacks starts as a new game has it.
    if (blocks < 3) PlayerData::initTravel();
    if (blocks < 5) {
        for (auto& [key, place] : PlayerData::m_playerPlaceDic) place = PlayerTravelPlace(key);
    }
    SaveFile::ReadResult result = r.result(blocks);
    result.blockEnds = ends;
    return result;
}
