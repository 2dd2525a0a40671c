#pragma once
// Small maps of the player's state (ids to counts, levels and progress) kept
// as one sorted array: walking them for the save is reading memory in order,
// and reading a save fills them without a node per entry, as the writer gives
// the keys in ascending order. The subset of std::map that the state uses,
// in the same order; unlike std::map, an insert or erase moves the entries
// after it, so no reference into one is kept across either.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zorv::Common {

template <class K, class V>
class FlatMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    FlatMap() = default;
    FlatMap(std::initializer_list<value_type> entries) {
        for (const value_type& e : entries) insert_or_assign(e.first, e.second);
    }
    FlatMap& operator=(std::initializer_list<value_type> entries) {
        clear();
        for (const value_type& e : entries) insert_or_assign(e.first, e.second);
        return *this;
    }

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }
    void reserve(std::size_t n) { m_entries.reserve(n); }

    iterator lower_bound(const K& key) {
        return std::lower_bound(m_entries.begin(), m_entries.end(), key,
                                [](const value_type& e, const K& k) { return e.first < k; });
    }
    const_iterator lower_bound(const K& key) const { return const_cast<FlatMap&>(*this).lower_bound(key); }
    iterator find(const K& key) {
        const iterator it = lower_bound(key);
        return it != end() && !(key < it->first) ? it : end();
    }
    const_iterator find(const K& key) const { return const_cast<FlatMap&>(*this).find(key); }
    bool contains(const K& key) const { return find(key) != end(); }
    std::size_t count(const K& key) const { return contains(key) ? 1 : 0; }
    V& at(const K& key) {
        const iterator it = find(key);
        if (it == end()) throw std::out_of_range("FlatMap::at");
        return it->second;
    }
    const V& at(const K& key) const { return const_cast<FlatMap&>(*this).at(key); }
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        const iterator it = lower_bound(key);
        if (it != end() && !(key < it->first)) return {it, false};
        return {m_entries.emplace(it, std::piecewise_construct, std::forward_as_tuple(key),
                                  std::forward_as_tuple(std::forward<Args>(args)...)),
                true};
    }
    // hint: where the key belongs if it is right there (end() for the next
    // key of an ascending run); a wrong hint costs a search.
    template <class... Args>
    iterator try_emplace(const_iterator hint, const K& key, Args&&... args) {
        if (hint == end() && (empty() || m_entries.back().first < key)) {
            m_entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                   std::forward_as_tuple(std::forward<Args>(args)...));
            return end() - 1;
        }
        return try_emplace(key, std::forward<Args>(args)...).first;
    }
    // n entries made at the end with default keys and values, for a run
    // read in ascending order to fill in place: the caller gives them keys
    // above every key before them, in order, and erases those it leaves.
    value_type* appendDefault(std::size_t n) {
        const std::size_t at = m_entries.size();
        m_entries.resize(at + n);
        return m_entries.data() + at;
    }
    template <class M>
    std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        auto [it, added] = try_emplace(key, std::forward<M>(value));
        if (!added) it->second = std::forward<M>(value);
        return {it, added};
    }
    template <class M>
    iterator insert_or_assign(const_iterator hint, const K& key, M&& value) {
        const std::size_t before = size();
        const iterator it = try_emplace(hint, key, std::forward<M>(value));
        if (size() == before) it->second = std::forward<M>(value);
        return it;
    }

    iterator erase(const_iterator it) { return m_entries.erase(it); }
    iterator erase(const_iterator first, const_iterator last) { return m_entries.erase(first, last); }
    std::size_t erase(const K& key) {
        const iterator it = find(key);
        if (it == end()) return 0;
        m_entries.erase(it);
        return 1;
    }

    friend bool operator==(const FlatMap& a, const FlatMap& b) { return a.m_entries == b.m_entries; }

private:
    std::vector<value_type> m_entries; // ascending keys, each once
};

} // namespace zorv::Common
