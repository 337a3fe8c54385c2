#pragma once

#include <string_view>

#include <fmt/format.h>

#include "platform/promise/PromiseSender.h"

// A promise's sender in fmt::format, printed as operator<< prints it. Apart from PromiseSender.h so
// that the many files that only pass senders along need not compile the formatting library.
template <>
struct fmt::formatter<Platform::PromiseSender> : fmt::formatter<std::string_view> {
    template <typename FormatContext>
    auto format(const Platform::PromiseSender& sender, FormatContext& context) const {
        return fmt::formatter<std::string_view>::format(sender.ToString(), context);
    }
};
