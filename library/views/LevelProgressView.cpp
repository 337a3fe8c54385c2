/*
 * Adds two level labels to a progress bar and writes both from a single level number. Binding the
 * labels extends the base class's reading and injection steps, which run first.
 */
#include "library/views/LevelProgressView.h"

#include <string>

#include "platform/core/FieldReader.h"
#include "platform/di/DiContainer.h"
#include "platform/ui/Text.h"

namespace Vornkit::Assembly::Miscellaneous::View {

void LevelProgressView::SetCurrentLevelText(Platform::Text* text) { currentLevelText_ = text; }

void LevelProgressView::SetNextLevelText(Platform::Text* text) { nextLevelText_ = text; }

void LevelProgressView::OnUpdateCurrentLevel(int level) {
    if (Platform::Text* current = currentLevelText_.Get()) current->SetText(std::to_string(level));
    // Level 7 gives "7" and "8"; an unbound label does not hold back the other.
    if (Platform::Text* next = nextLevelText_.Get()) next->SetText(std::to_string(level + 1));
}

void LevelProgressView::Inject(Platform::Injector& injector) {
    ProgressView::Inject(injector);
    // Both labels have the same type, so the names tell their bindings apart; labels already set
    // are kept.
    if (!nextLevelText_) injector.Optional(nextLevelText_, "nextLevelText");
    if (!currentLevelText_) injector.Optional(currentLevelText_, "currentLevelText");
}

void LevelProgressView::ReadFields(Platform::FieldReader& fields) {
    ProgressView::ReadFields(fields);
    fields("nextLevelText", nextLevelText_)("currentLevelText", currentLevelText_);
}

} // namespace Vornkit::Assembly::Miscellaneous::View
