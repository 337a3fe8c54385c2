/*
 * Gives physics tests an engine with a world to fill with boxes, and a listener that turns reports
 * into comparable strings. A test creates objects through the helpers, adds a journal bound to a
 * vector of its own, advances the world in fixed steps and then compares the vector's contents.
 */
#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/IContactListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace TestSupport {

// Writes every report it gets as "<kind>:<other object's name>".
class ContactJournal : public Platform::Component, public Platform::IContactListener {
public:
    // Keeps a reference and no copy, so the vector must be alive whenever a report arrives.
    explicit ContactJournal(std::vector<std::string>& journal) : journal_(journal) {}
    void OnContactBegin(const Platform::Collision& c) override { Note("begin", c.OtherObject().Name()); }
    void OnContactStay(const Platform::Collision& c) override { Note("stay", c.OtherObject().Name()); }
    void OnContactEnd(const Platform::Collision& c) override { Note("end", c.OtherObject().Name()); }
    void OnTriggerBegin(Platform::Collider& other) override { Note("trigger begin", other.Owner().Name()); }
    void OnTriggerStay(Platform::Collider& other) override { Note("trigger stay", other.Owner().Name()); }
    void OnTriggerEnd(Platform::Collider& other) override { Note("trigger end", other.Owner().Name()); }
    // Off by default, as a resting contact would add an entry on every step.
    bool withStays = false;

private:
    void Note(const char* kind, const std::string& other) {
        // Wrapped in std::string because comparing the bare pointers would compare addresses, not
        // text.
        if (!withStays && (std::string(kind) == "stay" || std::string(kind) == "trigger stay")) return;
        journal_.push_back(std::string(kind) + ":" + other);
    }
    std::vector<std::string>& journal_;
};

// A headless engine with its physics world, layers "Table" (8) and "Ground" (9), and helpers that
// build boxes. Frames are stepped at the fixed step, so one frame is one physics step.
class PhysicsFixture : public EngineFixture {
protected:
    // 50 steps make one second.
    static constexpr float kStep = 0.02f;

    PhysicsFixture() {
        World().Layers().SetLayerName(8, "Table");
        World().Layers().SetLayerName(9, "Ground");
    }

    Platform::PhysicsWorld& World() { return Platform::PhysicsWorld::Of(GetEngine()); }

    // Without a Rigidbody the box stays fixed. The size gives full edge lengths, so a height of 1
    // at y 0 puts the top at 0.5.
    Platform::SceneObject& StaticBox(const std::string& name, const Platform::Vector3& position,
                                     const Platform::Vector3& size, int layer = 0) {
        Platform::SceneObject& object = CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<Platform::BoxCollider>().SetSize(size);
        return object;
    }

    Platform::Rigidbody& DynamicBox(const std::string& name, const Platform::Vector3& position,
                                    const Platform::Vector3& size, int layer = 0) {
        Platform::SceneObject& object = CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        // The body comes before the collider, so the box is never a static one on its own.
        auto& body = object.AddComponent<Platform::Rigidbody>();
        object.AddComponent<Platform::BoxCollider>().SetSize(size);
        return body;
    }

    void Steps(int count) { Step(count, kStep); }
};

} // namespace TestSupport
