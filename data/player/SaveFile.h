#pragma once
// The byte layout of the save file "gamedata.assets" (docs/save-format.md):
// blocks A to H of little-endian records, the last seven optional when read,
// and a trailer: the length and the MD5 digest of every byte before it, ended
// by its own marker, so a cut or altered file is told from a whole one.
// write() turns the player's state into bytes; read() puts bytes back into the
// state and says how far it got. Neither touches a file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class SaveFile {
public:
    SaveFile() = delete;

    static constexpr int kLastRecordOfBlock[] = {43, 45, 49, 51, 57, 59, 62, 64}; // A..H
    static constexpr int kBlocks = 8;

    // i32 length of the bytes before, their 16-byte MD5 digest, the marker.
    static constexpr char kTrailerMarker[8] = {'C', 'R', 'T', 'S', 'A', 'V', 'E', '1'};
    static constexpr std::size_t kTrailerBytes = 4 + 16 + sizeof kTrailerMarker;
    enum class Trailer {
        Absent,  // no marker at the end: a file of an older release, or one cut short
        Whole,   // the marker, and the length and digest match the bytes before it
        Mismatch // the marker, but the bytes before it are not the ones it was written for
    };
    static Trailer trailerOf(std::span<const std::uint8_t> bytes);

    // How a read went. On failure the state holds whatever was read before
    // the damage: the caller puts it back to its start values.
    struct ReadResult {
        bool ok = false;
        int blocks = 0;          // complete blocks read: 1 = A only .. 8 = A to H
        int record = 0;          // the record where reading stopped, on failure
        std::size_t offset = 0;  // the byte offset where reading stopped, on failure
        std::string problem;     // what was wrong, on failure
        std::array<std::size_t, kBlocks> blockEnds{}; // byte offset after each complete block
        bool trailer = false;    // the file ended with a whole trailer
    };


    // Records 1 to 64 and the trailer from the current state; the moment of the save is now.
    static std::vector<std::uint8_t> write();
    static ReadResult read(std::span<const std::uint8_t> bytes);

private:
    static ReadResult readBlocks(std::span<const std::uint8_t> bytes);
};
