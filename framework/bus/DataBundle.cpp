#include "framework/bus/DataBundle.h"

#include "engine/log.h"

namespace zorv {

DataBundle* DataBundle::getDefaultBundle() {
    std::unique_ptr<DataBundle> b;
    if (m_defaultBundle.empty()) {
        b = std::make_unique<DataBundle>();
    } else {
        b = std::move(m_defaultBundle.back());
        m_defaultBundle.pop_back();
    }
    b->m_inPool = false;
    DataBundle* raw = b.get();
    s_lent.emplace(raw, std::move(b));
    return raw;
}

void DataBundle::recovery() {
    clearData();
    if (m_inPool) {
        // A second recovery would let the pool hand one bundle to two users.
        engine::Log::warning("DataBundle::recovery: the bundle is already in the pool");
        return;
    }
    auto it = s_lent.find(this);
    if (it == s_lent.end()) return; // not from the pool: emptied only
    std::unique_ptr<DataBundle> owned = std::move(it->second);
    s_lent.erase(it);
    owned->m_inPool = true;
    m_defaultBundle.push_back(std::move(owned));
}

void DataBundle::discard(DataBundle* bundle) {
    if (!bundle) return;
    s_lent.erase(bundle);
}

} // namespace zorv
