#include "library/tools/SetQualitySettings.h"

#include <fmt/format.h>

#include "library/debug/DebugTools.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/services/QualitySettings.h"

namespace Vornkit::Assembly::Tools {

std::vector<std::pair<std::string, int>> SetQualitySettings::QualityLevelChoices(Platform::Engine& engine) {
    const auto& names = Platform::QualitySettings::Of(engine).LevelNames();
    std::vector<std::pair<std::string, int>> choices;
    choices.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) choices.emplace_back(names[i], static_cast<int>(i));
    return choices;
}

void SetQualitySettings::ReadFields(Platform::FieldReader& fields) {
    fields("overrideQualityLevel", overrideQualityLevel_)("qualityLevel", qualityLevel_);
}

void SetQualitySettings::OnCreate() {
    if (!overrideQualityLevel_) return;
    auto& quality = Platform::QualitySettings::Of(GetEngine());
    // Must come before LevelName and SetLevel, which take the index as it is. With 3 levels, 0 to
    // 2 pass and 3 is refused.
    if (qualityLevel_ < 0 || qualityLevel_ >= quality.LevelCount()) {
        Miscellaneous::Debug::DebugTools::LogError(
            *this, fmt::format("No quality level {0}: the platform has {1}", qualityLevel_, quality.LevelCount()),
            &Owner());
        return;
    }
    GetEngine().GetLog().Info(
        fmt::format("Setting quality level to: {0} ({1})", qualityLevel_, quality.LevelName(qualityLevel_)), &Owner());
    quality.SetLevel(qualityLevel_, true);
}

} // namespace Vornkit::Assembly::Tools
