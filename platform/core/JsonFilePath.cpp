#include "platform/core/JsonFilePath.h"

#include "platform/core/JsonFile.h"

namespace Platform {

std::string JsonFilePath::ToString() const {
    std::string out;
    // Most paths fit: one allocation instead of one per step that outgrows the string.
    out.reserve(64);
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
            JsonFile::AppendChild(out, text_);
            break;
        case Step::Index:
            JsonFile::AppendIndex(out, index_);
            break;
    }
}

} // namespace Platform
