/*
 * Routes the pause, quit and destroy hooks through one guarded save, while a direct Save() lets
 * exceptions reach its caller.
 */
#include "library/persistence/AbstractDataModel.h"

#include <stdexcept>
#include <string>

#include "library/debug/DebugTools.h"
#include "platform/storage/KeyValueStore.h"

namespace Vornkit::Assembly::Persistence {

using Miscellaneous::Debug::DebugTools;

void AbstractDataModel::Clear() { OnClear(); }

// An OnSave() that throws skips the flush.
void AbstractDataModel::Save() {
    OnSave();
    Store().Flush();
}

Platform::KeyValueStore& AbstractDataModel::Store() { return Platform::KeyValueStore::Of(GetEngine()); }

void AbstractDataModel::OnCreate() { OnLoad(); }

// Pausing and resuming both save: the flag says nothing about whether the run will go on.
void AbstractDataModel::OnApplicationPause(bool /*paused*/) { SaveAtSavePoint(); }

void AbstractDataModel::OnApplicationQuit() { SaveAtSavePoint(); }

void AbstractDataModel::OnDestroy() { SaveAtSavePoint(); }

// Catches std::runtime_error and the types derived from it; other exceptions, such as
// std::logic_error, still leave the hook.
void AbstractDataModel::SaveAtSavePoint() {
    try {
        Save();
    } catch (const std::runtime_error& error) {
        DebugTools::LogError(*this, std::string("Saving failed: ") + error.what(), this);
    }
}

} // namespace Vornkit::Assembly::Persistence
