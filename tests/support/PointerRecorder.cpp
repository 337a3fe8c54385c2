/*
 * Keeps a copy of each event and logs it; a click at 1.5,2.5 on "Box" logs "Box:click 1.5,2.5".
 */
#include "PointerRecorder.h"

#include <fmt/format.h>

namespace TestSupport {

void PointerRecorder::Write(const char* kind, const Platform::PointerEventData& e) {
    received.push_back(e);
    log_.push_back(fmt::format("{}:{} {},{}", Owner().Name(), kind, e.position.x, e.position.y));
}

} // namespace TestSupport
