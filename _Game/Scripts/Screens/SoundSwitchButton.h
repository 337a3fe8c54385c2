#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class FieldReader;
class Text;
} // namespace Platform

namespace Tossmark {

// The main screen's sound switch: a click on the Button of its object mutes or unmutes the
// game's sound (kept in the store by the audio service), and its label says which it is now.
class SoundSwitchButton final : public Platform::Component {
public:
    static constexpr const char* kOnText = "SOUND ON";
    static constexpr const char* kOffText = "SOUND OFF";

    Platform::Text* Label() const { return label_.Get(); }

    // Scene data: "label" (a reference to the Text that shows the state).
    void ReadFields(Platform::FieldReader& fields);
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void OnClicked();
    void ShowState();

    Platform::Ref<Platform::Text> label_;
    bool listening_ = false;
};

} // namespace Tossmark
