#pragma once

#include <filesystem>

namespace Tossmark::App {

// Makes sure the folder that keeps the player's saved data can be a folder before the game starts,
// so that a bad --data-dir is told in the player's words instead of by the store's internals.
// A folder or store that cannot be written is no reason to refuse: the store then plays on in
// memory and says why (KeyValueStore).
class UserDataFolderCheck {
public:
    // Makes the folder when missing. std::runtime_error naming the folder and what is wrong: it is
    // a file, or it cannot be made.
    static void Verify(const std::filesystem::path& folder);
};

} // namespace Tossmark::App
