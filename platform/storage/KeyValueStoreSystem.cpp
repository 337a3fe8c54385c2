/*
 * Ties one store's flushing to the application's pause and quit events and its settling to the
 * engine's input phase.
 */
#include "platform/storage/KeyValueStoreSystem.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"

namespace Platform {

KeyValueStoreSystem::KeyValueStoreSystem(Application& application, Log& log)
    : application_(application), store_(application.UserDataFolder() / KeyValueStore::kFileName, log) {
    pausedToken_ = application_.Paused().Subscribe([this](bool) { store_.FlushAndWait(); });
    quittingToken_ = application_.Quitting().Subscribe([this] { store_.FlushAndWait(); });
}

KeyValueStoreSystem::~KeyValueStoreSystem() {
    // Both callbacks capture this, so they are removed before the store dies; the last flush
    // matters because the store's destructor drops unflushed changes.
    application_.Paused().Unsubscribe(pausedToken_);
    application_.Quitting().Unsubscribe(quittingToken_);
    store_.FlushAndWait();
}

void KeyValueStoreSystem::OnInputPhase() { store_.SettleWrites(); }

KeyValueStore& KeyValueStore::Of(Engine& engine) { return engine.GetSystem<KeyValueStoreSystem>().Store(); }

} // namespace Platform
