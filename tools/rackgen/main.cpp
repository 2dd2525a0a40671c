// Writes the default board: 42 slots, six columns of seven rows (row 0 at the
// bottom), in row-major order, with the shelf styles of the authoring grid and
// unlock levels that follow the board layout: a column stays locked until the
// layout of the player's level shows it; its three lower slots open together,
// the four above one every second level. The three leftmost columns start
// with nine slots and open the rest two per level from level 1, up to the
// rows that fit under the title bar at the first layout's full size; their
// top row opens one slot a level once the next layout has made room.
//
//   rackgen [output file]      (default: assets/StreamingAssets/rack.dt)
#include <cstdio>
#include <string>
#include <vector>

#include "data/player/DefaultRackFile.h"
#include "data/player/PlayerCatRack.h"

namespace {

constexpr int kRows = 7;
constexpr int kColumns = 6;
constexpr int kStartRows = 3; // rows open in a column from the level it appears
// Rows that fit between the title bar and the bottom bar at the first
// layout's scale (1.0); the seventh needs the next layout's smaller shelves.
constexpr int kRowsAtFullSize = 6;

// The style grid of the board's authoring tool, rows bottom to top.
constexpr int kStyles[kRows][kColumns] = {
    {0, 1, 2, 0, 1, 2}, {0, 1, 2, 3, 4, 5}, {6, 7, 0, 1, 2, 3}, {4, 5, 6, 7, 0, 1},
    {2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5}, {6, 7, 0, 1, 2, 3},
};

// The first level whose layout shows a column.
int columnLevel(const std::vector<zorv::Common::RackConfig>& layout, int column) {
    int level = -1;
    for (const auto& c : layout)
        if (c.m_columNum > column && (level < 0 || c.m_levelDonw < level)) level = c.m_levelDonw;
    return level;
}

int unlockLevel(const std::vector<zorv::Common::RackConfig>& layout, int row, int column) {
    const int first = columnLevel(layout, column);
    if (row < kStartRows) return first;
    if (first == 0) {
        const int firstColumns = layout.front().m_columNum;
        // The top rows: one slot a level from the first level of the next layout.
        if (row >= kRowsAtFullSize) return layout.front().m_levelUp + 1 + (row - kRowsAtFullSize) * firstColumns + column;
        // The first columns: the upper slots two per level, left to right, bottom up.
        const int index = (row - kStartRows) * firstColumns + column;
        return 1 + index / 2;
    }
    return first + 2 * (row - kStartRows) + 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : RACKGEN_OUTPUT;
    const std::vector<zorv::Common::RackConfig> layout = PlayerCatRack::defaultConfigs();

    std::vector<PlayerCatRack> slots;
    for (int k = 0; k < kRows * kColumns; ++k) {
        PlayerCatRack slot(k);
        const int row = k / kColumns, column = k % kColumns;
        slot.m_rackId = kStyles[row][column];
        slot.m_unLocakLevel = unlockLevel(layout, row, column);
        slots.push_back(slot);
    }
    if (!DefaultRackFile::writeFile(out, slots, layout)) {
        std::fprintf(stderr, "rackgen: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("rackgen: wrote %zu slots and %zu layout rows to %s\n", slots.size(), layout.size(), out.c_str());
    return 0;
}
