#pragma once

namespace Vornkit::Assembly::StateMachine {

// A one-shot flag: an actor sets it from outside, a transition's condition reads it and the same
// transition's prepare callback consumes it.
class Trigger {
public:
    bool Value() const { return value_; }
    void SetValue(bool value) { value_ = value; }
    void Set() { value_ = true; }
    void Consume() { value_ = false; }

private:
    bool value_ = false;
};

} // namespace Vornkit::Assembly::StateMachine
