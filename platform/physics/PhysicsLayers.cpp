/*
 * Keeps the collision matrix as one 32-bit mask per layer and reaches layer names through a table
 * that can be replaced. Layer numbers passed in are range-checked before they serve as an index or
 * a shift, and a change writes both halves of the matrix, so it stays symmetric.
 */
#include "platform/physics/PhysicsLayers.h"

#include <stdexcept>

namespace Platform {

PhysicsLayers::PhysicsLayers() { masks_.fill(kAllLayers); }

std::size_t PhysicsLayers::Checked(int layer) {
    if (layer < 0 || layer >= kCount) {
        throw std::out_of_range("PhysicsLayers: layer " + std::to_string(layer) + " is outside 0..31");
    }
    return static_cast<std::size_t>(layer);
}

const std::string& PhysicsLayers::LayerName(int layer) const { return names_->Name(static_cast<int>(Checked(layer))); }

void PhysicsLayers::SetLayerName(int layer, std::string name) {
    names_->Set(static_cast<int>(Checked(layer)), std::move(name));
}

int PhysicsLayers::NameToLayer(std::string_view name) const { return names_->Find(std::string(name)).value_or(-1); }

std::uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // An unknown name gives -1, which must not reach the shift. Layer 8 adds 256.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

bool PhysicsLayers::LayersCollide(int a, int b) const { return (masks_[Checked(a)] & (1u << Checked(b))) != 0; }

void PhysicsLayers::SetLayersCollide(int a, int b, bool collide) {
    const std::size_t ia = Checked(a);
    const std::size_t ib = Checked(b);
    // An unchanged pair leaves the version alone, so it causes no refiltering of bodies.
    if (LayersCollide(a, b) == collide) return;
    if (collide) {
        masks_[ia] |= 1u << ib;
        masks_[ib] |= 1u << ia;
    } else {
        masks_[ia] &= ~(1u << ib);
        masks_[ib] &= ~(1u << ia);
    }
    ++matrixVersion_;
}

} // namespace Platform
