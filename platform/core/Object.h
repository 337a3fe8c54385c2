#pragma once

#include <memory>
#include <string>

namespace Platform {

class Object;

// The shared record that handles point at: it outlives its object and reads null once the
// object is gone, so a handle never dereferences freed memory.
struct ObjectAnchor {
    Object* target = nullptr;
};

// Base of everything a scene holds (scene objects and components): a name and a liveness anchor.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // True from the moment Destroy() is requested; the object may still be listed until the end of
    // the frame, but nothing should start new work on it.
    bool IsDestroying() const { return destroying_; }

    // The short name of the run-time class, without namespaces ("HumanPlayerThrowState").
    std::string TypeName() const;

    const std::shared_ptr<ObjectAnchor>& Anchor() const { return anchor_; }

protected:
    void MarkDestroying() { destroying_ = true; }

private:
    friend class Engine;
    friend class SceneObject;
    std::string name_;
    std::shared_ptr<ObjectAnchor> anchor_;
    bool destroying_ = false;
};

// The short run-time class name of any polymorphic object, without namespaces or template noise.
std::string ShortTypeName(const std::type_info& type);

template <typename T>
std::string ShortTypeNameOf(const T& value) {
    return ShortTypeName(typeid(value));
}

} // namespace Platform
