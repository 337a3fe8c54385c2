#pragma once

#include <cstdlib>

#include <gtest/gtest.h>

// Window tests need an X display. scripts/test runs the suite inside Xvfb and sets
// TOSSMARK_REQUIRE_DISPLAY=1, so there a missing display fails the test; elsewhere it is skipped.
#define TOSSMARK_REQUIRE_DISPLAY()                                                                            \
    do {                                                                                                      \
        if (std::getenv("DISPLAY") == nullptr) {                                                              \
            if (std::getenv("TOSSMARK_REQUIRE_DISPLAY") != nullptr) FAIL() << "no DISPLAY for a window test"; \
            GTEST_SKIP() << "no DISPLAY: window tests run under xvfb-run (scripts/test)";                     \
        }                                                                                                     \
    } while (false)
