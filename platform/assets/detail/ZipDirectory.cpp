/*
 * Finds the end record near the back of a zip, follows it to the central directory and walks the
 * entry headers there for their names, without touching any entry's data. A check that fails gives
 * up the whole list, not just one name, and ListEntries then falls back to PhysicsFS's own
 * listing.
 */
#include "platform/assets/detail/ZipDirectory.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace Platform::detail {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kEntrySignature = 0x02014b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kEntrySize = 46;
// The end record is followed by a comment of at most 65535 bytes.
constexpr std::size_t kEndSearch = kEndSize + 0xffff;

// Zip numbers are little-endian, so the bytes are folded in from the last to the first: 50 4b 01
// 02 gives 0x02014b50.
std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::optional<std::string> ReadAt(std::ifstream& in, std::uint64_t offset, std::size_t size) {
    std::string bytes(size, '\0');
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

} // namespace

std::optional<std::vector<std::string>> ReadZipEntryNames(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code error;
    const std::uint64_t length = std::filesystem::file_size(file, error);
    if (!in || error || length < kEndSize) return std::nullopt;
    const std::size_t tailSize = static_cast<std::size_t>(std::min<std::uint64_t>(length, kEndSearch));
    const auto tail = ReadAt(in, length - tailSize, tailSize);
    if (!tail) return std::nullopt;
    // Starts one past the last place a 22-byte record fits, because the loop steps back before it
    // looks. The match nearest the end of the file wins.
    std::size_t end = tailSize - kEndSize + 1;
    do {
        --end;
    } while (end > 0 && Le(*tail, end, 4) != kEndSignature);
    if (Le(*tail, end, 4) != kEndSignature) return std::nullopt;

    const std::uint32_t count = Le(*tail, end + 10, 2);
    const std::uint32_t size = Le(*tail, end + 12, 4);
    const std::uint32_t offset = Le(*tail, end + 16, 4);
    // The sum is made in 64 bits: in 32, offset 0xfffffff0 plus size 0x20 would wrap to 0x10 and
    // pass.
    if (count == 0xffff || offset == 0xffffffff || std::uint64_t{offset} + size > length) return std::nullopt;
    const auto directory = ReadAt(in, offset, size);
    if (!directory) return std::nullopt;

    std::vector<std::string> names;
    std::size_t at = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + kEntrySize > directory->size() || Le(*directory, at, 4) != kEntrySignature) return std::nullopt;
        const std::size_t nameSize = Le(*directory, at + 28, 2);
        const std::size_t extraSize = Le(*directory, at + 30, 2);
        const std::size_t commentSize = Le(*directory, at + 32, 2);
        if (at + kEntrySize + nameSize > directory->size()) return std::nullopt;
        names.push_back(directory->substr(at + kEntrySize, nameSize));
        // This may step past the directory; the size check at the top of the next round catches
        // that.
        at += kEntrySize + nameSize + extraSize + commentSize;
    }
    return names;
}

} // namespace Platform::detail
