#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

namespace Platform {

// The names of the 32 scene-object layers, set from the project's settings. Layer 0 is "Default".
class LayerNames {
public:
    LayerNames() { names_[0] = "Default"; }

    // Names a layer; throws std::out_of_range outside 0..31.
    void Set(int layer, std::string name);
    const std::string& Name(int layer) const;
    // The layer with this name, if any.
    std::optional<int> Find(const std::string& name) const;
    // A mask with the bits of the named layers; throws std::invalid_argument naming an unknown one.
    std::uint32_t Mask(std::initializer_list<std::string> names) const;

private:
    std::array<std::string, 32> names_;
};

} // namespace Platform
