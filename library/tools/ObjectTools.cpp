#include "library/tools/ObjectTools.h"

namespace Vornkit::Assembly::Tools {

Platform::SceneObject& ObjectTools::Instantiate(const Platform::SceneObject& original,
                                                const Platform::Vector3& position, Platform::SceneObject* parent) {
    return ObjectCloner::Of(original.GetEngine()).Clone(original, parent, [&](Platform::SceneObject& clone) {
        clone.GetTransform().SetPosition(position);
    });
}

} // namespace Vornkit::Assembly::Tools
