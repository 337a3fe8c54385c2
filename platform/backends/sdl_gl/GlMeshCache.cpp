/*
 * Keeps the GPU copies of meshes and decides when they are shared, rewritten or deleted. Acquire
 * maps a mesh's address to its geometry: a new mesh joins a geometry with the same content hash or
 * uploads its own, and one that changes later moves to a private dynamic copy. User counts tie
 * this together, with Release deleting a geometry when its last user goes. Sweep releases the
 * geometries of meshes that have died. All of it needs the GL context current, the destructor
 * included.
 */
#include "platform/backends/sdl_gl/GlMeshCache.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/backends/sdl_gl/GlShaderSources.h"

namespace Platform {
namespace {

constexpr int kFloatsPerVertex = 8; // position, normal, uv

// Hashes a sequence of arrays byte by byte, where both the contents and the order of the calls
// matter.
class ContentHash {
public:
    // The element type must have no padding, since its raw bytes are hashed.
    template <typename T>
    void Add(const std::vector<T>& values) {
        // The length goes in first, so that the same values divided differently, such as {1, 2},
        // {3} and {1}, {2, 3}, feed different bytes.
        Mix(values.size());
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        for (std::size_t i = 0; i < values.size() * sizeof(T); ++i) Byte(bytes[i]);
    }
    std::uint64_t Value() const { return hash_; }

private:
    void Mix(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<unsigned char>(value >> (8 * i)));
    }
    void Byte(unsigned char byte) {
        hash_ ^= byte;
        hash_ *= 0x100000001b3ull; // FNV-1a
    }
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::uint64_t HashOf(const Mesh& mesh) {
    ContentHash hash;
    hash.Add(mesh.Vertices());
    hash.Add(mesh.Normals());
    hash.Add(mesh.Uvs());
    // Each sub-mesh is added on its own, because its index range is part of what the geometry
    // stores.
    for (int i = 0; i < mesh.SubMeshCount(); ++i) hash.Add(mesh.Indices(i));
    return hash.Value();
}

bool HasTriangles(const Mesh& mesh) {
    for (int i = 0; i < mesh.SubMeshCount(); ++i) {
        if (!mesh.Indices(i).empty()) return true;
    }
    return false;
}

} // namespace

GlMeshCache::~GlMeshCache() {
    for (const auto& geometry : geometries_) {
        glDeleteVertexArrays(1, &geometry->vertexArray);
        glDeleteBuffers(1, &geometry->vertexBuffer);
        glDeleteBuffers(1, &geometry->indexBuffer);
    }
}

// Returns null for a null mesh or one without triangles. The cache keeps ownership, and the
// pointer holds until the mesh's entry is released by a later Acquire or Sweep.
const GlGeometry* GlMeshCache::Acquire(const std::shared_ptr<Mesh>& mesh) {
    if (mesh == nullptr) return nullptr;
    auto found = entries_.find(mesh.get());
    // The key is a bare address, which the allocator may hand out again; the expired weak
    // reference tells the old mesh from the new one.
    if (found != entries_.end() && found->second.mesh.expired()) {
        // A mesh that died, and a new one at the same address.
        Release(found->second.geometry);
        entries_.erase(found);
        found = entries_.end();
    }
    if (found == entries_.end()) {
        // No entry is made for an empty mesh, so it is looked at again on each call until it has
        // triangles.
        if (!HasTriangles(*mesh)) return nullptr;
        Entry entry{mesh, mesh->Version(), FindOrCreateShared(*mesh)};
        return entries_.emplace(mesh.get(), entry).first->second.geometry;
    }
    Entry& entry = found->second;
    if (entry.version != mesh->Version()) {
        entry.version = mesh->Version();
        // The old geometry may serve other meshes with the old contents, so it must not be
        // overwritten. A mesh that is already dynamic skips this and is rewritten in place.
        if (!entry.geometry->dynamic) {
            // Changed after its first upload: it will change again; give it its own copy.
            Release(entry.geometry);
            entry.geometry = &Create();
            entry.geometry->dynamic = true;
            entry.geometry->users = 1;
        }
        Upload(*entry.geometry, *mesh);
    }
    // A known mesh may have lost its triangles; its entry stays for when they return.
    return HasTriangles(*mesh) ? entry.geometry : nullptr;
}

void GlMeshCache::Sweep() {
    // Erasing returns the next entry, so the iterator advances just when nothing is erased.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            Release(it->second.geometry);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

GlGeometry* GlMeshCache::FindOrCreateShared(const Mesh& mesh) {
    const std::uint64_t hash = HashOf(mesh);
    if (auto found = sharedByContent_.find(hash); found != sharedByContent_.end()) {
        ++found->second->users;
        return found->second;
    }
    GlGeometry& geometry = Create();
    // Kept in the geometry so that Release can find the map entry again.
    geometry.contentHash = hash;
    geometry.users = 1;
    Upload(geometry, mesh);
    sharedByContent_.emplace(hash, &geometry);
    return &geometry;
}

// The geometry starts with no users and empty buffers; the caller sets the count and uploads. The
// vertex attributes are set once here, since Upload refills the same buffers.
GlGeometry& GlMeshCache::Create() {
    auto geometry = std::make_unique<GlGeometry>();
    glGenVertexArrays(1, &geometry->vertexArray);
    glGenBuffers(1, &geometry->vertexBuffer);
    glGenBuffers(1, &geometry->indexBuffer);
    glBindVertexArray(geometry->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, geometry->vertexBuffer);
    // Must follow the binding of the vertex array, which records the index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geometry->indexBuffer);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    using namespace GlShaderSources;
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kNormal);
    // A vertex takes 32 bytes: position at 0, normal at 12, texture coordinates at 24.
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    // Relies on the instance attributes having consecutive locations, from the first matrix column
    // to the parameters. The divisor of 1 advances them once per instance instead of once per
    // vertex.
    for (GLuint location = kModelColumn0; location <= kInstanceParams; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    // The vector holds owning pointers, so the geometry's address survives the vector's growth and
    // entries can refer to it.
    geometries_.push_back(std::move(geometry));
    return *geometries_.back();
}

void GlMeshCache::Upload(GlGeometry& geometry, const Mesh& mesh) {
    const auto& vertices = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& uvs = mesh.Uvs();
    // Interleaves the mesh's separate arrays. Normals and texture coordinates must each be empty
    // or as long as the vertices; empty ones become straight up and zero.
    vertexScratch_.resize(vertices.size() * kFloatsPerVertex);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 normal = normals.empty() ? Vector3(0.0f, 1.0f, 0.0f) : normals[i];
        const Vector2 uv = uvs.empty() ? Vector2(0.0f) : uvs[i];
        const float vertex[kFloatsPerVertex] = {vertices[i].x, vertices[i].y, vertices[i].z, normal.x,
                                                normal.y,      normal.z,      uv.x,          uv.y};
        std::memcpy(vertexScratch_.data() + i * kFloatsPerVertex, vertex, sizeof(vertex));
    }
    indexScratch_.clear();
    geometry.subMeshes.resize(static_cast<std::size_t>(mesh.SubMeshCount()));
    for (int i = 0; i < mesh.SubMeshCount(); ++i) {
        const auto& indices = mesh.Indices(i);
        // The sub-meshes share one index buffer, with offsets in bytes. Sub-meshes of 6 and 3
        // indices get offsets 0 and 24.
        geometry.subMeshes[static_cast<std::size_t>(i)] = {
            static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(std::uint32_t)),
            static_cast<GLsizei>(indices.size())};
        indexScratch_.insert(indexScratch_.end(), indices.begin(), indices.end());
    }
    // The vertex array holds the index buffer binding; bind it to touch the element buffer.
    glBindVertexArray(geometry.vertexArray);
    // The array buffer binding is not part of the vertex array, so it needs its own bind.
    glBindBuffer(GL_ARRAY_BUFFER, geometry.vertexBuffer);
    const GLenum usage = geometry.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexScratch_.size() * sizeof(float)), vertexScratch_.data(),
                 usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(std::uint32_t)),
                 indexScratch_.data(), usage);
    glBindVertexArray(0);
}

// Gives up one user's hold. After the last one the geometry is destroyed, so the caller must drop
// or replace its pointer.
void GlMeshCache::Release(GlGeometry* geometry) {
    assert(geometry != nullptr && geometry->users > 0);
    if (--geometry->users > 0) return;
    // Done while the geometry still exists to give its hash; otherwise a later equal mesh would
    // find a dead pointer. Dynamic geometries are not in this map.
    if (!geometry->dynamic) sharedByContent_.erase(geometry->contentHash);
    glDeleteVertexArrays(1, &geometry->vertexArray);
    glDeleteBuffers(1, &geometry->vertexBuffer);
    glDeleteBuffers(1, &geometry->indexBuffer);
    const auto owned =
        std::find_if(geometries_.begin(), geometries_.end(), [&](const auto& held) { return held.get() == geometry; });
    assert(owned != geometries_.end());
    geometries_.erase(owned);
}

} // namespace Platform
