#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

// Who a promise is, for messages: its process-unique id and its optional name. Printing it gives the
// name when one was set, else "Promise #<id>". Cheap to copy (the name is shared).
class PromiseSender {
public:
    PromiseSender() = default;
    PromiseSender(std::uint64_t id, std::shared_ptr<const std::string> name) : id_(id), name_(std::move(name)) {}

    std::uint64_t Id() const { return id_; }
    // Empty when the promise was never named.
    std::string_view Name() const { return name_ ? std::string_view(*name_) : std::string_view(); }
    std::string ToString() const;

private:
    std::uint64_t id_ = 0;
    std::shared_ptr<const std::string> name_;
};

std::ostream& operator<<(std::ostream& out, const PromiseSender& sender);

} // namespace Platform
