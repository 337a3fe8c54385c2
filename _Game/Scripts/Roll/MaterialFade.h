#pragma once

namespace Platform {
class MeshRenderer;
class SceneObject;
} // namespace Platform

namespace Tossmark {

// The fade-out shared by rolls and their trails.
class MaterialFade {
public:
    // Fades the alpha of `renderer`'s own material to 0 over `duration` seconds of game time, then
    // destroys `object`; with no renderer or no material, destroys `object` at once. When the
    // object goes first (its level unloaded), the fade dies with the material and nothing more
    // happens.
    static void FadeOutAndDestroy(Platform::MeshRenderer* renderer, Platform::SceneObject& object, float duration);
};

} // namespace Tossmark
