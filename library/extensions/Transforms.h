#pragma once

#include "platform/core/Transform.h"

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

// One-coordinate changes of a transform's position, and destroying its children.
class Transforms {
public:
    // Replace one coordinate of the world position, keeping the other two.
    static void SetX(Platform::Transform& t, float x);
    static void SetY(Platform::Transform& t, float y);
    static void SetZ(Platform::Transform& t, float z);
    // The same on the local position.
    static void SetLocalX(Platform::Transform& t, float x);
    static void SetLocalY(Platform::Transform& t, float y);
    static void SetLocalZ(Platform::Transform& t, float z);

    // Asks the engine to destroy every child's object at the end of the frame; they stay listed
    // until then.
    static void DestroyChildren(Platform::Transform& t);
    // Destroys every child's object at once, from the last child to the first. Not for an object
    // whose own code is running (see Engine::DestroyImmediate).
    static void DestroyChildrenImmediate(Platform::Transform& t);
};

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
