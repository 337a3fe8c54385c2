#pragma once

#include <string>

namespace Platform {

// Why a web request did not succeed.
enum class WebFailure {
    None,
    // The server answered with a status of 400 or more; the body is kept.
    HttpStatus,
    // The connect or the total timeout ran out.
    Timeout,
    // The body was larger than the request's cap.
    BodyTooLarge,
    // More redirects than the request allows.
    TooManyRedirects,
    // The server's certificate or host name did not verify, or the TLS handshake failed.
    Tls,
    // Anything else at the network level: refused, closed without an answer, bad URL, ...
    Network,
};

const char* WebFailureName(WebFailure failure);

// The outcome of one web request, handed to its completion callback on the main thread.
struct WebResponse {
    // The URL that was asked for.
    std::string url;
    // The HTTP status of the last answer; 0 when no answer arrived.
    long statusCode = 0;
    std::string body;
    WebFailure failure = WebFailure::None;
    // Empty on success; otherwise one line that names the URL and the cause.
    std::string error;

    bool Succeeded() const { return failure == WebFailure::None; }
};

} // namespace Platform
