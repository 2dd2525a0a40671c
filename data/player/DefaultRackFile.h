#pragma once
// The default board file "rack.dt" in the read-only data folder: the slot list
// (a count, then each slot as the save file writes it) and, optionally, the
// board layout table (a count, then level from, level to, columns, scale per
// row). It seeds the board of a new game; tools/rackgen writes it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/config/RackConfig.h"
#include "data/player/PlayerCatRack.h"

namespace engine {
class BinaryReader;
class BinaryWriter;
}

class DefaultRackFile {
public:
    DefaultRackFile() = delete;

    static constexpr const char* kFileName = "rack.dt";

    struct Content {
        std::vector<PlayerCatRack> slots;
        std::vector<zorv::Common::RackConfig> layout;
        bool hasLayout = false; // the file carried a layout table
    };

    // Slots, then the layout table (omitted when empty).
    static std::vector<std::uint8_t> encode(const std::vector<PlayerCatRack>& slots,
                                            const std::vector<zorv::Common::RackConfig>& layout);
    // False, with a reason, for a file that ends inside a record, carries
    // impossible counts or has bytes after the layout table.
    static bool decode(std::span<const std::uint8_t> bytes, Content& out, std::string* error = nullptr);

    static void writeLayout(engine::BinaryWriter& bw, const std::vector<zorv::Common::RackConfig>& layout);
    static bool readLayout(engine::BinaryReader& br, std::vector<zorv::Common::RackConfig>& layout);

    // Whole-file helpers; the write goes through a temporary file and a rename.
    static bool writeFile(const std::string& path, const std::vector<PlayerCatRack>& slots,
                          const std::vector<zorv::Common::RackConfig>& layout);
    static bool readFile(const std::string& path, Content& out, std::string* error = nullptr);
};
