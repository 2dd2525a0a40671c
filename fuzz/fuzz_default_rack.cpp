// The default board file "rack.dt" on any bytes: the decoder must never crash,
// and what it accepts must encode to a file that decodes to the same content.
// The layout lookup the board makes by level runs on every accepted table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/player/DefaultRackFile.h"
#include "data/player/PlayerCatRack.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DefaultRackFile::Content content;
    std::string why;
    if (!DefaultRackFile::decode({data, size}, content, &why)) {
        fuzzsupport::check(!why.empty(), "a refused board file gives no reason");
        return 0;
    }
    const std::vector<std::uint8_t> encoded = DefaultRackFile::encode(content.slots, content.layout);
    DefaultRackFile::Content again;
    fuzzsupport::check(DefaultRackFile::decode(encoded, again, &why),
                       "an accepted board file does not encode back: " + why);
    fuzzsupport::check(DefaultRackFile::encode(again.slots, again.layout) == encoded,
                       "an accepted board file changes on its second encoding");

    PlayerCatRack::m_configs = content.hasLayout ? content.layout : PlayerCatRack::defaultConfigs();
    for (int level : {-1, 0, 7, 24, 1000, 1 << 30}) (void)PlayerCatRack::getConfigByLevel(level);
    return 0;
}
