#pragma once

#include <string>

namespace Platform {

// Why the key-value store could not write its file, and the message that names the file and the
// cause. The reason picks the words a player is shown; the message is for the log.
struct StoreFailure {
    enum class Reason {
        // No space left on the disk (or the user's quota is used up).
        DiskFull,
        // The file or its folder cannot be written: read-only, no permission, a folder in its place,
        // an I/O error.
        CannotWrite,
        // Anything else, such as a lock held by another program.
        Other,
    };

    Reason reason = Reason::Other;
    std::string message;

    // A short line for the player, such as "Progress can't be saved: the disk is full".
    std::string PlayerNotice() const;
};

} // namespace Platform
