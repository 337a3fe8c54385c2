#include "platform/storage/KeyValueStoreSystem.h"

#include <exception>

#include "platform/core/Engine.h"

namespace Platform {

KeyValueStoreSystem::KeyValueStoreSystem(Application& application, Log& log)
    : application_(application), log_(log), store_(application.UserDataFolder() / KeyValueStore::kFileName, log) {
    pausedToken_ = application_.Paused().Subscribe([this](bool) { FlushAndReport(); });
    quittingToken_ = application_.Quitting().Subscribe([this] { FlushAndReport(); });
}

KeyValueStoreSystem::~KeyValueStoreSystem() {
    application_.Paused().Unsubscribe(pausedToken_);
    application_.Quitting().Unsubscribe(quittingToken_);
    FlushAndReport();
}

void KeyValueStoreSystem::FlushAndReport() {
    try {
        store_.Flush();
    } catch (const std::exception& failure) {
        log_.Error(failure.what());
    }
}

KeyValueStore& KeyValueStore::Of(Engine& engine) { return engine.GetSystem<KeyValueStoreSystem>().Store(); }

} // namespace Platform
