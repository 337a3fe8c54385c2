#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace Platform {

class FieldReader;

// Holds the mesh that the MeshRenderer on the same object draws. Meshes are shared objects.
class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    // Scene data: a primitive by name with the sizes that shape takes (defaults as Mesh gives them):
    //   {"primitive": "Box", "size": [x, y, z]}    {"primitive": "Sphere", "radius": r, "segments": n}
    //   {"primitive": "Cylinder" or "Capsule", "radius": r, "height": h, "segments": n}
    //   {"primitive": "Plane", "size": [x, z], "cells": n}
    // A size that the shape does not take is refused as an unknown field.
    void ReadFields(FieldReader& fields);

private:
    std::shared_ptr<Mesh> mesh_;
};

} // namespace Platform
