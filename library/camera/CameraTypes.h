#pragma once

namespace Platform {
class Engine;
}

namespace Vornkit::Assembly::Camera {

// Registers the camera area's installer ("CameraInstaller") for scene and template files. The
// camera controllers are abstract: a game registers its own derived controller. The game calls it
// once at start-up; calling it again changes nothing.
class CameraTypes {
public:
    static void Register(Platform::Engine& engine);
};

} // namespace Vornkit::Assembly::Camera
