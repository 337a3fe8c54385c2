// WebClient natively: requests through one libcurl multi handle.
#include "platform/net/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/Application.h"
#include "platform/net/detail/CurlGlobal.h"
#include "platform/net/detail/WebTransfer.h"

namespace Platform {

namespace {

// Where libcurl writes the body. libcurl's own size limit only sees a declared Content-Length,
// so the cap is also enforced here, as the bytes arrive.
struct BodySink {
    // Points at the owning transfer's response.body, so the bytes land directly in the response
    // that the callback gets.
    std::string* body = nullptr;
    std::size_t cap = 0;
    bool overflowed = false;
};

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto& sink = *static_cast<BodySink*>(user);
    const size_t bytes = size * count;
    // The body grows only after this check, so it never exceeds cap and the subtraction cannot
    // wrap. With a cap of 10 and 8 bytes held, a chunk of 2 fits exactly and a chunk of 3 is
    // refused whole.
    if (bytes > sink.cap - sink.body->size()) {
        sink.overflowed = true;
        return 0; // anything but `bytes` makes libcurl end the transfer with CURLE_WRITE_ERROR
    }
    sink.body->append(data, bytes);
    return bytes;
}

// Setup errors such as CURLE_OUT_OF_MEMORY and CURLE_FAILED_INIT have no case of their own and
// come out as Network.
WebFailure FailureOf(CURLcode code, bool bodyOverflowed) {
    switch (code) {
        case CURLE_OK:
            return WebFailure::None;
        case CURLE_OPERATION_TIMEDOUT:
            return WebFailure::Timeout;
        case CURLE_FILESIZE_EXCEEDED:
            return WebFailure::BodyTooLarge;
        case CURLE_WRITE_ERROR:
            // AppendBody's refusal reaches here as a plain write error; only the sink's flag tells
            // it from other write failures.
            return bodyOverflowed ? WebFailure::BodyTooLarge : WebFailure::Network;
        case CURLE_TOO_MANY_REDIRECTS:
            return WebFailure::TooManyRedirects;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return WebFailure::Tls;
        default:
            return WebFailure::Network;
    }
}

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

} // namespace

