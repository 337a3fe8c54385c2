#pragma once

#include "platform/input/ScreenMetrics.h"

namespace Platform {

class Engine;
class InputSystem;

// Where an engine gets the platform's systems: every one is made here, once, with what it depends
// on, in the order each phase of the frame calls them (EngineSystem). Nothing comes into being on
// first use; X::Of(engine) only finds what was made here.
//
// A run adds, in this order: AddInput (a run that takes touches), AddTo, then the library's and the
// game's lists, then its renderer, if any. A test engine has AddTo's list and adds the input it
// scripts.
class PlatformSystems {
public:
    // Input phase, first: the frame's touches are latched, then UI events are dispatched from them.
    // Returns the input system, for the run to choose its touch source.
    static InputSystem& AddInput(Engine& engine, const ScreenMetrics& screen);

    // Input phase, after any input: finished bundle opens, then finished web requests, call back.
    // Physics steps: the physics world. Tween phase: the tween engine. End of frame: scene loads
    // and unloads. No phase: the component and installer registries, the player's notices, the
    // key-value store, analytics, haptics, quality settings, debug options, fonts, canvases, meshes
    // and animator controllers. Systems end in the reverse order.
    static void AddTo(Engine& engine);
};

} // namespace Platform
