#include "library/miscellaneous/Initializer.h"

namespace Vornkit::Assembly::Miscellaneous {

void Initializer::Init() {
    if (initialized_) return;
    // Marked first, so a callback that calls Init again does not run twice.
    initialized_ = true;
    if (delegate_) delegate_();
}

} // namespace Vornkit::Assembly::Miscellaneous
