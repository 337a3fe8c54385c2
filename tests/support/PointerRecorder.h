/*
 * Takes part in pointer handling through three handler interfaces, one for each kind of event. The
 * handlers differ only in the word they pass on; a single writer then adds one entry to the kept
 * events and one line to the log.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace TestSupport {

// Writes every pointer event it receives as "<object>:<kind> <x>,<y>" into a shared list, and keeps
// the events themselves.
class PointerRecorder : public Platform::Component,
                        public Platform::IPointerDownHandler,
                        public Platform::IPointerUpHandler,
                        public Platform::IPointerClickHandler {
public:
    // The list is held by reference, so it must outlive the recorder. Recorders given the same
    // list show the order of events across objects.
    explicit PointerRecorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(const Platform::PointerEventData& e) override { Write("down", e); }
    void OnPointerUp(const Platform::PointerEventData& e) override { Write("up", e); }
    void OnPointerClick(const Platform::PointerEventData& e) override { Write("click", e); }
    std::vector<Platform::PointerEventData> received;

private:
    void Write(const char* kind, const Platform::PointerEventData& e);
    std::vector<std::string>& log_;
};

} // namespace TestSupport
