/*
 * Builds materials, copies them and fills them from data.
 */
#include "platform/render/Material.h"

#include "platform/core/FieldReader.h"

namespace Platform {

Material::Material(std::string name, std::string shader) : name_(std::move(name)), shader_(std::move(shader)) {}

std::string Material::ToString() const { return name_ + " (Material)"; }

std::shared_ptr<Material> Material::Clone() const {
    // The copy constructor carries every field over, including ones added later. Cloning a clone
    // appends the suffix a second time.
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = name_ + " (Instance)";
    return copy;
}

void Material::ReadFields(FieldReader& fields) {
    fields("name", name_)("shader", shader_)("color", color_)("texture", mainTexture_)("transparent", transparent_);
}

} // namespace Platform
