#pragma once

namespace Platform::detail {

// libcurl's process-wide set-up (curl_global_init), reference-counted: the first instance
// initialises, the last one cleans up. Safe to make and drop from any thread.
class CurlGlobal {
public:
    CurlGlobal();
    ~CurlGlobal();
    CurlGlobal(const CurlGlobal&) = delete;
    CurlGlobal& operator=(const CurlGlobal&) = delete;
};

} // namespace Platform::detail
