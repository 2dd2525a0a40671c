#pragma once
// The byte layout of the save file "gamedata.assets" (docs/save-format.md):
// blocks A to H of little-endian records, the last seven optional when read,
// and a trailer: the length and the CRC-32 of every byte before it, ended by
// its own marker, so a cut or altered file is told from a whole one. Files of
// earlier releases end with an MD5 trailer, or none; both still read.
// write() turns the player's state into bytes; read() puts bytes back into the
// state and says how far it got. Neither touches a file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/binary.h"
#include "engine/datetime.h"


class SaveFile {
public:
    SaveFile() = delete;

    static constexpr int kLastRecordOfBlock[] = {43, 45, 49, 51, 57, 59, 62, 64, 65}; // A..I
    static constexpr int kBlocks = 9;

    // The trailer written: i32 length of the bytes before, their CRC-32 (zlib's) as an i32, the marker.
    static constexpr char kTrailerMarker[8] = {'C', 'R', 'T', 'S', 'A', 'V', 'E', '2'};
    static constexpr std::size_t kTrailerBytes = 4 + 4 + sizeof kTrailerMarker;
    // The trailer of earlier releases, still read: i32 length, 16-byte MD5 digest, the marker.
    static constexpr char kMd5TrailerMarker[8] = {'C', 'R', 'T', 'S', 'A', 'V', 'E', '1'};
    static constexpr std::size_t kMd5TrailerBytes = 4 + 16 + sizeof kMd5TrailerMarker;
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


    // Records 1 to 64 and the trailer from the current state; the moment of
    // the save is now. The bytes compare with and copy into a std::vector.
    static engine::ByteBuffer write();
    static ReadResult read(std::span<const std::uint8_t> bytes);
    // A date as the save keeps it: a string of DateTime::toText's text, put
    // together by the save's one writer of dates.
    static void writeDate(engine::BinaryWriter& bw, const engine::DateTime& d, engine::DateTextWriter& dates);
    // The same kDateBytes at at, for a record written in one piece.
    static constexpr std::size_t kDateBytes = 1 + 19;
    static void putDate(std::uint8_t* at, const engine::DateTime& d, engine::DateTextWriter& dates) {
        static_assert(kDateBytes == 1 + engine::DateTime::kTextLength && engine::DateTime::kTextLength < 0x80,
                      "a date's length is one byte of the string's length");
        at[0] = static_cast<std::uint8_t>(engine::DateTime::kTextLength);
        dates.write(d, reinterpret_cast<char*>(at + 1));
    }

private:
    struct TrailerAt {
        Trailer kind = Trailer::Absent;
        std::size_t bytes = 0; // the trailer's size; 0 when absent
    };
    static TrailerAt findTrailer(std::span<const std::uint8_t> bytes);
    static ReadResult readBlocks(std::span<const std::uint8_t> bytes);
};
