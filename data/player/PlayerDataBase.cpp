#include "data/player/PlayerDataBase.h"

#include <atomic>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>

#include "engine/binary.h"
#include "engine/random.h"

namespace {

// One block of memory for the slots of a board read at once, each slot made
// in it with a count of its own. Copies of one owner of a shared block would
// take an atomic step per slot; a slot's own count is set as it is made.
// The block goes back when the reader has let go of it and every slot made
// in it is freed.
class alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) SlotBlock {
public:
    static SlotBlock* make(std::size_t bytes) {
        void* raw = ::operator new(sizeof(SlotBlock) + bytes);
        return ::new (raw) SlotBlock(bytes);
    }
    // Room for bytes at align, or nullptr when the block is full.
    void* take(std::size_t bytes, std::size_t align) {
        if (align > __STDCPP_DEFAULT_NEW_ALIGNMENT__) return nullptr;
        const std::size_t at = (m_used + align - 1) / align * align;
        if (at > m_capacity || bytes > m_capacity - at) return nullptr;
        m_used = at + bytes;
        ++m_taken; // counted plainly: only the reader makes slots, before any is shared
        return room() + at;
    }
    bool holds(const void* p) const {
        const auto* b = static_cast<const unsigned char*>(p);
        return b >= room() && b < room() + m_capacity;
    }
    // The reader is done: the slots it made hold the block from now on.
    void letGo() {
        m_readerDone = true;
        m_live.fetch_add(m_taken, std::memory_order_relaxed);
        giveBack();
    }
    // A slot's room handed back: before the reader is done (a slot whose making
    // failed) it is no longer counted; after, the last one frees the block.
    void handBack() {
        if (m_readerDone) giveBack();
        else --m_taken;
    }
    void giveBack() {
        if (m_live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            this->~SlotBlock();
            ::operator delete(this);
        }
    }

private:
    explicit SlotBlock(std::size_t capacity) : m_capacity(capacity) {}
    unsigned char* room() { return reinterpret_cast<unsigned char*>(this + 1); }
    const unsigned char* room() const { return reinterpret_cast<const unsigned char*>(this + 1); }

    std::atomic<std::size_t> m_live{1}; // the reader, then the slots not yet freed
    std::size_t m_taken = 0;
    bool m_readerDone = false; // read and written by the reader alone, before any slot is shared
    std::size_t m_used = 0;
    const std::size_t m_capacity;
};
// The room after the header keeps the alignment of the block itself.
static_assert(sizeof(SlotBlock) % __STDCPP_DEFAULT_NEW_ALIGNMENT__ == 0);

// Gives a slot's memory, count included, from the block, and from the heap
// once the block is full.
template <class T>
class SlotAllocator {
public:
    using value_type = T;
    explicit SlotAllocator(SlotBlock* block) : m_block(block) {}
    template <class U>
    SlotAllocator(const SlotAllocator<U>& o) noexcept : m_block(o.block()) {}

    T* allocate(std::size_t n) {
        if (void* p = m_block->take(n * sizeof(T), alignof(T))) return static_cast<T*>(p);
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (m_block->holds(p)) m_block->handBack();
        else std::allocator<T>().deallocate(p, n);
    }
    SlotBlock* block() const { return m_block; }
    template <class U>
    bool operator==(const SlotAllocator<U>& o) const {
        return m_block == o.block();
    }

private:
    SlotBlock* m_block;
};

} // namespace

int PlayerDataBase::getCatRackCount() { return static_cast<int>(m_playerCatRacks.size()); }

PlayerCatRack* PlayerDataBase::getCatRackDataByIndex(int idx) {
    if (idx < 0 || idx >= getCatRackCount()) return nullptr;
    return m_playerCatRacks[static_cast<std::size_t>(idx)].get();
}

PlayerCatRack* PlayerDataBase::getCatRackDataById(int rackId) {
    for (const auto& slot : m_playerCatRacks)
        if (slot->m_id == rackId) return slot.get();
    return nullptr;
}

PlayerCatRack* PlayerDataBase::addCatRack(int rackId) {
    auto slot = std::make_shared<PlayerCatRack>(getCatRackCount());
    slot->m_rackId = rackId;
    m_playerCatRacks.push_back(slot);
    return slot.get();
}

void PlayerDataBase::clearPlayerCatRack() { m_playerCatRacks.clear(); }

int PlayerDataBase::getEmptyCatRackNum() {
    int n = 0;
    for (const auto& slot : m_playerCatRacks)
        if (slot->isEmpty()) ++n;
    return n;
}

bool PlayerDataBase::hasEmptyCatRack() { return getEmptyCatRackNum() > 0; }

int PlayerDataBase::getRandomEmptyRackIndex() {
    std::vector<int> empty;
    for (std::size_t i = 0; i < m_playerCatRacks.size(); ++i)
        if (m_playerCatRacks[i]->isEmpty()) empty.push_back(static_cast<int>(i));
    if (empty.empty()) return -1;
    return empty[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(empty.size())))];
}

void PlayerDataBase::saveRackData(engine::BinaryWriter& bw) {
    bw.writeInt32(getCatRackCount());
    // The slots' records in one piece: a board has dozens of slots.
    std::uint8_t* at = bw.extend(m_playerCatRacks.size() * PlayerCatRack::kFileBytes);
    for (const auto& slot : m_playerCatRacks) {
        slot->writeRecord(at);
        at += PlayerCatRack::kFileBytes;
    }
}

bool PlayerDataBase::loadRackData(engine::BinaryReader& br) {
    const std::int32_t n = br.readInt32();
    if (!br.ok() || n < 0 || static_cast<std::size_t>(n) > br.remaining() / PlayerCatRack::kFileBytes) return false;
    const auto records = br.readBytes(static_cast<std::size_t>(n) * PlayerCatRack::kFileBytes);
    std::vector<std::shared_ptr<PlayerCatRack>> read;
    read.reserve(static_cast<std::size_t>(n));
    if (n > 0) {
        // The slots of a save in one block (SlotBlock): one request for
        // memory instead of one per slot. A slot with its count takes about
        // four pointers more than the slot itself.
        constexpr std::size_t kSlotBytes = (sizeof(PlayerCatRack) + 4 * sizeof(void*) + 15) / 16 * 16;
        SlotBlock* const block = SlotBlock::make(static_cast<std::size_t>(n) * kSlotBytes);
        // Let go of before the slots made so far are freed, should a request throw.
        const std::unique_ptr<SlotBlock, void (*)(SlotBlock*)> reader(block, [](SlotBlock* b) { b->letGo(); });
        const SlotAllocator<PlayerCatRack> alloc(block);
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            read.push_back(std::allocate_shared<PlayerCatRack>(alloc, 0));
            read.back()->readRecord(records.data() + i * PlayerCatRack::kFileBytes);
        }
    }
    if (m_playerCatRacks.empty())
        m_playerCatRacks = std::move(read);
    else
        m_playerCatRacks.insert(m_playerCatRacks.end(), std::make_move_iterator(read.begin()),
                                std::make_move_iterator(read.end()));
    return true;
}
