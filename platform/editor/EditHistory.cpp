/*
 * Moves whole steps between two stacks whose backs are the next to undo or redo.
 */
#include "platform/editor/EditHistory.h"

#include <utility>

namespace Platform {

void EditHistory::Record(Step step) {
    redo_.clear();
    undo_.push_back(std::move(step));
    // With a limit of 500, the 501st step drops the first.
    if (undo_.size() > Limit()) undo_.erase(undo_.begin());
}

std::optional<EditHistory::State> EditHistory::Undo() {
    if (undo_.empty()) return std::nullopt;
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    return redo_.back().before;
}

std::optional<EditHistory::State> EditHistory::Redo() {
    if (redo_.empty()) return std::nullopt;
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    return undo_.back().after;
}

} // namespace Platform
