#pragma once
// Small records of the player's state: a piece of furniture in a room, a
// destination card of a journey, a cube-shop offer on show and the progress on
// one achievement. Plain values held by PlayerData's containers for the life
// of the process.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "data/player/InlineList.h"
#include "engine/datetime.h"

namespace engine {
class BinaryWriter;
}

// One owned piece in a room, with the cat and the love timer of each seat.
class PlayerDecoration {
public:
    // No piece of the tables has more than three seats: four fit in the record.
    static constexpr std::size_t kInlineSeats = 4;

    int m_id = 0;                 // DecorationData id
    int m_skinId = -1;            // DecorationSkilData id shown, -1 none
    zorv::Common::InlineList<int, kInlineSeats> m_catIds;    // cat per seat, -1 empty
    zorv::Common::InlineList<float, kInlineSeats> m_timing;  // love production seconds per seat

    // One piece of the save file's room record.
    void saveToFile(engine::BinaryWriter& bw) const;
};

namespace zorv::Common {

// A destination card reached on a journey.
class PlayerTravelDes {
public:
    PlayerTravelDes() = default;
    PlayerTravelDes(int id, engine::DateTime time) : m_id(id), m_time(time) {}

    int m_id = 0;             // TravelDesData id
    engine::DateTime m_time;  // moment the card was reached
};

// A cube-shop offer on show.
class PlayerCubeItemData {
public:
    PlayerCubeItemData() = default;
    PlayerCubeItemData(int id, bool hasBuy) : m_id(id), m_hasBuy(hasBuy) {}

    int m_id = 0;  // CubeShopData id
    bool m_hasBuy = false;
};

// A real-money payment sent to the native host and not yet answered: what
// the store's answer naming its order settles. Saved, so that a reply after a
// restart, or the store's delivery at the next start, still pays.
class PlayerPendingPayment {
public:
    PlayerPendingPayment() = default;
    PlayerPendingPayment(int id, int packId, std::string orderId = {})
        : m_id(id), m_packId(packId), m_orderId(std::move(orderId)) {}

    int m_id = 0;     // the payment's own number, never reused
    int m_packId = 0; // RechargeData id, the shop id sent to the host
    // The order the store is asked to take and names in its answer, unique
    // across games; empty for a payment recorded before orders had one.
    std::string m_orderId;
};

// One flag per tier of an achievement, the first 64 in the record itself:
// a save holds a few hundred achievements of a few tiers each, and reading
// it should not ask for memory per achievement. Tiers past 64 (only a
// hand-made file has them) go in a list beside.
class TierFlags {
public:
    static constexpr std::size_t kInline = 64;

    TierFlags() = default;
    TierFlags(std::size_t n, bool value) { assign(n, value); }
    TierFlags(std::initializer_list<bool> flags) {
        for (bool f : flags) push_back(f);
    }

    class reference {
    public:
        reference(TierFlags& flags, std::size_t i) : m_flags(flags), m_i(i) {}
        reference& operator=(bool v) {
            m_flags.set(m_i, v);
            return *this;
        }
        operator bool() const { return m_flags.get(m_i); }

    private:
        TierFlags& m_flags;
        std::size_t m_i;
    };
    class const_iterator {
    public:
        using value_type = bool;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        const_iterator(const TierFlags* flags, std::size_t i) : m_flags(flags), m_i(i) {}
        bool operator*() const { return m_flags->get(m_i); }
        const_iterator& operator++() {
            ++m_i;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++m_i;
            return old;
        }
        bool operator==(const const_iterator& o) const { return m_i == o.m_i; }

    private:
        const TierFlags* m_flags = nullptr;
        std::size_t m_i = 0;
    };

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    bool operator[](std::size_t i) const { return get(i); }
    reference operator[](std::size_t i) { return {*this, i}; }
    bool back() const { return get(m_size - 1); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_size}; }

