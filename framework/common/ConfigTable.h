#pragma once
// A keyed container for configuration rows: unique keys, lookup by key, and
// iteration in the order the rows were added (the table's document order,
// which several screens walk). Filled once at start-up, read afterwards.
// The key index is one open-addressed array of row numbers, so a table costs
// two allocations however many rows it has.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace zorv::Common {

template <class K, class V>
class ConfigTable {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // Adds a row under a new key; false (and nothing changes, key and value
    // are not moved from) when the key is taken.
    template <class Key = K, class Value = V>
    bool insert(Key&& key, Value&& value) {
        if (2 * (m_rows.size() + 1) > m_slots.size()) rehash(2 * (m_rows.size() + 1));
        std::uint32_t& slot = m_slots[slotOf(key)];
        if (slot != 0) return false;
        m_rows.emplace_back(std::forward<Key>(key), std::forward<Value>(value));
        slot = static_cast<std::uint32_t>(m_rows.size());
        return true;
    }

    // Room for n rows without growing.
    void reserve(std::size_t n) {
        m_rows.reserve(n);
        if (2 * n > m_slots.size()) rehash(2 * n);
    }

    bool contains(const K& key) const { return find(key) != nullptr; }

    const V* find(const K& key) const {
        if (m_slots.empty()) return nullptr;
        const std::uint32_t slot = m_slots[slotOf(key)];
        return slot == 0 ? nullptr : &m_rows[slot - 1].second;
    }
    V* find(const K& key) { return const_cast<V*>(std::as_const(*this).find(key)); }

    // A key that the table lacks is a data error: callers check first.
    const V& at(const K& key) const {
        if (const V* v = find(key)) return *v;
        throw std::out_of_range("configuration table has no such key");
    }
    V& at(const K& key) {
        if (V* v = find(key)) return *v;
        throw std::out_of_range("configuration table has no such key");
    }

    // The row added n-th (document order).
    const value_type& entry(std::size_t n) const { return m_rows.at(n); }

    std::size_t size() const { return m_rows.size(); }
    int count() const { return static_cast<int>(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }
    void clear() {
        // Empty tables (all of them, before the start-up load) take the short
        // way: the emptying of every record type stays out of the caller.
        if (!m_slots.empty() || !m_rows.empty() || m_store) clearRows();
    }

    // Keeps what the rows' texts and lists point into for as long as the table
    // (and every copy of it) lives.
    void keep(std::shared_ptr<const void> store) {
        if (!store || store == m_store) return;
        if (m_store)
            m_store = std::make_shared<std::pair<std::shared_ptr<const void>, std::shared_ptr<const void>>>(
                std::move(m_store), std::move(store));
        else
            m_store = std::move(store);
    }

    const_iterator begin() const { return m_rows.begin(); }
    const_iterator end() const { return m_rows.end(); }

private:
    [[gnu::noinline]] void clearRows() {
        m_rows.clear();
        m_slots.clear();
        m_store.reset();
    }
    static std::size_t hashOf(const K& key) {
        if constexpr (std::is_integral_v<K> || std::is_enum_v<K>)
            // Keys are mostly small consecutive numbers: spread them over the whole word.
            return static_cast<std::size_t>(static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL >> 32);
        else
            return std::hash<K>{}(key);
    }
    // The slot that holds key, or the empty slot where it would go (linear probing;
    // the array is a power of two at most half full).
    std::size_t slotOf(const K& key) const {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hashOf(key) & mask;; i = (i + 1) & mask) {
            const std::uint32_t slot = m_slots[i];
            if (slot == 0 || m_rows[slot - 1].first == key) return i;
        }
    }
    void rehash(std::size_t atLeast) {
        std::size_t size = 16;
        while (size < atLeast) size *= 2;
        m_slots.assign(size, 0);
        for (std::size_t r = 0; r < m_rows.size(); ++r) m_slots[slotOf(m_rows[r].first)] = static_cast<std::uint32_t>(r + 1);
    }

    std::vector<value_type> m_rows;
    std::vector<std::uint32_t> m_slots; // row number + 1 per used slot, 0 for a free one
    std::shared_ptr<const void> m_store;
};

} // namespace zorv::Common
