#include "platform/render/Material.h"

namespace Platform {

Material::Material(std::string name, std::string shader) : name_(std::move(name)), shader_(std::move(shader)) {}

std::string Material::ToString() const { return name_ + " (Material)"; }

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = name_ + " (Instance)";
    return copy;
}

} // namespace Platform
