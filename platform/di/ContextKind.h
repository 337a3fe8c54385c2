#pragma once

namespace Platform {

// Where a context's container places the scene objects it creates and where it looks for
// components "in the context".
enum class ContextKind {
    // A scene's context: new objects go to the scene's roots; the hierarchy is the whole scene.
    Scene,
    // A template's or object's context: new objects go under the context's object; the hierarchy
    // is that object and its descendants.
    Object,
};

} // namespace Platform
