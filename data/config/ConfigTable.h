#pragma once
// A keyed container for configuration rows: unique keys, lookup by key, and
// iteration in the order the rows were added (the table's document order,
// which several screens walk). Filled once at start-up, read afterwards.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zorv::Common {

template <class K, class V>
class ConfigTable {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // Adds a row under a new key; false (and nothing changes) when the key is taken.
    bool insert(K key, V value) {
        if (!m_index.try_emplace(key, m_rows.size()).second) return false;
        m_rows.emplace_back(std::move(key), std::move(value));
        return true;
    }

    bool contains(const K& key) const { return m_index.contains(key); }

    const V* find(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_rows[it->second].second;
    }
    V* find(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_rows[it->second].second;
    }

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
        m_rows.clear();
        m_index.clear();
    }

    const_iterator begin() const { return m_rows.begin(); }
    const_iterator end() const { return m_rows.end(); }

private:
    std::vector<value_type> m_rows;
    std::unordered_map<K, std::size_t> m_index;
};

} // namespace zorv::Common
