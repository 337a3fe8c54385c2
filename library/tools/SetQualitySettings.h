#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace Platform {
class FieldReader;
class Engine;
} // namespace Platform

namespace Vornkit::Assembly::Tools {

// Forces a graphics quality level when it is created: with overrideQualityLevel set it logs
// "Setting quality level to: <index> (<name>)" and puts level qualityLevel in force, expensive
// changes included. Without the flag it does nothing. A level outside the platform's list is
// logged as an error and changes nothing.
//
// Data fields: "overrideQualityLevel" (false), "qualityLevel" (0).
class SetQualitySettings : public Platform::Component {
public:
    bool OverrideQualityLevel() const { return overrideQualityLevel_; }
    void SetOverrideQualityLevel(bool value) { overrideQualityLevel_ = value; }
    int QualityLevel() const { return qualityLevel_; }
    void SetQualityLevel(int level) { qualityLevel_ = level; }

    // For the editing tools' drop-down: every level as (name, index), lowest first.
    static std::vector<std::pair<std::string, int>> QualityLevelChoices(Platform::Engine& engine);

    void ReadFields(Platform::FieldReader& fields);
    void OnCreate() override;

private:
    bool overrideQualityLevel_ = false;
    int qualityLevel_ = 0;
};

} // namespace Vornkit::Assembly::Tools
