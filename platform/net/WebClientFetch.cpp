// WebClient in the web build: requests through the browser's fetch (emscripten's Fetch API), with
// the libcurl client's limits and failures. The browser does the sockets, TLS (with its own
// certificate checks) and redirects; callbacks still run on the main thread, inside a frame.
// Where the browser allows less control: its connect phase counts against the total timeout,
// and it follows redirects itself (maxRedirects is not enforced).
#include "platform/net/WebClient.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/net/detail/WebTransfer.h"

namespace Platform {

namespace detail {

// Unused here: the libcurl client's process-wide set-up.
class CurlGlobal {};

// A request's fetch in the browser.
struct FetchTransfer final : WebTransfer {
    using WebTransfer::WebTransfer;
    ~FetchTransfer() override { Close(); }

    void Close() {
        if (fetch == nullptr) return;
        // Closing a fetch that is not done leaves the browser's request running, and when it ends
        // that request writes to the freed fetch and calls back with it: stop the request first.
        constexpr unsigned short kDone = 4;
        if (fetch->readyState != kDone) {
            EM_ASM(
                {
                    const request = Fetch.xhrs[$0 - 1];
                    if (request) request.abort();
                },
                fetch->id);
        }
        emscripten_fetch_close(fetch);
        fetch = nullptr;
    }

    emscripten_fetch_t* fetch = nullptr;
    // "Name", "value" pairs and the closing null, as the Fetch API wants them.
    std::vector<std::string> headerParts;
    std::vector<const char*> headerPointers;
    double startedMs = 0.0;
    bool finished = false;
};

// Every transfer of this client is one.
FetchTransfer& Fetch(WebTransfer& transfer) { return static_cast<FetchTransfer&>(transfer); }

} // namespace detail

namespace {

bool HasWebScheme(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

void Finish(detail::FetchTransfer& transfer, WebFailure failure, std::string error) {
    transfer.finished = true;
    transfer.response.failure = failure;
    transfer.response.error = std::move(error);
    if (failure == WebFailure::BodyTooLarge) transfer.response.body.clear();
    transfer.Close();
}

std::string Prefix(const detail::FetchTransfer& transfer) { return "GET " + transfer.request.url; }

void FailTooLarge(detail::FetchTransfer& transfer) {
    Finish(transfer, WebFailure::BodyTooLarge,
           Prefix(transfer) + " failed: the body is larger than the limit of " +
               std::to_string(transfer.request.maxBodyBytes) + " bytes");
}

void OnSuccess(emscripten_fetch_t* fetch) {
    auto& transfer = *static_cast<detail::FetchTransfer*>(fetch->userData);
    if (transfer.finished) return;
    transfer.response.statusCode = fetch->status;
    if (static_cast<std::size_t>(fetch->numBytes) > transfer.request.maxBodyBytes) return FailTooLarge(transfer);
    transfer.response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    if (fetch->status >= 400)
        return Finish(transfer, WebFailure::HttpStatus,
                      Prefix(transfer) + " answered HTTP " + std::to_string(fetch->status));
    Finish(transfer, WebFailure::None, "");
}

void OnError(emscripten_fetch_t* fetch) {
    auto& transfer = *static_cast<detail::FetchTransfer*>(fetch->userData);
    if (transfer.finished) return;
    if (fetch->status >= 400) return OnSuccess(fetch); // an HTTP error still carries its answer
    const double elapsed = emscripten_get_now() - transfer.startedMs;
    if (elapsed >= static_cast<double>(transfer.request.totalTimeout.count())) {
        return Finish(transfer, WebFailure::Timeout, Prefix(transfer) + " failed: timed out");
    }
    const std::string reason = fetch->statusText[0] != '\0' ? fetch->statusText : "the browser could not reach it";
    Finish(transfer, WebFailure::Network, Prefix(transfer) + " failed: " + reason);
}

void OnProgress(emscripten_fetch_t* fetch) {
    auto& transfer = *static_cast<detail::FetchTransfer*>(fetch->userData);
    if (transfer.finished) return;
    // A declared or arrived size over the cap ends the download now, not after it.
    const std::size_t cap = transfer.request.maxBodyBytes;
    if (static_cast<std::size_t>(fetch->totalBytes) > cap || static_cast<std::size_t>(fetch->dataOffset) > cap)
        FailTooLarge(transfer);
}

} // namespace

WebClient::WebClient() = default;

WebClient::~WebClient() { DetachAll(); }

std::unique_ptr<detail::WebTransfer> WebClient::NewTransfer(WebRequest request, WebCallback callback) {
    return std::make_unique<detail::FetchTransfer>(std::move(request), std::move(callback));
}

void WebClient::Start(std::unique_ptr<detail::WebTransfer> started) {
    detail::FetchTransfer& transfer = detail::Fetch(*started);
    if (!HasWebScheme(transfer.request.url)) {
        // The callback still runs during a later frame, never inside Get.
        Finish(transfer, WebFailure::Network, Prefix(transfer) + " failed: only http and https URLs are allowed");
        finished_.push_back(std::move(started));
        return;
    }
    for (const std::string& line : transfer.request.headers) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::size_t value = line.find_first_not_of(' ', colon + 1);
        transfer.headerParts.push_back(line.substr(0, colon));
        transfer.headerParts.push_back(value == std::string::npos ? "" : line.substr(value));
    }
    for (const std::string& part : transfer.headerParts) transfer.headerPointers.push_back(part.c_str());
    transfer.headerPointers.push_back(nullptr);

    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(std::max<long long>(transfer.request.totalTimeout.count(), 1));
    attributes.requestHeaders = transfer.headerPointers.data();
    attributes.onsuccess = OnSuccess;
    attributes.onerror = OnError;
    attributes.onprogress = OnProgress;
    attributes.userData = &transfer;
    transfer.startedMs = emscripten_get_now();
    transfer.fetch = emscripten_fetch(&attributes, transfer.request.url.c_str());
    if (transfer.fetch == nullptr) Finish(transfer, WebFailure::Network, Prefix(transfer) + " failed to start");
    transfers_.push_back(std::move(started));
}

void WebClient::Advance() {
    // The browser moves the bytes between frames; its callbacks have marked what finished.
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if (!detail::Fetch(**it).finished) {
            ++it;
            continue;
        }
        finished_.push_back(std::move(*it));
        it = transfers_.erase(it);
    }
}

void WebClient::Detach(detail::WebTransfer& transfer) { detail::Fetch(transfer).Close(); }

} // namespace Platform
