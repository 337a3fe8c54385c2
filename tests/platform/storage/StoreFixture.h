#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"

namespace TestSupport {

// A store file in a temporary folder, a silent log whose lines are kept, and stores opened on it.
class StoreFixture : public ::testing::Test {
protected:
    StoreFixture() : log_(false), sink_(std::make_shared<Platform::CapturingLogSink>()) { log_.AddSink(sink_); }

    std::filesystem::path StorePath() const { return temp_.Path() / Platform::KeyValueStore::kFileName; }
    std::unique_ptr<Platform::KeyValueStore> OpenStore() {
        return std::make_unique<Platform::KeyValueStore>(StorePath(), log_);
    }
    // Closes the current store (if any) and opens the file again, as the next run would.
    Platform::KeyValueStore& Reopen() {
        store_.reset();
        store_ = OpenStore();
        return *store_;
    }
    void CloseStore() { store_.reset(); }
    Platform::KeyValueStore& Store() {
        if (store_ == nullptr) store_ = OpenStore();
        return *store_;
    }

    const std::vector<Platform::LogEntry>& LogEntries() const { return sink_->Entries(); }
    const std::filesystem::path& Folder() const { return temp_.Path(); }

private:
    TempFolder temp_;
    Platform::Log log_;
    std::shared_ptr<Platform::CapturingLogSink> sink_;
    std::unique_ptr<Platform::KeyValueStore> store_;
};

} // namespace TestSupport
