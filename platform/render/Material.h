#pragma once

#include <memory>
#include <string>

#include "platform/math/Color.h"

namespace Platform {

class FieldReader;

// How a surface is drawn: a shader by name, a colour (its alpha fades the surface) and a main
// texture by asset name. Shared between renderers through std::shared_ptr; a renderer that wants
// its own copy asks for one (MeshRenderer::GetMaterial).
class Material {
public:
    explicit Material(std::string name = "Material", std::string shader = "Standard");

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }
    const std::string& MainTexture() const { return mainTexture_; }
    void SetMainTexture(std::string texture) { mainTexture_ = std::move(texture); }

    // Colour and alpha (the tween engine fades materials through these).
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    // Drawn after the opaque surfaces, blended by alpha.
    bool IsTransparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }

    // "<name> (Material)": the text that identifies a material when meshes are grouped by it.
    std::string ToString() const;

    // A new material with the same settings, named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    // Data: "name", "shader", "color", "texture", "transparent".
    void ReadFields(FieldReader& fields);

private:
    std::string name_;
    std::string shader_;
    std::string mainTexture_;
    Color color_ = Color::White();
    bool transparent_ = false;
};

} // namespace Platform
