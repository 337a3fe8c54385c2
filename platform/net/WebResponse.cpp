/*
 * Turns a WebFailure into its enumerator's name, as a string literal the caller must not free; a
 * value outside the enum falls past the switch to "Unknown".
 */
#include "platform/net/WebResponse.h"

namespace Platform {

const char* WebFailureName(WebFailure failure) {
    switch (failure) {
        case WebFailure::None:
            return "None";
        case WebFailure::HttpStatus:
            return "HttpStatus";
        case WebFailure::Timeout:
            return "Timeout";
        case WebFailure::BodyTooLarge:
            return "BodyTooLarge";
        case WebFailure::TooManyRedirects:
            return "TooManyRedirects";
        case WebFailure::Tls:
            return "Tls";
        case WebFailure::Network:
            return "Network";
    }
    return "Unknown";
}

} // namespace Platform
