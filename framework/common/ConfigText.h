#pragma once
// The texts and lists of configuration records. A table read at start-up
// keeps all of its rows' texts and lists in one store (ConfigStore), and its
// records hold views into it: a few blocks per table instead of a block per
// text and per list, and records half the size. A value set by code (tests,
// hand-made records) owns a copy of its own instead, so it never points into
// a buffer that goes away; copying a view copies the view, which stays good
// as long as the table that holds the store.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zorv::Common {

// The blocks of one table's texts and lists (or of a run of tables read one
// after another). They never move or shrink, so what was handed out stays
// where it is until the store goes.
class ConfigStore {
public:
    // hint: about how many bytes the first block should hold. Each further
    // block doubles the one before, or with grow false holds hint again (a
    // store many tables fill, where a doubled block would mostly lie unused).
    explicit ConfigStore(std::size_t hint, bool grow = true) : m_next(hint < 256 ? 256 : hint), m_grow(grow) {}
    ConfigStore(const ConfigStore&) = delete;
    ConfigStore& operator=(const ConfigStore&) = delete;

    // Room for n bytes at an address that is a multiple of align (a power of two).
    void* take(std::size_t n, std::size_t align) {
        auto at = (reinterpret_cast<std::uintptr_t>(m_at) + (align - 1)) & ~(std::uintptr_t{align} - 1);
        if (!m_at || at + n > reinterpret_cast<std::uintptr_t>(m_end)) {
            const std::size_t size = std::max(m_next, n + align);
            m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
            m_at = m_blocks.back().get();
            m_end = m_at + size;
            if (m_grow) m_next = 2 * size;
            at = (reinterpret_cast<std::uintptr_t>(m_at) + (align - 1)) & ~(std::uintptr_t{align} - 1);
        }
        m_at = reinterpret_cast<char*>(at + n);
        return reinterpret_cast<void*>(at);
    }

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_at = nullptr;
    char* m_end = nullptr;
    std::size_t m_next;
    bool m_grow;
};

