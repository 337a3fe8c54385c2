#pragma once

#include <optional>

#include "library/views/AbstractIncreaseView.h"

namespace Vornkit::Assembly::Miscellaneous::View {

// An increase view for a level label: when its screen shows it, it shows the current text and,
// if a level increase is to be shown, plays the flourish after its show animation (the screen
// waits for it) and swaps to the updated text; otherwise it shows the updated text at once. The
// flourish plays once per request.
class AbstractLevelIncreaseView : public AbstractIncreaseView {
public:
    bool ShowLevelIncreased() const { return showLevelIncreased_; }
    // Set before the screen that holds the view is shown.
    void SetShowLevelIncreased(bool show) { showLevelIncreased_ = show; }
    // The resting scale the flourish starts from, taken at the first show.
    const std::optional<Platform::Vector3>& StartScale() const { return startScale_; }

protected:
    Platform::Promise<void> OnPreToggle(bool toggle, bool instantly) override;
    Platform::Promise<void> OnPostToggle(bool toggle, bool instantly) override;

private:
    bool showLevelIncreased_ = false;
    std::optional<Platform::Vector3> startScale_;
};

} // namespace Vornkit::Assembly::Miscellaneous::View
