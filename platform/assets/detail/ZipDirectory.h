#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Platform::detail {

// The entry names of a zip archive, read from its central directory, in archive order: every
// name as it stands, a hostile one ("/x", "../x") included, so that the caller can drop those one
// by one. PhysicsFS lists a folder only when all of its entries are well formed. None when the file
// has no plain central directory (not a zip, a truncated one, or a zip64 one).
std::optional<std::vector<std::string>> ReadZipEntryNames(const std::filesystem::path& file);

} // namespace Platform::detail
