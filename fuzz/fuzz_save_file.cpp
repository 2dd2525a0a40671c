// The save-file reader on any bytes. Besides never crashing, whatever it
// accepts must be a state the writer can put back: written and read again it
// reads whole, and a second write gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/player/PlayerData.h"
#include "data/player/SaveFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PlayerData::resetState();
    const SaveFile::ReadResult first = SaveFile::read({data, size});
    if (!first.ok) {
        fuzzsupport::check(first.offset <= size, "a failed read names an offset past the end of the file");
        return 0;
    }
    fuzzsupport::check(first.blocks >= 1 && first.blocks <= SaveFile::kBlocks, "an accepted save reports no complete block");

    const std::vector<std::uint8_t> written = SaveFile::write();
    PlayerData::resetState();
    const SaveFile::ReadResult second = SaveFile::read(written);
    fuzzsupport::check(second.ok, "the writer's bytes of an accepted save do not read back: " + second.problem);
    fuzzsupport::check(second.blocks == SaveFile::kBlocks, "the writer's bytes do not hold every block");
    fuzzsupport::check(SaveFile::write() == written, "an accepted save changes on its second write");
    return 0;
}
