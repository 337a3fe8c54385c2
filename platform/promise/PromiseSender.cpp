/*
 * Gives a sender its printed text; an empty name counts as none, so id 7 prints "Promise #7".
 */
#include "platform/promise/PromiseSender.h"

#include <ostream>

namespace Platform {

std::string PromiseSender::ToString() const {
    if (name_ && !name_->empty()) return *name_;
    return "Promise #" + std::to_string(id_);
}

std::ostream& operator<<(std::ostream& out, const PromiseSender& sender) { return out << sender.ToString(); }

} // namespace Platform
