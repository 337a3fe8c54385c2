#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace Tools {

// Writes a zip archive of stored (uncompressed) entries, in the order they are added, with a
// fixed time stamp (1980-01-01 00:00) so the same input gives the same bytes. Names are written
// as given (UTF-8, '/' between folders); checking them is the caller's job. Limits of the plain
// zip format apply: fewer than 65535 entries, entries and archive under 4 GiB.
class ZipWriter {
public:
    // Creates (or truncates) `file`. Throws std::runtime_error naming it when it cannot.
    explicit ZipWriter(const std::filesystem::path& file);

    // Appends one entry. Throws std::runtime_error on a write failure or past the format's limits.
    void Add(const std::string& name, std::span<const std::byte> data);

    // Writes the central directory and closes the file. Nothing is valid before this returns.
    void Finish();

private:
    struct Entry {
        std::string name;
        std::uint32_t crc = 0;
        std::uint32_t size = 0;
        std::uint32_t offset = 0;
    };

    void Write(const void* data, std::size_t size);
    void Write16(std::uint16_t value);
    void Write32(std::uint32_t value);
    std::uint64_t Position();

    std::filesystem::path file_;
    std::ofstream out_;
    std::vector<Entry> entries_;
    bool finished_ = false;
};

// The CRC-32 of zip (and PNG, gzip): polynomial 0xEDB88320, reflected.
std::uint32_t Crc32(std::span<const std::byte> data);

} // namespace Tools
