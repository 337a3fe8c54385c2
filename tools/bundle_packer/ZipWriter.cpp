/*
 * Writes a zip archive front to back without compression or seeking. Each added entry is written
 * at once as a local header, name and data, while its checksum, size and offset are remembered;
 * finishing writes the central directory from those records, then the end record that locates it.
 * All output passes through one checked write, and integers are split into bytes by hand. Without
 * Finish the file has no directory and is not a complete archive.
 */
#include "bundle_packer/ZipWriter.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace Tools {
namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfCentral = 0x06054b50;
constexpr std::uint16_t kVersion = 20;       // 2.0: folders in names
// Tells readers that names are UTF-8; they are written byte for byte, so callers must pass them in
// that encoding.
constexpr std::uint16_t kUtf8Names = 0x0800; // general purpose flag bit 11
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDosTime = 0;                       // 00:00:00
// The year is counted from 1980 in the bits from 9 up, the month sits in bits 5 to 8 and the day
// below, which gives 33 here. A fixed date keeps the output the same from run to run.
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1; // 1980-01-01
constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();

std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        // Works out in advance what eight single-bit steps do to each byte value, using the
        // bit-reversed CRC-32 polynomial, so that the checksum needs one lookup per byte.
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

} // namespace

std::uint32_t Crc32(std::span<const std::byte> data) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::byte b : data) crc = table[(crc ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (crc >> 8);
    // Starting from all ones and inverting at the end is part of the zip checksum; for empty data
    // the two cancel and the result is 0.
    return crc ^ 0xFFFFFFFFu;
}

ZipWriter::ZipWriter(const std::filesystem::path& file) : file_(file), out_(file, std::ios::binary | std::ios::trunc) {
    if (!out_) throw std::runtime_error("cannot create " + file.string());
}

void ZipWriter::Add(const std::string& name, std::span<const std::byte> data) {
    if (finished_) throw std::logic_error("ZipWriter: Add after Finish");
    if (entries_.size() >= 0xFFFF) throw std::runtime_error(file_.string() + ": more than 65534 entries");
    if (name.size() > 0xFFFF) throw std::runtime_error(file_.string() + ": entry name too long: " + name.substr(0, 80));
    const std::uint64_t offset = Position();
    // 30 is the fixed part of the local header: a 4-byte signature, five 2-byte fields, three
    // 4-byte fields and two 2-byte lengths. Checking before the first write means a refused entry
    // leaves no partial bytes, and the offset and size below fit in 32 bits.
    if (data.size() > kMax32 || offset + data.size() + 30 + name.size() > kMax32)
        throw std::runtime_error(file_.string() + ": larger than 4 GiB at entry " + name);
    // The offset is that of the local header, not of the data, as the central directory requires.
    // The checksum is computed up front because the header holding it precedes the data.
    Entry entry{name, Crc32(data), static_cast<std::uint32_t>(data.size()), static_cast<std::uint32_t>(offset)};
    Write32(kLocalHeader);
    Write16(kVersion);
    Write16(kUtf8Names);
    Write16(kStored);
    Write16(kDosTime);
    Write16(kDosDate);
    Write32(entry.crc);
    Write32(entry.size); // compressed size
    Write32(entry.size); // uncompressed size
    Write16(static_cast<std::uint16_t>(name.size()));
    Write16(0); // extra field length
    Write(name.data(), name.size());
    Write(data.data(), data.size());
    entries_.push_back(std::move(entry));
}

void ZipWriter::Finish() {
    if (finished_) return;
    const std::uint64_t directoryStart = Position();
    // Entries keep the order in which they were added, and the values repeated here must match
    // those in their local headers.
    for (const Entry& entry : entries_) {
        Write32(kCentralHeader);
        Write16(kVersion); // made by (MS-DOS attributes)
        Write16(kVersion); // needed to extract
        Write16(kUtf8Names);
        Write16(kStored);
        Write16(kDosTime);
        Write16(kDosDate);
        Write32(entry.crc);
        Write32(entry.size);
        Write32(entry.size);
        Write16(static_cast<std::uint16_t>(entry.name.size()));
        Write16(0); // extra field length
        Write16(0); // comment length
        Write16(0); // disk number
        Write16(0); // internal attributes
        Write32(0); // external attributes
        Write32(entry.offset);
        Write(entry.name.data(), entry.name.size());
    }
    const std::uint64_t directoryEnd = Position();
    // The start cannot be past the end, so this one check covers both 32-bit casts below.
    if (directoryEnd > kMax32) throw std::runtime_error(file_.string() + ": larger than 4 GiB");
    const auto count = static_cast<std::uint16_t>(entries_.size());
    Write32(kEndOfCentral);
    Write16(0); // this disk
    Write16(0); // disk with the directory
    Write16(count);
    Write16(count);
    Write32(static_cast<std::uint32_t>(directoryEnd - directoryStart));
    Write32(static_cast<std::uint32_t>(directoryStart));
    Write16(0); // comment length
    // Closing flushes buffered bytes, so a full disk may show only here; the archive counts as
    // finished only after that succeeds.
    out_.close();
    if (!out_) throw std::runtime_error("cannot write " + file_.string());
    finished_ = true;
}

void ZipWriter::Write(const void* data, std::size_t size) {
    out_.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out_) throw std::runtime_error("cannot write " + file_.string());
}

// Zip integers are little-endian; shifting gives that order on any host, so 0x0800 is written as
// 00 08.
void ZipWriter::Write16(std::uint16_t value) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)};
    Write(bytes, 2);
}

// Lowest byte first: 0x04034b50 becomes 50 4b 03 04, which starts with the letters PK.
void ZipWriter::Write32(std::uint32_t value) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    Write(bytes, 4);
}

std::uint64_t ZipWriter::Position() { return static_cast<std::uint64_t>(out_.tellp()); }

} // namespace Tools
