#include "library/extensions/AuthoringChanges.h"

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

void AuthoringChanges::MarkChanged(const Platform::Object& /*object*/) {
    // Nothing to record outside the authoring tools.
}

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
