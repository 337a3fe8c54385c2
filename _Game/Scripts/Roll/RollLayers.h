#pragma once

#include <string_view>

namespace Platform {
class SceneObject;
}

namespace Tossmark {

// The physics layers a roll tells apart by name: the table it slides on and the ground it may fall to.
class RollLayers {
public:
    static constexpr std::string_view Table = "Table";
    static constexpr std::string_view Ground = "Ground";

    // True when `object` is on the layer named `layerName` (by the engine's layer names).
    static bool IsOn(const Platform::SceneObject& object, std::string_view layerName);
};

} // namespace Tossmark
