/*
 * Keeps the shake presets in a map that starts with the three defaults and lets data override them
 * entry by entry. Reading turns a preset's name into its enumeration value through the name table,
 * and ToString searches the same table the other way for error messages.
 */
#include "library/camera/CameraSettings.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/FieldReader.h"

namespace Vornkit::Assembly::Camera::Model {

namespace {

// A new preset needs an entry here as well; otherwise data cannot name it and ToString returns
// "(unnamed)".
constexpr std::array<std::pair<const char*, CameraShakes>, 3> kPresetNames{{
    {"ShortLight", CameraShakes::ShortLight},
    {"Light", CameraShakes::Light},
    {"Medium", CameraShakes::Medium},
}};

} // namespace

CameraSettings::CameraSettings()
    : shakes{{CameraShakes::ShortLight, ShakeModel{0.2f, 0.2f, 20, 90, true}},
             {CameraShakes::Light, ShakeModel{0.5f, 0.2f, 20, 90, true}},
             {CameraShakes::Medium, ShakeModel{0.5f, 0.4f, 25, 90, true}}} {}

const ShakeModel& CameraSettings::Shake(CameraShakes preset) const {
    // The map is public, so a preset can have been removed; find reports that without inserting a
    // default entry.
    const auto found = shakes.find(preset);
    if (found == shakes.end()) {
        throw std::out_of_range(std::string("CameraSettings: no shake preset ") + ToString(preset));
    }
    return found->second;
}

void CameraSettings::ReadFields(Platform::FieldReader& fields) {
    std::string path;
    const nlohmann::json* data = fields.ReadJson("shakes", &path);
    if (data == nullptr) return;
    if (!data->is_object()) fields.Fail(path, "expected an object of shake presets by name");
    for (const auto& item : data->items()) {
        // A named variable, not a structured binding: a lambda may capture it with every compiler.
        const std::string& name = item.key();
        const nlohmann::json& values = item.value();
        const std::string entryPath = path + "." + name;
        const auto* known = std::find_if(kPresetNames.begin(), kPresetNames.end(),
                                         [&name](const auto& entry) { return name == entry.first; });
        // Fail must not return here, since known would be the end iterator when it is dereferenced
        // below.
        if (known == kPresetNames.end()) fields.Fail(entryPath, "unknown shake preset (ShortLight, Light, Medium)");
        if (!values.is_object()) fields.Fail(entryPath, "expected an object");
        Platform::FieldReader reader(values, fields.File(), entryPath, nullptr);
        // Reads over the existing entry: {"Light": {"Duration": 0.4}} changes the duration and
        // keeps strength 0.2 and vibrato 20. A preset removed earlier is created again from
        // ShakeModel's defaults.
        shakes[known->second].ReadFields(reader);
        // Has to follow ReadFields, because only then is it known which keys were used.
        reader.RejectUnread();
    }
}

const char* ToString(CameraShakes preset) {
    for (const auto& [name, value] : kPresetNames) {
        if (value == preset) return name;
    }
    return "(unnamed)";
}

} // namespace Vornkit::Assembly::Camera::Model
