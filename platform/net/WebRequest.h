#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// One HTTP GET, with its limits. The defaults suit a small JSON lookup over a phone's network.
// Certificate and host verification are always on; nothing here can switch them off.
struct WebRequest {
    // An http:// or https:// URL; other schemes are refused when the request starts.
    std::string url;
    // Extra header lines, "Name: value".
    std::vector<std::string> headers;
    // Time to reach the server (DNS, TCP and TLS handshakes).
    std::chrono::milliseconds connectTimeout{10'000};
    // Time for the whole transfer, redirects included.
    std::chrono::milliseconds totalTimeout{30'000};
    // A larger body (after decompression) fails the request with WebFailure::BodyTooLarge.
    std::size_t maxBodyBytes = 8u * 1024u * 1024u;
    // Redirects followed before the request fails with WebFailure::TooManyRedirects; 0 follows none.
    int maxRedirects = 5;
    // Unset: libcurl's default (the *_proxy environment variables). "" connects directly.
    std::optional<std::string> proxy;
};

} // namespace Platform
