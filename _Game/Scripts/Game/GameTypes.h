#pragma once

namespace Platform {
class Engine;
}

namespace Tossmark {

// Makes every component and installer type that the game's scene, level and template files name
// known to the engine: the library's areas and the game's own. Call once per engine, before the
// first scene is loaded.
class GameTypes {
public:
    static void RegisterAll(Platform::Engine& engine);
};

} // namespace Tossmark
