/*
 * Turns a progression status into fixed lower-case text; Undefined breaks out of the switch to
 * share the last return with values outside the enumeration.
 */
#include "platform/services/ProgressionStatus.h"

namespace Platform {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
        case ProgressionStatus::Undefined:
            break;
    }
    return "undefined";
}

} // namespace Platform
