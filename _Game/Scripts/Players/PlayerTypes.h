#pragma once

namespace Platform {
class Engine;
}

namespace Tossmark {

// Registers the players' and their views' types under their class names for scene and template
// files: components "HumanPlayerController", "ComputerPlayerController", "CharacterView",
// "EarnView"; installers "HumanPlayerInstaller", "ComputerPlayerInstaller". Calling it again
// changes nothing.
class PlayerTypes {
public:
    static void Register(Platform::Engine& engine);
};

} // namespace Tossmark