    void reserve(std::size_t n) {
        if (n > kInline) m_more.reserve(n - kInline);
    }
    void push_back(bool v) {
        if (m_size >= kInline) m_more.push_back(v);
        ++m_size;
        set(m_size - 1, v);
    }
    void assign(std::size_t n, bool v) {
        m_size = n;
        m_bits = v ? ~std::uint64_t{0} : 0;
        m_more.assign(n > kInline ? n - kInline : 0, v);
    }
    void clear() { assign(0, false); }
    // One flag per byte, set where the byte is not 0 (as the save stores them).
    void assign(std::span<const std::uint8_t> flags) {
        m_size = flags.size();
        const std::size_t inlined = flags.size() < kInline ? flags.size() : kInline;
        // Gathered in a local: a member written per flag would be read again
        // after each byte read (bytes may alias it).
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < inlined; ++i) bits |= std::uint64_t{flags[i] != 0} << i;
        m_bits = bits;
        if (flags.size() > kInline) {
            m_more.resize(flags.size() - kInline);
            for (std::size_t i = kInline; i < flags.size(); ++i) m_more[i - kInline] = flags[i] != 0;
        } else {
            m_more.clear();
        }
    }

    // n flags (at most kInline) from the bits of bits, tier i at bit i.
    void assignBits(std::uint64_t bits, std::size_t n) {
        m_more.clear();
        assignFreshBits(bits, n);
    }
    // The same on flags that have none past kInline (made fresh, or cleared).
    void assignFreshBits(std::uint64_t bits, std::size_t n) {
        m_size = n;
        m_bits = bits;
    }

    // The first kInline flags, tier i at bit i; the bits from size() on are 0.
    std::uint64_t inlineBits() const { return m_size >= kInline ? m_bits : m_bits & ((std::uint64_t{1} << m_size) - 1); }

    // The same without clearing the bits from size() on, which mean nothing.
    std::uint64_t firstBits() const { return m_bits; }

    // One byte per flag, 1 or 0, at out (as the save stores them).
    void writeBytes(std::uint8_t* out) const {
        const std::uint64_t bits = m_bits; // a local, for the same reason
        const std::size_t inlined = m_size < kInline ? m_size : kInline;
        for (std::size_t i = 0; i < inlined; ++i) out[i] = static_cast<std::uint8_t>(bits >> i & 1);
        if (m_size > kInline) std::memcpy(out + kInline, m_more.data(), m_size - kInline);
    }

    friend bool operator==(const TierFlags& a, const TierFlags& b) {
        if (a.m_size != b.m_size || a.m_more != b.m_more) return false;
        const std::uint64_t used = a.m_size >= kInline ? ~std::uint64_t{0} : (std::uint64_t{1} << a.m_size) - 1;
        return ((a.m_bits ^ b.m_bits) & used) == 0;
    }

private:
    bool get(std::size_t i) const { return i < kInline ? (m_bits >> i & 1) != 0 : m_more[i - kInline] != 0; }
    void set(std::size_t i, bool v) {
        if (i >= kInline) {
            m_more[i - kInline] = v ? 1 : 0;
            return;
        }
        const std::uint64_t bit = std::uint64_t{1} << i;
        m_bits = v ? m_bits | bit : m_bits & ~bit;
    }

    std::uint64_t m_bits = 0; // tier i at bit i, below kInline; bits at m_size and above mean nothing
    std::size_t m_size = 0;
    // Tiers from kInline on, 1 or 0 a byte: a plain vector is cheaper to make
    // and to empty than a vector<bool>, and it is empty in every real save.
    std::vector<std::uint8_t> m_more;
};

// Progress on one achievement: the counter and which tiers were claimed.
class achievement {
public:
    int id = 0;               // achieveDate id
    double m_curVal = 0;      // compared with the tier targets
    TierFlags m_isGet;        // one per tier: claimed
};

} // namespace zorv::Common
