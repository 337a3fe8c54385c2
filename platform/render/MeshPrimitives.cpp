// The built-in shapes of Mesh.
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "platform/render/Mesh.h"

namespace Platform {
namespace {

// Gathers a shape's arrays while it is built. Add grows the three vertex arrays together, which
// gives the one normal and one uv per vertex that Mesh checks for.
struct Geometry {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    // Returns the new vertex's index, for use in Triangle.
    std::uint32_t Add(const Vector3& position, const Vector3& normal, const Vector2& uv) {
        vertices.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

    // Moves the arrays out, so this is the last call on a Geometry. Vertices must go first, since
    // the other setters check their counts and indices against them.
    std::shared_ptr<Mesh> ToMesh(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUvs(std::move(uvs));
        mesh->SetIndices(0, std::move(indices));
        return mesh;
    }
};

// One row of a surface of revolution around y: its distance from the axis, its height, its
// normal in the plane of the axis (outwards, up) and its v coordinate.
struct ProfilePoint {
    // Exactly 0 marks a row that has shrunk to a point on the axis; Lathe tests for it.
    float radius;
    float y;
    Vector2 normal;
    float v;
};

// Sweeps the profile (bottom to top) once around y. Each slice has its own seam column so the
// uvs run 0..1 without wrapping; quads that close on the axis lose their degenerate half.
void Lathe(Geometry& geometry, const std::vector<ProfilePoint>& profile, int segments) {
    // Offsets the indices below, so the sweep can be added to a Geometry that already holds
    // vertices.
    const auto first = static_cast<std::uint32_t>(geometry.vertices.size());
    // One column more than there are slices: 24 segments make 25 columns, the last lying on the
    // first but with u = 1 instead of 0.
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (const ProfilePoint& point : profile) {
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(segments);
            const float angle = u * 2.0f * std::numbers::pi_v<float>;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            // The profile's flat normal is turned by the same angle as the position, so it keeps
            // pointing away from the axis.
            geometry.Add({point.radius * c, point.y, point.radius * s},
                         {point.normal.x * c, point.normal.y, point.normal.x * s}, {u, point.v});
        }
    }
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            // a and b are neighbours on the lower row, c and d stand above them. With 4 segments,
            // first 0, i = 1 and j = 2, a is 7, b 8, c 12 and d 13.
            const std::uint32_t a = first + static_cast<std::uint32_t>(i) * columns + j;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + columns;
            const std::uint32_t d = c + 1;
            // On a lower row of radius 0, a and b coincide and this triangle has no area; on such
            // an upper row c and d do, and the next one has none. Near angle 0, c - a points up
            // and b - a along +z, so their cross product is +x, outwards.
            if (profile[i].radius > 0.0f) geometry.Triangle(a, c, b);
            if (profile[i + 1].radius > 0.0f) geometry.Triangle(b, c, d);
        }
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void Cap(Geometry& geometry, float radius, float y, float facing, int segments) {
    const Vector3 normal(0.0f, facing, 0.0f);
    // The centre comes first and the rim follows directly, which is what centre + 1 + j relies on
    // below. The rim gets its own vertices because its normals differ from those of the side wall.
    const std::uint32_t centre = geometry.Add({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    for (int j = 0; j <= segments; ++j) {
        const float angle = static_cast<float>(j) / static_cast<float>(segments) * 2.0f * std::numbers::pi_v<float>;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // The uvs trace a circle inside the unit square: angle 0 gives (1, 0.5).
        geometry.Add({radius * c, y, radius * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
        const std::uint32_t rim = centre + 1 + j;
        // Rim angles run from +x towards +z, and z cross x is +y. The upper disc therefore names
        // the later rim vertex first, and the lower disc reverses the order to face down.
        if (facing > 0.0f) {
            geometry.Triangle(centre, rim + 1, rim);
        } else {
            geometry.Triangle(centre, rim, rim + 1);
        }
    }
}

// Rings of a hemisphere (or a whole sphere) between two latitudes, centred at height centreY.
void AddRings(std::vector<ProfilePoint>& profile, float radius, float centreY, float fromLatitude, float toLatitude,
              int rings, float totalHeight, float bottomY) {
    // Both ends are included, so 12 rings from pole to pole give 13 rows, 15 degrees apart.
    for (int i = 0; i <= rings; ++i) {
        const float latitude =
            fromLatitude + (toLatitude - fromLatitude) * static_cast<float>(i) / static_cast<float>(rings);
        const float c = std::cos(latitude);
        const float s = std::sin(latitude);
        const float y = centreY + radius * s;
        // cos(±pi/2) is not exactly 0 in floats: pin the poles onto the axis.
        const bool pole = std::abs(std::abs(latitude) - std::numbers::pi_v<float> * 0.5f) < 1e-6f;
        // v follows height over the whole shape, not the latitude: a sphere of radius 0.5 has v =
        // 0.5 at y = 0. A shape of no height gets 0, which avoids dividing by zero.
        profile.push_back({pole ? 0.0f : radius * c,
                           y,
                           {pole ? 0.0f : c, s},
                           totalHeight > 0.0f ? (y - bottomY) / totalHeight : 0.0f});
    }
}

void RequireSize(float value, const char* shape, const char* what) {
    // Written as a negated >= so that NaN, which fails every comparison, is refused as well.
    // Infinity fails the second test, and 0 is accepted.
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        throw std::invalid_argument(std::string("Mesh::") + shape + ": " + what + " " + std::to_string(value) +
                                    " is not a size");
    }
}

void RequireSegments(int segments, const char* shape) {
    // Fewer than 3 slices enclose no volume. The upper limit bounds memory: a sphere at 1024
    // segments already has 513 rows of 1025 vertices.
    if (segments < 3 || segments > Mesh::kMaxSegments) {
        throw std::invalid_argument(std::string("Mesh::") + shape + ": " + std::to_string(segments) +
                                    " segments, 3 to " + std::to_string(Mesh::kMaxSegments) + " allowed");
    }
}

constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;

} // namespace

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size) {
    RequireSize(size.x, "Box", "width");
    RequireSize(size.y, "Box", "height");
    RequireSize(size.z, "Box", "depth");
    // The products with half below work component by component, so each axis picks up its own half
    // size.
    const Vector3 half = size * 0.5f;
    struct Face {
        Vector3 normal, u, v;
    };
    // Each face's u x v is its normal, so the quad (-u-v, +u-v, +u+v, -u+v) winds outwards.
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    Geometry geometry;
    for (const Face& face : faces) {
        // For size (2, 4, 6) the +x face has centre (1, 0, 0), u (0, 0, -3) and v (0, 2, 0), which
        // puts p0 at (1, -2, 3).
        const Vector3 centre = face.normal * half;
        const Vector3 u = face.u * half;
        const Vector3 v = face.v * half;
        const std::uint32_t p0 = geometry.Add(centre - u - v, face.normal, {0, 0});
        const std::uint32_t p1 = geometry.Add(centre + u - v, face.normal, {1, 0});
        const std::uint32_t p2 = geometry.Add(centre + u + v, face.normal, {1, 1});
        const std::uint32_t p3 = geometry.Add(centre - u + v, face.normal, {0, 1});
        // Both triangles share the diagonal from p0 to p2 and keep the quad's winding.
        geometry.Triangle(p0, p1, p2);
        geometry.Triangle(p0, p2, p3);
    }
    return geometry.ToMesh("Box");
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments) {
    RequireSize(radius, "Sphere", "radius");
    RequireSegments(segments, "Sphere");
    std::vector<ProfilePoint> profile;
    // At least 2 rings, because 3 segments would give 1: two poles with no row between them, and
    // so no triangles. The latitudes rise from south to north, as Lathe expects its profile bottom
    // to top.
    AddRings(profile, radius, 0.0f, -kHalfPi, kHalfPi, std::max(2, segments / 2), 2.0f * radius, -radius);
    Geometry geometry;
    Lathe(geometry, profile, segments);
    return geometry.ToMesh("Sphere");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    RequireSize(radius, "Cylinder", "radius");
    RequireSize(height, "Cylinder", "height");
    RequireSegments(segments, "Cylinder");
    const float half = height * 0.5f;
    Geometry geometry;
    // Two rows with level normals make the wall. The caps add vertices of their own, so the edges
    // stay sharp in the shading.
    Lathe(geometry, {{radius, -half, {1, 0}, 0.0f}, {radius, half, {1, 0}, 1.0f}}, segments);
    Cap(geometry, radius, half, 1.0f, segments);
    Cap(geometry, radius, -half, -1.0f, segments);
    return geometry.ToMesh("Cylinder");
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    RequireSize(radius, "Capsule", "radius");
    RequireSize(height, "Capsule", "height");
    RequireSegments(segments, "Capsule");
    // With radius 0.5 and height 2 the hemispheres are centred at y = -0.5 and 0.5, and the tips
    // lie at -1 and 1. With height 0.6 the total becomes 1 and the offset 0, which leaves a
    // sphere.
    const float total = std::max(height, 2.0f * radius);
    const float offset = total * 0.5f - radius;
    // Per hemisphere, so 24 segments give 6 + 6 rings, as many as a sphere of 24 segments has.
    const int rings = std::max(2, segments / 4);
    std::vector<ProfilePoint> profile;
    // Two hemispheres; their equators are two rows that bound the straight band between them.
    AddRings(profile, radius, -offset, -kHalfPi, 0.0f, rings, total, -total * 0.5f);
    // Both calls get the full height and the same bottom, so v runs on from one hemisphere to the
    // other. The lower one must be added first to keep the profile rising.
    AddRings(profile, radius, offset, 0.0f, kHalfPi, rings, total, -total * 0.5f);
    Geometry geometry;
    Lathe(geometry, profile, segments);
    return geometry.ToMesh("Capsule");
}

std::shared_ptr<Mesh> Mesh::Plane(const Vector2& size, int cells) {
    RequireSize(size.x, "Plane", "width");
    RequireSize(size.y, "Plane", "depth");
    if (cells < 1 || cells > kMaxPlaneCells) {
        throw std::invalid_argument("Mesh::Plane: " + std::to_string(cells) + " cells, 1 to " +
                                    std::to_string(kMaxPlaneCells) + " allowed");
    }
    Geometry geometry;
    // Neighbouring cells share vertices: 10 cells a side make 11 x 11 vertices and 200 triangles.
    const auto columns = static_cast<std::uint32_t>(cells + 1);
    for (int k = 0; k <= cells; ++k) {
        for (int i = 0; i <= cells; ++i) {
            const Vector2 uv(static_cast<float>(i) / static_cast<float>(cells),
                             static_cast<float>(k) / static_cast<float>(cells));
            // Taking 0.5 off centres the plane: a width of 10 runs from -5 to 5. The size's y is
            // the extent along z.
            geometry.Add({(uv.x - 0.5f) * size.x, 0.0f, (uv.y - 0.5f) * size.y}, {0, 1, 0}, uv);
        }
    }
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(cells); ++k) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i) {
            const std::uint32_t a = k * columns + i;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + columns;
            const std::uint32_t d = c + 1;
            // c - a points along +z and b - a along +x, whose cross product is +y, so the plane
            // faces up. With 10 cells, k = 1 and i = 2, a is 13, b 14, c 24 and d 25.
            geometry.Triangle(a, c, b);
            geometry.Triangle(b, c, d);
        }
    }
    return geometry.ToMesh("Plane");
}

// Names must match exactly, including case. MeshFilter counts on the throw at the end to refuse a
// name it doesn't know.
std::shared_ptr<Mesh> Mesh::Primitive(const std::string& shape) {
    if (shape == "Box") return Box();
    if (shape == "Sphere") return Sphere();
    if (shape == "Cylinder") return Cylinder();
    if (shape == "Capsule") return Capsule();
    if (shape == "Plane") return Plane();
    throw std::invalid_argument("Mesh::Primitive: no primitive named '" + shape +
                                "' (Box, Sphere, Cylinder, Capsule, Plane)");
}

} // namespace Platform
