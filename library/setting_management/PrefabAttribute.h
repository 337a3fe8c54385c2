#pragma once

namespace Vornkit::Assembly::SettingManagement::Attributes {

// Places a field of a settings record on the editing tools' "Prefabs" tab.
struct PrefabAttribute {
    // Draw the field at a fixed height instead of its natural one.
    bool useFixedHeight = false;
    // Position among the tab's fields, lowest first.
    int order = 0;
};

} // namespace Vornkit::Assembly::SettingManagement::Attributes
