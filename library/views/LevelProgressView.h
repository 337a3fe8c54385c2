#pragma once

#include "library/views/ProgressView.h"

namespace Vornkit::Assembly::Miscellaneous::View {

// A progress bar between two level labels: the current level and the next one.
class LevelProgressView : public ProgressView {
public:
    // Both write the labels through OnUpdateCurrentLevel.
    void SetCurrentLevel(int level) { OnUpdateCurrentLevel(level); }
    void UpdateCurrentLevel(int level) { OnUpdateCurrentLevel(level); }

    void SetCurrentLevelText(Platform::Text* text);
    void SetNextLevelText(Platform::Text* text);

    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);

protected:
    // The current label shows `level`, the next one `level` + 1, each when it is bound.
    virtual void OnUpdateCurrentLevel(int level);

private:
    Platform::Ref<Platform::Text> nextLevelText_;
    Platform::Ref<Platform::Text> currentLevelText_;
};

} // namespace Vornkit::Assembly::Miscellaneous::View
