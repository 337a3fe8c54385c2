#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace Platform {

class Engine;
class FieldReader;

// A directional light: it shines along its transform's forward axis (+z) with a colour and an
// intensity, and carries the ambient colour that lights every surface from all sides. The renderer
// lights a frame with the main light (Main) and that light's ambient colour.
class Light final : public Component {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // Not negative; negative values are taken as 0.
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity < 0.0f ? 0.0f : intensity; }
    const Color& AmbientColor() const { return ambient_; }
    void SetAmbientColor(const Color& color) { ambient_ = color; }
    // The ambient light from below: surfaces facing down get this, surfaces facing up the ambient
    // colour, and slopes a blend, which gives round shapes their volume. Unset (alpha 0), the
    // ambient light is the same from every side.
    Color GroundAmbientColor() const { return groundAmbient_.a > 0.0f ? groundAmbient_ : ambient_; }
    void SetGroundAmbientColor(const Color& color) { groundAmbient_ = color; }
    // A light added where a surface turns away from the viewer, lifting outlines off the
    // background; 0 (the default) adds none.
    float RimStrength() const { return rimStrength_; }
    void SetRimStrength(float strength) { rimStrength_ = strength; }
    bool CastsShadows() const { return castShadows_; }
    void SetCastsShadows(bool cast) { castShadows_ = cast; }

    // The unit world direction the light travels in (the transform's forward axis).
    Vector3 Direction() const;

    // The first enabled light on an active object, in scene and hierarchy order; nullptr when none.
    static Light* Main(const Engine& engine);

    // Scene data: "color", "intensity", "ambientColor", "groundAmbientColor", "rimStrength",
    // "castShadows".
    void ReadFields(FieldReader& fields);

private:
    Color color_{1.0f, 0.96f, 0.84f, 1.0f};
    float intensity_ = 1.0f;
    Color ambient_{0.21f, 0.23f, 0.26f, 1.0f};
    Color groundAmbient_{0.0f, 0.0f, 0.0f, 0.0f};
    float rimStrength_ = 0.0f;
    bool castShadows_ = true;
};

} // namespace Platform
