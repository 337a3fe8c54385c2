#pragma once

#include <string>

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::AssetManagement {

// Names an asset inside a bundle without holding it: a plain record, not a memory reference.
struct WeakReference {
    // The asset's path inside the bundle ("Levels/Level_03.json").
    std::string path;

    // The file name of `path` without folder and extension ("Level_03").
    std::string ToString() const;

    void ReadFields(Platform::FieldReader& fields);
    bool operator==(const WeakReference&) const = default;
};

} // namespace Vornkit::Assembly::AssetManagement
