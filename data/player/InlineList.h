#pragma once
// A short list of plain values whose first N sit in the object itself: a
// room piece's seats (a few per piece, dozens of pieces in a save) are read
// without a request for memory each. Longer lists (a hand-made file) move to
// the heap. The subset of std::vector that the seats' users need, with
// pointers for iterators; it compares equal to a std::vector of the same
// values and takes one by assignment.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace zorv::Common {

template <class T, std::size_t N>
class InlineList {
    static_assert(std::is_trivially_copyable_v<T>, "the values are copied as bytes");
    static_assert(N > 0);

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;

    InlineList() = default;
    InlineList(std::size_t n, const T& value) { assign(n, value); }
    InlineList(std::initializer_list<T> values) { copyIn(values.begin(), values.size()); }
    InlineList(const InlineList& o) { copyIn(o.data(), o.size()); }
    InlineList(InlineList&& o) noexcept { take(o); }
    ~InlineList() { release(); }

    InlineList& operator=(const InlineList& o) {
        if (this != &o) copyIn(o.data(), o.size());
        return *this;
    }
    InlineList& operator=(InlineList&& o) noexcept {
        if (this != &o) {
            release();
            take(o);
        }
        return *this;
    }
    InlineList& operator=(std::initializer_list<T> values) {
        copyIn(values.begin(), values.size());
        return *this;
    }
    InlineList& operator=(const std::vector<T>& values) {
        copyIn(values.data(), values.size());
        return *this;
    }

    T* data() { return m_data; }
    const T* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }

    iterator begin() { return m_data; }
    iterator end() { return m_data + m_size; }
    const_iterator begin() const { return m_data; }
    const_iterator end() const { return m_data + m_size; }
    T& operator[](std::size_t i) { return m_data[i]; }
    const T& operator[](std::size_t i) const { return m_data[i]; }
    T& front() { return m_data[0]; }
    const T& front() const { return m_data[0]; }
    T& back() { return m_data[m_size - 1]; }
    const T& back() const { return m_data[m_size - 1]; }

    void clear() { m_size = 0; }
    void reserve(std::size_t n) {
        if (n > m_capacity) regrow(n);
    }
    void push_back(const T& value) {
        if (m_size == m_capacity) {
            const T copy = value; // value may lie in the storage that moves
            regrow(std::max<std::size_t>(2 * std::size_t{m_capacity}, N));
            m_data[m_size++] = copy;
            return;
        }
        m_data[m_size++] = value;
    }
    // New values are value-initialised (zero), as std::vector's are.
    void resize(std::size_t n) { resize(n, T{}); }
    void resize(std::size_t n, const T& value) {
        if (n > m_size) {
            const T copy = value;
            reserve(n);
            std::fill(m_data + m_size, m_data + n, copy);
        }
        m_size = static_cast<std::uint32_t>(n);
    }
    void assign(std::size_t n, const T& value) {
        const T copy = value;
        m_size = 0;
        resize(n, copy);
    }

    // Room for n values, the list's size n, for the caller to write them all
    // at once (a list read from a file): no value is put there first.
    T* overwrite(std::size_t n) {
        reserve(n);
        m_size = static_cast<std::uint32_t>(n);
        return m_data;
    }

    friend bool operator==(const InlineList& a, const InlineList& b) { return equal(a, b.data(), b.size()); }
    friend bool operator==(const InlineList& a, const std::vector<T>& b) { return equal(a, b.data(), b.size()); }

private:
    static bool equal(const InlineList& a, const T* b, std::size_t n) {
        return a.size() == n && std::equal(a.begin(), a.end(), b);
    }
    bool onHeap() const { return m_data != m_inline; }
    void release() {
        if (onHeap()) delete[] reinterpret_cast<unsigned char*>(m_data);
        m_data = m_inline;
        m_capacity = N;
        m_size = 0;
    }
    // Moves the values to storage for n; only ever grows.
    void regrow(std::size_t n) {
        T* bigger = reinterpret_cast<T*>(new unsigned char[n * sizeof(T)]);
        if (m_size > 0) std::memcpy(bigger, m_data, m_size * sizeof(T));
        if (onHeap()) delete[] reinterpret_cast<unsigned char*>(m_data);
        m_data = bigger;
        m_capacity = static_cast<std::uint32_t>(n);
    }
    void copyIn(const T* values, std::size_t n) {
        if (n > m_capacity) {
            m_size = 0;
            regrow(n);
        }
        if (n > 0) std::memmove(m_data, values, n * sizeof(T));
        m_size = static_cast<std::uint32_t>(n);
    }
    void take(InlineList& o) {
        if (o.onHeap()) {
            m_data = o.m_data;
            m_capacity = o.m_capacity;
            o.m_data = o.m_inline;
            o.m_capacity = N;
        } else {
            std::memcpy(m_inline, o.m_inline, o.m_size * sizeof(T));
        }
        m_size = o.m_size;
        o.m_size = 0;
    }

    T* m_data = m_inline; // m_inline, or the heap once more than N were held
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = N;
    T m_inline[N];
};

} // namespace zorv::Common
