#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// The undo and redo lists of an edited file. Each step keeps the file's whole text before and after
// it (files are a few tens of kilobytes), so that undoing gives back the exact bytes, whatever the
// edit was, and the selection around it.
class EditHistory {
public:
    struct State {
        std::string text;
        std::string selection; // a JSON pointer, empty for none
    };
    struct Step {
        std::string label;
        State before;
        State after;
    };

    // A new step: the redo list is dropped. The oldest steps go past `Limit()`.
    void Record(Step step);
    // The state to go back to (the step moves to the redo list), or nothing.
    std::optional<State> Undo();
    std::optional<State> Redo();

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The label of the step Undo or Redo would take back or do again; empty when there is none.
    std::string UndoLabel() const { return undo_.empty() ? std::string() : undo_.back().label; }
    std::string RedoLabel() const { return redo_.empty() ? std::string() : redo_.back().label; }
    static constexpr std::size_t Limit() { return 500; }

private:
    std::vector<Step> undo_;
    std::vector<Step> redo_;
};

} // namespace Platform
