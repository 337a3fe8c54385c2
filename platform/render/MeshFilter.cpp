/*
 * Turns a primitive's name and sizes from scene data into a shared mesh. Each known shape reads
 * its own fields, forms a key from them and asks the engine's MeshLibrary, which calls the builder
 * only when it holds no mesh under that key. A size or name that Mesh refuses is reported through
 * the reader.
 */
#include "platform/render/MeshFilter.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/FieldReader.h"
#include "platform/render/MeshLibrary.h"

namespace Platform {

void MeshFilter::ReadFields(FieldReader& fields) {
    std::string shape;
    fields("primitive", shape);
    // Without a primitive name the filter keeps the mesh it has.
    if (shape.empty()) return;
    try {
        MeshLibrary& library = MeshLibrary::Of(GetEngine());
        if (shape == "Box") {
            Vector3 size(1.0f);
            fields("size", size);
            // The key carries every size that shapes the mesh, as in "Box 1.5 2.5 0.5", so that
            // boxes of different sizes don't share one.
            mesh_ =
                library.Primitive(fmt::format("Box {} {} {}", size.x, size.y, size.z), [&] { return Mesh::Box(size); });
        } else if (shape == "Sphere") {
            float radius = 0.5f;
            int segments = 24;
            fields("radius", radius)("segments", segments);
            mesh_ = library.Primitive(fmt::format("Sphere {} {}", radius, segments),
                                      [&] { return Mesh::Sphere(radius, segments); });
        } else if (shape == "Cylinder" || shape == "Capsule") {
            float radius = 0.5f;
            float height = 2.0f;
            int segments = 24;
            fields("radius", radius)("height", height)("segments", segments);
            // The shape leads the key, so a cylinder and a capsule with equal numbers stay apart.
            // Capturing by reference works because the library calls the builder before returning.
            mesh_ = library.Primitive(fmt::format("{} {} {} {}", shape, radius, height, segments), [&] {
                return shape == "Cylinder" ? Mesh::Cylinder(radius, height, segments)
                                           : Mesh::Capsule(radius, height, segments);
            });
        } else if (shape == "Plane") {
            Vector2 size(10.0f);
            int cells = 10;
            fields("size", size)("cells", cells);
            mesh_ = library.Primitive(fmt::format("Plane {} {} {}", size.x, size.y, cells),
                                      [&] { return Mesh::Plane(size, cells); });
        } else {
            mesh_ = Mesh::Primitive(shape); // refuses the name
        }
    } catch (const std::invalid_argument& e) {
        fields.Fail(fields.Path(), e.what());
    }
}

} // namespace Platform
