/*
 * Supplies a component that turns its lifecycle calls into text entries, so a test can compare the
 * order of calls with a list of strings.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace TestSupport {

// Writes "<name>.<call>" for every lifecycle call it receives into a shared journal.
class RecordingComponent : public Platform::Component {
public:
    RecordingComponent(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnDestroy() override { Note("destroy"); }

    // Entries are appended as the calls arrive, so components sharing one journal show how their
    // calls interleave; label "a" yields "a.create".
    void Note(const std::string& call) { journal_.push_back(label_ + "." + call); }

private:
    // Held by reference: the journal must outlive the component, OnDestroy included.
    std::vector<std::string>& journal_;
    std::string label_;
};

} // namespace TestSupport
