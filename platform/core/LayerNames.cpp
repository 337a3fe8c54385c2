/*
 * Maps layer numbers to names and back, and builds bit masks from names.
 */
#include "platform/core/LayerNames.h"

#include <stdexcept>

namespace Platform {
namespace {
void CheckLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
}
} // namespace

void LayerNames::Set(int layer, std::string name) {
    CheckLayer(layer);
    names_[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& LayerNames::Name(int layer) const {
    CheckLayer(layer);
    return names_[static_cast<std::size_t>(layer)];
}

std::optional<int> LayerNames::Find(const std::string& name) const {
    // Layers without a name hold an empty string, so an empty search would match the first of
    // them.
    if (name.empty()) return std::nullopt;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        // If two layers share a name, the lower number wins.
        if (names_[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::uint32_t LayerNames::Mask(std::initializer_list<std::string> names) const {
    std::uint32_t mask = 0;
    for (const auto& name : names) {
        const auto layer = Find(name);
        if (!layer) throw std::invalid_argument("no layer is named '" + name + "'");
        // Find returns 0..31, so the shift stays within 32 bits: layers 0 and 3 give 1 | 8 = 9.
        mask |= 1u << *layer;
    }
    return mask;
}

} // namespace Platform
