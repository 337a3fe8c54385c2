#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

// The bytes of a file as a string (empty when it cannot be read).
std::string ReadText(const std::filesystem::path& file);

// The lines of `after` that are not the line of `before` at the same place: what an edit that keeps
// the line count changed.
std::vector<std::string> ChangedLines(const std::string& before, const std::string& after);

// A real copy of the game's data folder into `folder` (as `folder`/_Game), for tests that write
// into the game's files: the build tree's data folder links to the checkout's.
void CopyGameData(const std::filesystem::path& folder);

} // namespace TestSupport
