/*
 * This fixture sets up an engine scene with a dependency container and a recording haptics
 * backend, and hands out the feedback controller on request. Tests send requests to the controller
 * and read the outcome from the backend.
 */
#pragma once

#include <memory>

#include "EngineFixture.h"
#include "library/feedback/FeedbackController.h"
#include "platform/di/DiContainer.h"
#include "platform/services/Haptics.h"
#include "platform/services/RecordingHapticsBackend.h"

namespace FeedbackTest {

// A scene context whose container binds the feedback controller, and a backend that records the
// pulses with their frames.
class FeedbackFixture : public TestSupport::EngineFixture {
protected:
    FeedbackFixture()
        : pulses_(
              Platform::Haptics::Of(GetEngine()).UseBackend<Platform::RecordingHapticsBackend>(&GetEngine().GetTime())),
          container_(Platform::DiContainer::Create()) {
        container_->SetContextObject(CreateObject("Scene Context"), Platform::ContextKind::Scene);
    }

    // The binding is made on the first call and is single, so later calls return the same
    // controller. A test that wants a filter has to bind it before that first call.
    Vornkit::Assembly::Feedback::FeedbackController& Feedback() {
        if (!container_->HasBinding<Vornkit::Assembly::Feedback::FeedbackController>()) {
            container_->Bind<Vornkit::Assembly::Feedback::FeedbackController>()
                .FromNewComponentOnNewObject()
                .UnderGroup("Default Controllers")
                .AsSingle();
        }
        return *container_->ResolveRef<Vornkit::Assembly::Feedback::FeedbackController>();
    }

    Platform::RecordingHapticsBackend& pulses_;
    std::shared_ptr<Platform::DiContainer> container_;
};

} // namespace FeedbackTest
