#pragma once

#include <filesystem>
#include <string>

namespace Platform::DataPath {

// Resolves a relative path from data ("_Game/Prefabs/Roll.json") inside `folder`. Refuses, with
// std::invalid_argument naming the path, anything that could leave the folder or means something
// else on another system: empty, absolute, a drive letter, "..", ".", backslashes, NUL or control
// characters, empty segments.
std::filesystem::path Resolve(const std::filesystem::path& folder, const std::string& relative);

// True when Resolve would accept the path.
bool IsSafe(const std::string& relative);

} // namespace Platform::DataPath