// n items of a record's text or list: either a view into a table's store or,
// when code set them, a copy of their own. Ended: a zero follows the items.
template <class T, bool Ended>
class StoredItems {
public:
    StoredItems() = default;
    StoredItems(const StoredItems& o) {
        if (o.m_owned)
            own(o.m_data, o.m_size);
        else
            m_data = o.m_data, m_size = o.m_size;
    }
    StoredItems(StoredItems&& o) noexcept : m_data(o.m_data), m_size(o.m_size), m_owned(o.m_owned) { o.release(); }
    StoredItems& operator=(const StoredItems& o) {
        if (this != &o) {
            StoredItems copy(o);
            swap(copy);
        }
        return *this;
    }
    StoredItems& operator=(StoredItems&& o) noexcept {
        StoredItems moved(std::move(o));
        swap(moved);
        return *this;
    }
    ~StoredItems() {
        if (m_owned) delete[] m_data;
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const T* data() const { return m_data; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    const T& operator[](std::size_t i) const { return m_data[i]; }
    const T& front() const { return m_data[0]; }
    const T& back() const { return m_data[m_size - 1]; }

protected:
    // A view of n items at p that the caller keeps (a table's store).
    void borrow(const T* p, std::size_t n) {
        m_data = p;
        m_size = static_cast<std::uint32_t>(n);
    }
    void own(const T* p, std::size_t n) {
        if (n == 0) return;
        T* copy = new T[n + (Ended ? 1 : 0)];
        std::copy(p, p + n, copy);
        if constexpr (Ended) copy[n] = T{};
        m_data = copy;
        m_size = static_cast<std::uint32_t>(n);
        m_owned = true;
    }

private:
    static const T* none() {
        static constexpr T kNone[1] = {};
        return kNone;
    }
    void release() {
        m_data = none();
        m_size = 0;
        m_owned = false;
    }
    void swap(StoredItems& o) noexcept {
        std::swap(m_data, o.m_data);
        std::swap(m_size, o.m_size);
        std::swap(m_owned, o.m_owned);
    }

    const T* m_data = none();
    std::uint32_t m_size = 0;
    bool m_owned = false;
};

// A text of a record: read like a std::string_view, always ended by a zero
// byte (c_str()), and turned into a std::string where one is asked for.
class ConfigText : public StoredItems<char, true> {
public:
    ConfigText() = default;
    ConfigText(std::string_view s) { own(s.data(), s.size()); }
    ConfigText(const std::string& s) { own(s.data(), s.size()); }
    ConfigText(const char* s) : ConfigText(std::string_view(s)) {}

    // A view of n bytes at s that the caller keeps (a table's store); s[n] is a zero byte.
    static ConfigText inStore(const char* s, std::size_t n) {
        ConfigText t;
        t.borrow(s, n);
        return t;
    }

    std::string_view view() const { return {data(), size()}; }
    operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(view()); }
    std::string str() const { return std::string(view()); }

    const char* c_str() const { return data(); }
    std::size_t length() const { return size(); }
    std::size_t find(std::string_view s, std::size_t from = 0) const { return view().find(s, from); }
    std::size_t find(char c, std::size_t from = 0) const { return view().find(c, from); }
    std::size_t rfind(std::string_view s, std::size_t from = std::string_view::npos) const { return view().rfind(s, from); }
    std::size_t rfind(char c, std::size_t from = std::string_view::npos) const { return view().rfind(c, from); }
    std::string substr(std::size_t at, std::size_t n = std::string_view::npos) const {
        return std::string(view().substr(at, n));
    }
    int compare(std::string_view s) const { return view().compare(s); }

    friend bool operator==(const ConfigText& a, const ConfigText& b) { return a.view() == b.view(); }
    friend bool operator==(const ConfigText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const ConfigText& a, const std::string& b) { return a.view() == std::string_view(b); }
    friend bool operator==(const ConfigText& a, const char* b) { return a.view() == std::string_view(b); }
    friend auto operator<=>(const ConfigText& a, const ConfigText& b) { return a.view() <=> b.view(); }
    friend std::string operator+(std::string a, const ConfigText& b) { return std::move(a.append(b.view())); }
    friend std::string operator+(const char* a, const ConfigText& b) { return std::string(a).append(b.view()); }
    friend std::string operator+(const ConfigText& a, std::string_view b) { return a.str().append(b); }
    friend std::string operator+(const ConfigText& a, const std::string& b) { return a.str().append(b); }
    friend std::string operator+(const ConfigText& a, const char* b) { return a.str().append(b); }
    friend std::string operator+(const ConfigText& a, const ConfigText& b) { return a.str().append(b.view()); }
    friend std::ostream& operator<<(std::ostream& out, const ConfigText& t) { return out << t.view(); }
};

inline std::string& operator+=(std::string& a, const ConfigText& b) { return a.append(b.view()); }

// A list of a record (ints or enumerations): read like a std::vector that
// cannot change, and turned into one where one is asked for.
template <class T>
class ConfigList : public StoredItems<T, false> {
public:
    using value_type = T;
    using const_iterator = const T*;
    using iterator = const T*;
    using size_type = std::size_t;

    ConfigList() = default;
    ConfigList(std::initializer_list<T> items) { this->own(items.begin(), items.size()); }
    ConfigList(const std::vector<T>& items) { this->own(items.data(), items.size()); }

    // A view of n items at p that the caller keeps (a table's store).
    static ConfigList inStore(const T* p, std::size_t n) {
        ConfigList l;
        l.borrow(p, n);
        return l;
    }

    const T& at(std::size_t i) const {
        if (i >= this->size()) throw std::out_of_range("configuration list has no such item");
        return (*this)[i];
    }
    std::vector<T> vector() const { return std::vector<T>(this->begin(), this->end()); }
    operator std::vector<T>() const { return vector(); }

    friend bool operator==(const ConfigList& a, const ConfigList& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }
    friend bool operator==(const ConfigList& a, const std::vector<T>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
};

} // namespace zorv::Common
