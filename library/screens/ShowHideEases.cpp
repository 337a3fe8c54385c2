/*
 * Fills both easings from named fields, each read into the member that holds its default.
 */
#include "library/screens/ShowHideEases.h"

#include "library/screens/EaseField.h"

namespace Vornkit::Assembly::Screens {

void ShowHideEases::ReadFrom(Platform::FieldReader& fields) {
    ReadEase(fields, "easeShow", show);
    ReadEase(fields, "easeHide", hide);
}

} // namespace Vornkit::Assembly::Screens
