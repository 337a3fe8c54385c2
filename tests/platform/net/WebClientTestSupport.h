#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/net/WebClient.h"
#include "platform/net/WebRequest.h"

namespace TestSupport {

// A request for the test servers: direct (no proxy from the environment) and quick to give up.
inline Platform::WebRequest LocalRequest(std::string url) {
    Platform::WebRequest request;
    request.url = std::move(url);
    request.proxy = "";
    request.connectTimeout = std::chrono::milliseconds(2000);
    request.totalTimeout = std::chrono::milliseconds(5000);
    return request;
}

// Runs `frame` (one engine frame, or a bare poll) with short sleeps until `done` holds or a
// generous wall-clock limit passes; returns whether `done` held.
inline bool PumpUntil(const std::function<void()>& frame, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace TestSupport
