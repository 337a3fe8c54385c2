/*
 * Builds a tree of field descriptions in call order: Add appends to the list that the still open
 * Begin calls lead to, and End steps back out one level.
 */
#include "platform/core/FieldDescriber.h"

#include <cassert>
#include <utility>

namespace Platform {

// Walks down from the root by index on each call, because a growing vector may move its entries;
// open_ holding {1, 0} leads to fields_[1].fields[0].fields.
std::vector<FieldDescription>& FieldDescriber::Current() {
    std::vector<FieldDescription>* list = &fields_;
    for (const std::size_t index : open_) list = &(*list)[index].fields;
    return *list;
}

void FieldDescriber::Add(FieldDescription description) {
    std::vector<FieldDescription>& list = Current();
    // A record read twice (as some readers do for a fallback) is described once.
    for (const FieldDescription& known : list) {
        if (known.name == description.name && !description.name.empty()) return;
    }
    list.push_back(std::move(description));
}

void FieldDescriber::Begin() {
    assert(!Current().empty() && "Begin follows the field it describes");
    open_.push_back(Current().size() - 1);
}

void FieldDescriber::End() {
    assert(!open_.empty());
    open_.pop_back();
}

} // namespace Platform
