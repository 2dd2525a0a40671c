/*
 * Converts the default board between memory and bytes, and moves those bytes to and from disk.
 * writeFile encodes and then writes; readFile reads and then hands the bytes to decode. Both
 * directions must keep the same field order and widths, since the format holds no tags or version.
 * Reading fills local objects first, so a refused file leaves the caller's output as it was.
 */
#include "data/player/DefaultRackFile.h"

#include <filesystem>

#include "engine/binary.h"
#include "engine/files.h"

using zorv::Common::RackConfig;

namespace {

// Must match what writeLayout puts out per row, because readLayout divides by it to bound the
// count.
constexpr std::size_t kLayoutBytes = 16; // 3 ints, 1 float

bool failWith(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

} // namespace

std::vector<std::uint8_t> DefaultRackFile::encode(const std::vector<PlayerCatRack>& slots,
                                                  const std::vector<RackConfig>& layout) {
    engine::BinaryWriter bw;
    bw.writeInt32(static_cast<std::int32_t>(slots.size()));
    for (const PlayerCatRack& slot : slots) slot.saveToFile(bw);
    if (!layout.empty()) writeLayout(bw, layout);
    return bw.take();
}

void DefaultRackFile::writeLayout(engine::BinaryWriter& bw, const std::vector<RackConfig>& layout) {
    bw.writeInt32(static_cast<std::int32_t>(layout.size()));
    for (const RackConfig& c : layout) {
        bw.writeInt32(c.m_levelDonw);
        bw.writeInt32(c.m_levelUp);
        bw.writeInt32(c.m_columNum);
        bw.writeFloat(c.m_scale);
    }
}

bool DefaultRackFile::readLayout(engine::BinaryReader& br, std::vector<RackConfig>& layout) {
    const std::int32_t k = br.readInt32();
    // The count is checked against the bytes left before reserve, so a damaged file cannot ask for
    // huge memory: with 40 bytes left, 40 / 16 allows 2 rows and a count of 3 is refused.
    if (!br.ok() || k < 0 || static_cast<std::size_t>(k) > br.remaining() / kLayoutBytes) return false;
    std::vector<RackConfig> rows;
    rows.reserve(static_cast<std::size_t>(k));
    for (std::int32_t i = 0; i < k; ++i) {
        // Named locals fix the reading order; as call arguments the four reads could run in any
        // order.
        const int down = br.readInt32();
        const int up = br.readInt32();
        const int columns = br.readInt32();
        const float scale = br.readFloat();
        rows.emplace_back(down, up, columns, scale);
    }
    if (!br.ok()) return false;
    layout = std::move(rows);
    return true;
}

bool DefaultRackFile::decode(std::span<const std::uint8_t> bytes, Content& out, std::string* error) {
    if (bytes.empty()) return failWith(error, "the file is empty");
    engine::BinaryReader br(bytes);
    const std::int32_t n = br.readInt32();
    if (!br.ok() || n < 0 || static_cast<std::size_t>(n) > br.remaining() / PlayerCatRack::kFileBytes)
        return failWith(error, "the slot count does not match the file");
    Content c;
    c.slots.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        PlayerCatRack slot(0);
        if (!slot.readFromFile(br)) return failWith(error, "the file ends inside a slot");
        c.slots.push_back(slot);
    }
    // Bytes left after the slots mean a layout table. encode writes none for an empty layout, so
    // hasLayout stays false; a stored count of 0 gives hasLayout true with no rows.
    if (!br.atEnd()) {
        if (!readLayout(br, c.layout)) return failWith(error, "the layout table is damaged");
        if (!br.atEnd()) return failWith(error, "bytes follow the layout table");
        c.hasLayout = true;
    }
    out = std::move(c);
    return true;
}

bool DefaultRackFile::writeFile(const std::string& path, const std::vector<PlayerCatRack>& slots,
                                const std::vector<RackConfig>& layout) {
    const std::filesystem::path target(path);
    // A bare file name has no parent, so there is no folder to make.
    if (target.has_parent_path()) engine::Files::makeFolders(target.parent_path().string());
    return engine::Files::writeAtomic(path, encode(slots, layout));
}

bool DefaultRackFile::readFile(const std::string& path, Content& out, std::string* error) {
    const engine::Files::ReadResult file = engine::Files::read(path, 3);
    if (file.missing()) return failWith(error, "the file is missing");
    if (file.failed()) {
        if (error) *error = "the file cannot be read (" + file.message + ")";
        return false;
    }
    return decode(file.bytes, out, error);
}
