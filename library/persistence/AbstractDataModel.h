#pragma once

#include "library/persistence/IDataModel.h"
#include "platform/core/Component.h"

namespace Platform {
class KeyValueStore;
}

namespace Vornkit::Assembly::Persistence {

// Base of the components that keep typed values in the engine's key-value store. The subclass
// loads its values when the component is created, and saves them at every point where the
// application may stop: when it pauses or resumes, when it quits and when the component is
// destroyed. Each save point writes the values, then flushes the store to disk.
class AbstractDataModel : public Platform::Component, public IDataModel {
public:
    // Clears the values through OnClear(). Does not flush the store.
    void Clear() override;
    // Writes the values through OnSave(), then flushes the store, which writes them in the
    // background. A flush that fails is reported by the store and retried with the next one.
    void Save();

protected:
    // Reads every value of the model from the store into memory.
    virtual void OnLoad() = 0;
    // Resets the model's values (and their stored entries, as the subclass decides).
    virtual void OnClear() = 0;
    // Writes every value of the model from memory into the store.
    virtual void OnSave() = 0;

    // The engine's key-value store.
    Platform::KeyValueStore& Store();

    // The lifecycle: load on creation, save at the save points. A subclass that extends one of
    // these calls the base.
    void OnCreate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // Save() at a save point, where nobody can take the exception: an OnSave() that throws is
    // logged, and the values it did write stay pending for the next flush.
    void SaveAtSavePoint();
};

} // namespace Vornkit::Assembly::Persistence
