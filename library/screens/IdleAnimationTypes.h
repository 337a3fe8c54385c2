#pragma once

namespace Vornkit::Assembly::Screens::Animators::Abstract {

// The idle loop an animator keeps on its element while it is shown.
enum class IdleAnimationTypes { None = 0, Scale = 1 };

} // namespace Vornkit::Assembly::Screens::Animators::Abstract
