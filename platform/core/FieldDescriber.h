#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldDescription.h"

namespace Platform {

// Collects what a FieldReader in describing mode is asked to read (FieldReader::Describing): each
// field in the order it is read, nested records and list elements inside their field.
class FieldDescriber {
public:
    void Add(FieldDescription description);
    // Fields added until End() go into the last added field (a record, or a list's element).
    void Begin();
    void End();

    const std::vector<FieldDescription>& Fields() const { return fields_; }
    std::vector<FieldDescription> Take() { return std::move(fields_); }

private:
    std::vector<FieldDescription>& Current();

    std::vector<FieldDescription> fields_;
    std::vector<std::size_t> open_; // the path of indices to the field being filled
};

} // namespace Platform
