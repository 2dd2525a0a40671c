#pragma once
// The pooled, string-keyed payload of a broadcast, also used as a plain
// parameter bag. A sender takes one with getDefaultBundle(), fills it and hands
// it to BroadcastCenter::BoradCast, which owns it from then on and recycles it
// right after dispatch; listeners only borrow it for their call. A caller that
// takes one for other uses gives it back with recovery().
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/common/ValueBag.h"

namespace zorv {

class DataBundle : public ValueBagFront<DataBundle> {
public:
    DataBundle() = default;
    DataBundle(const DataBundle& other) : ValueBagFront(other) {} // a copy is never pooled
    DataBundle& operator=(const DataBundle&) = delete;

    // Pops the most recently recycled bundle, or makes a new empty one.
    static DataBundle* getDefaultBundle();

    // setValue, getValue and haskey come from ValueBagFront: a key already
    // present logs "重复的key值" and keeps the old value; a missing key or a
    // value of another type gives the default, logged.
    bool empty() const { return m_dicParams.empty(); }
    void clearData() { m_dicParams.clear(); }
    // clearData, then back onto the free pool (bundles from getDefaultBundle only).
    void recovery();

    // Drops a pooled bundle for good: it never comes back from the pool.
    static void discard(DataBundle* bundle);
    static std::size_t poolSize() { return m_defaultBundle.size(); }
    static std::size_t lentCount() { return s_lent.size(); }

private:
    bool m_inPool = false;

    // The free pool (last in, first out) and the bundles handed out from it.
    inline static std::vector<std::unique_ptr<DataBundle>> m_defaultBundle;
    inline static std::unordered_map<const DataBundle*, std::unique_ptr<DataBundle>> s_lent;
};

} // namespace zorv
