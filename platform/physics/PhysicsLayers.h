#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/LayerNames.h"

namespace Platform {

// The 32 physics layers: their names (the engine's layer names, shared with scene files, once
// attached) and the collision matrix that says which layers touch. Layer 0 is "Default"; the
// others start unnamed. Every pair of layers collides until told otherwise.
class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    PhysicsLayers();
    PhysicsLayers(const PhysicsLayers&) = delete;
    PhysicsLayers& operator=(const PhysicsLayers&) = delete;

    // Reads and writes names in `names` from now on (the engine's table).
    void AttachNames(LayerNames& names) { names_ = &names; }

    // The name of a layer, empty when it has none. Layers outside 0..31 throw std::out_of_range.
    const std::string& LayerName(int layer) const;
    void SetLayerName(int layer, std::string name);
    // The layer with that name, or -1 when no layer has it.
    int NameToLayer(std::string_view name) const;
    // A mask with the bit of each named layer; names no layer has are left out.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    bool LayersCollide(int a, int b) const;
    // Whether bodies on layers a and b touch (symmetric). Bad layers throw std::out_of_range.
    void SetLayersCollide(int a, int b, bool collide);
    // The layers that a body on `layer` touches.
    std::uint32_t CollisionMask(int layer) const { return masks_[Checked(layer)]; }

    // Bumped by every change of the matrix, so the world can refilter its bodies.
    std::uint64_t MatrixVersion() const { return matrixVersion_; }

private:
    static std::size_t Checked(int layer);

    LayerNames ownNames_;
    LayerNames* names_ = &ownNames_;
    std::array<std::uint32_t, kCount> masks_;
    std::uint64_t matrixVersion_ = 0;
};

} // namespace Platform