namespace detail {

// A request's libcurl handles and what has arrived so far.
struct CurlTransfer final : WebTransfer {
    // The sink points into this object, which works because a WebTransfer cannot be copied and
    // moving its unique_ptr leaves it in place. The cap is read from the member, since request_
    // has been moved from by then.
    CurlTransfer(WebRequest request_, WebCallback callback_) : WebTransfer(std::move(request_), std::move(callback_)) {
        sink.body = &response.body;
        sink.cap = request.maxBodyBytes;
    }
    ~CurlTransfer() override {
        // The easy handle goes first because it still refers to the header list, which libcurl
        // does not copy. Detach must have taken the handle out of the multi handle before this
        // runs.
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (headers != nullptr) curl_slist_free_all(headers);
    }

    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // True from a successful curl_multi_add_handle until Detach, which makes a second Detach
    // harmless.
    bool inMulti = false;
    BodySink sink;
    CURLcode result = CURLE_OK;
    // libcurl writes here for as long as the easy handle uses it, so it lives beside the handle.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// Every transfer of this client is one.
CurlTransfer& Curl(WebTransfer& transfer) { return static_cast<CurlTransfer&>(transfer); }

} // namespace detail

namespace {

// Sets every option of one GET; returns the first option libcurl refused, CURLE_OK when all took.
CURLcode Configure(CURL* easy, detail::CurlTransfer& transfer);

std::string DescribeFailure(const detail::CurlTransfer& transfer, WebFailure failure) {
    const std::string prefix = "GET " + transfer.request.url;
    if (failure == WebFailure::HttpStatus)
        return prefix + " answered HTTP " + std::to_string(transfer.response.statusCode);
    if (failure == WebFailure::BodyTooLarge)
        return prefix + " failed: the body is larger than the limit of " +
               std::to_string(transfer.request.maxBodyBytes) + " bytes";
    std::string text = prefix + " failed: " + curl_easy_strerror(transfer.result);
    // The buffer stays empty when libcurl has no detail beyond the general text for the code.
    if (transfer.errorBuffer[0] != '\0') text += std::string(" (") + transfer.errorBuffer + ")";
    return text;
}

// Turns the result code and the HTTP status into the response. The easy handle must still exist,
// because the status is read from it; without a handle the status stays 0.
void Complete(detail::CurlTransfer& transfer) {
    long status = 0;
    if (transfer.easy != nullptr) curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    transfer.response.statusCode = status;
    WebFailure failure = FailureOf(transfer.result, transfer.sink.overflowed);
    // A transport failure wins over the status: a 404 that arrives whole becomes HttpStatus, while
    // a 404 whose body times out stays Timeout.
    if (failure == WebFailure::None && status >= 400) failure = WebFailure::HttpStatus;
    transfer.response.failure = failure;
    if (failure != WebFailure::None) transfer.response.error = DescribeFailure(transfer, failure);
    if (failure == WebFailure::BodyTooLarge) transfer.response.body.clear();
}

} // namespace

// curlGlobal_ is made before the multi handle and, as a member, destroyed after the destructor's
// body, so libcurl's global set-up spans every use of it.
WebClient::WebClient() : curlGlobal_(std::make_unique<detail::CurlGlobal>()) {
    multi_ = curl_multi_init();
    if (multi_ == nullptr) throw std::runtime_error("WebClient: libcurl could not make a multi handle");
}

WebClient::~WebClient() {
    // The easy handles have to leave the multi handle and be freed before it is cleaned up.
    DetachAll();
    curl_multi_cleanup(Multi(multi_));
}

std::unique_ptr<detail::WebTransfer> WebClient::NewTransfer(WebRequest request, WebCallback callback) {
    return std::make_unique<detail::CurlTransfer>(std::move(request), std::move(callback));
}

// Ends with the transfer in exactly one list: transfers_ when libcurl accepted it, finished_ when
// any step failed.
void WebClient::Start(std::unique_ptr<detail::WebTransfer> started) {
    detail::CurlTransfer& transfer = detail::Curl(*started);
    transfer.easy = curl_easy_init();
    transfer.result = transfer.easy == nullptr ? CURLE_OUT_OF_MEMORY : Configure(transfer.easy, transfer);
    if (transfer.result == CURLE_OK) {
        const CURLMcode added = curl_multi_add_handle(Multi(multi_), transfer.easy);
        if (added == CURLM_OK) {
            transfer.inMulti = true;
            transfers_.push_back(std::move(started));
            return;
        }
        // The multi interface reports a CURLMcode, which FailureOf cannot read, so a CURLcode
        // takes its place and the request ends as Network.
        transfer.result = CURLE_FAILED_INIT;
    }
    // The callback still runs during a later frame, never inside Get.
    Complete(transfer);
    finished_.push_back(std::move(started));
}

void WebClient::Advance() {
    int running = 0;
    // Does what can be done without waiting and returns; the loop below then collects the
    // transfers that ended.
    curl_multi_perform(Multi(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Messages identify a transfer only by its easy handle, so the owner is found by comparing
        // handles.
        const auto it = std::find_if(
            transfers_.begin(), transfers_.end(),
            [&](std::unique_ptr<detail::WebTransfer>& t) { return detail::Curl(*t).easy == message->easy_handle; });
        if (it == transfers_.end()) continue;
        std::unique_ptr<detail::WebTransfer> transfer = std::move(*it);
        transfers_.erase(it);
        // The result is copied out before Detach, because removing the handle from the multi
        // handle invalidates the message.
        detail::Curl(*transfer).result = message->data.result;
        Complete(detail::Curl(*transfer));
        Detach(*transfer);
        finished_.push_back(std::move(transfer));
    }
}

void WebClient::Detach(detail::WebTransfer& detached) {
    detail::CurlTransfer& transfer = detail::Curl(detached);
    if (!transfer.inMulti) return;
    curl_multi_remove_handle(Multi(multi_), transfer.easy);
    transfer.inMulti = false;
}

namespace {

// The sink, error buffer and header list are passed by pointer and must outlive the transfer, so
// they are members of it. libcurl copies the string options, which lets userAgent be a local.
CURLcode Configure(CURL* easy, detail::CurlTransfer& transfer) {
    const WebRequest& request = transfer.request;
    for (const std::string& line : request.headers) {
        curl_slist* grown = curl_slist_append(transfer.headers, line.c_str());
        // A failed append leaves the old list intact and still owned by the transfer, whose
        // destructor frees it.
        if (grown == nullptr) return CURLE_OUT_OF_MEMORY;
        transfer.headers = grown;
    }
    const std::string userAgent = std::string("Tossmark/") + Application::Version();
    const curl_off_t cap = static_cast<curl_off_t>(request.maxBodyBytes);
    // Every option is set even after one is refused. A negative maxRedirects is raised to 0, since
    // libcurl takes -1 as unlimited, and an unset proxy counts as CURLE_OK, leaving libcurl's
    // default.
    const CURLcode codes[] = {
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()),
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L),
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer),
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody),
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.sink),
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers),
        curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str()),
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""),
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L),
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"),
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"),
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L),
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(request.maxRedirects, 0))),
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count())),
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count())),
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, cap),
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L),
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L),
        request.proxy ? curl_easy_setopt(easy, CURLOPT_PROXY, request.proxy->c_str()) : CURLE_OK,
    };
    for (const CURLcode code : codes)
        if (code != CURLE_OK) return code;
    return CURLE_OK;
}

} // namespace

} // namespace Platform
