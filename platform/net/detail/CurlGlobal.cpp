/*
 * Counts the live CurlGlobal instances under one mutex, so that libcurl is set up on the step from
 * 0 to 1 and cleaned up on the step back to 0.
 */
#include "platform/net/detail/CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>
#include <stdexcept>
#include <string>

namespace Platform::detail {
namespace {

std::mutex& GlobalMutex() {
    static std::mutex mutex;
    return mutex;
}
int users = 0;

} // namespace

CurlGlobal::CurlGlobal() {
    std::lock_guard lock(GlobalMutex());
    if (users == 0) {
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK)
            throw std::runtime_error(std::string("libcurl failed to start: ") + curl_easy_strerror(code));
    }
    // Reached only after a successful start: a throw above leaves the count at 0, and the next
    // instance tries again.
    ++users;
}

CurlGlobal::~CurlGlobal() {
    std::lock_guard lock(GlobalMutex());
    if (--users == 0) curl_global_cleanup();
}

} // namespace Platform::detail
