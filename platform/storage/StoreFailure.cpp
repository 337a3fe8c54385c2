/*
 * Picks a fixed sentence for the player from the failure's reason alone.
 */
#include "platform/storage/StoreFailure.h"

namespace Platform {

std::string StoreFailure::PlayerNotice() const {
    switch (reason) {
        case Reason::DiskFull:
            return "Progress can't be saved: the disk is full";
        case Reason::CannotWrite:
            return "Progress can't be saved: the save folder can't be written";
        case Reason::Other:
            // Shares the final return with values outside the enum.
            break;
    }
    return "Progress can't be saved right now";
}

} // namespace Platform
