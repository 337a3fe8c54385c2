#include "platform/core/JsonFilePath.h"

namespace Platform {

std::string JsonFilePath::ToString() const {
    std::string out;
    AppendTo(out);
    return out;
}

void JsonFilePath::AppendTo(std::string& out) const {
    if (parent_ != nullptr) parent_->AppendTo(out);
    switch (step_) {
    case Step::Start:
        out.append(text_);
        break;
    case Step::Key:
        out.append(".").append(text_);
        break;
    case Step::Index:
        out.append("[").append(std::to_string(index_)).append("]");
        break;
    }
}

} // namespace Platform
