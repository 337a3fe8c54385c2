/*
 * Samples a sine wave; offset shifts the phase after frequency has scaled the time.
 */
#include "library/miscellaneous/SineModel.h"

#include <cmath>

namespace Vornkit::Assembly::Miscellaneous::Model {

float SineModel::Evaluate(float time, float offset) const { return std::sin(frequency * time + offset) * amplitude; }

} // namespace Vornkit::Assembly::Miscellaneous::Model
