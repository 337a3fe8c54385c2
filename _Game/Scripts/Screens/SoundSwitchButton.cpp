/*
 * Flips the audio service's mute flag on each click and writes the label from that flag. No copy
 * of the flag is kept here, so ShowState reads it afresh on the first frame and after a click.
 */
#include "_Game/Scripts/Screens/SoundSwitchButton.h"

#include "platform/audio/Audio.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Tossmark {

void SoundSwitchButton::ReadFields(Platform::FieldReader& fields) { fields("label", label_); }

void SoundSwitchButton::OnFirstFrame() {
    // An object without a Button still gets its label written; it just has no click to listen for.
    if (auto* button = Owner().GetComponent<Platform::Button>()) {
        button->Clicked().Subscribe(this, &SoundSwitchButton::OnClicked);
        listening_ = true;
    }
    ShowState();
}

void SoundSwitchButton::OnDestroy() {
    // The button is looked up again because no reference to it is kept.
    if (auto* button = Owner().GetComponent<Platform::Button>(); button != nullptr && listening_)
        button->Clicked().Unsubscribe(this, &SoundSwitchButton::OnClicked);
    listening_ = false;
}

void SoundSwitchButton::OnClicked() {
    Platform::Audio& audio = Platform::Audio::Of(GetEngine());
    audio.SetMuted(!audio.IsMuted());
    // Heard only when the sound was just switched on.
    audio.Play(Platform::SoundEffect::ButtonTap);
    ShowState();
}

void SoundSwitchButton::ShowState() {
    if (Platform::Text* label = label_.Get())
        label->SetText(Platform::Audio::Of(GetEngine()).IsMuted() ? kOffText : kOnText);
}

} // namespace Tossmark
