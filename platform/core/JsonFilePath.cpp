#include "platform/core/JsonFilePath.h"

#include "platform/core/JsonFile.h"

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
        // Spelled by JsonFile, as every other path in a message (only errors spell a path out).
        case Step::Key:
            out = JsonFile::Child(out, std::string(text_));
            break;
        case Step::Index:
            out = JsonFile::Index(out, index_);
            break;
    }
}

} // namespace Platform
