#pragma once

#include <filesystem>

namespace Tossmark::App {

// Makes sure the folder that keeps the player's saved data can be used before the game starts,
// so that a bad --data-dir is told in the player's words instead of by the store's internals.
class UserDataFolderCheck {
public:
    // Makes the folder when missing. std::runtime_error naming the folder and what is wrong: it is
    // a file, it cannot be made, it cannot be written to, or its saved game cannot be written to.
    static void Verify(const std::filesystem::path& folder);
};

} // namespace Tossmark::App
