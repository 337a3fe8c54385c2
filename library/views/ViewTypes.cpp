/*
 * Pairs each world effect view class with the string that data uses to name it, in the registry
 * found through the given engine. The strings are independent of the C++ names: a class can be
 * renamed without touching data, but changing a string breaks the data that uses it.
 */
#include "library/views/ViewTypes.h"

#include "library/views/BillboardView.h"
#include "library/views/ExclamationMarkView.h"
#include "library/views/ExclamationView.h"
#include "library/views/FadeView.h"
#include "library/views/ParticleSystemView.h"
#include "library/views/RenderBoundsView.h"
#include "library/views/RotationView.h"
#include "platform/core/ComponentRegistry.h"

namespace Vornkit::Assembly::Miscellaneous::View {

void ViewTypes::Register(Platform::Engine& engine) {
    Platform::ComponentRegistry& components = Platform::ComponentRegistry::Of(engine);
    components.Register<ExclamationView>("ExclamationView");
    components.Register<ExclamationMarkView>("ExclamationMarkView");
    components.Register<FadeView>("FadeView");
    components.Register<ParticleSystemView>("ParticleSystemView");
    components.Register<RotationView>("RotationView");
    components.Register<BillboardView>("BillboardView");
    components.Register<RenderBoundsView>("RenderBoundsView");
}

} // namespace Vornkit::Assembly::Miscellaneous::View
