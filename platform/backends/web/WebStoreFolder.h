#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace Platform {

// The player's data folder in the page: an in-memory folder backed by the browser's IndexedDB.
// Load brings back what the browser kept (the store file of the last visit); afterwards every
// change of the folder's files (a store flush) is written through to IndexedDB, so the level
// position survives a reload, a closed tab and a browser restart.
//
// Storage the browser refuses (private browsing, no quota, IndexedDB switched off) is reported
// once, through `reportError` with the cause; the folder stays in memory and the game plays on
// without saving. One folder per page.
class WebStoreFolder {
public:
    using ErrorReport = std::function<void(const std::string& message)>;

    WebStoreFolder(std::filesystem::path folder, ErrorReport reportError);
    ~WebStoreFolder();
    WebStoreFolder(const WebStoreFolder&) = delete;
    WebStoreFolder& operator=(const WebStoreFolder&) = delete;

    const std::filesystem::path& Path() const { return folder_; }

    // Mounts the folder and starts reading IndexedDB; `loaded` runs once that is done (or was
    // refused: the folder is then empty), on the main thread, from the browser's event loop.
    void Load(std::function<void()> loaded);
    // Writes the folder to IndexedDB when its files changed since the last write (cheap otherwise:
    // a look at their sizes and times). Call it after each frame.
    void WriteThroughIfChanged();
    // Writes the folder to IndexedDB now (the page is being hidden or left).
    void WriteNow();

    // Whether saving works: false once the browser refused storage.
    bool Saving() const { return saving_; }
    // Writes finished (for tests and diagnostics).
    int WritesDone() const { return writesDone_; }

    // Called by the page's script when an IndexedDB transfer ends; `error` is empty on success.
    void OnTransferDone(bool wasLoad, const std::string& error);

private:
    std::uint64_t Signature() const;
    void StartWrite();
    void ReportRefusal(const std::string& error);

    std::filesystem::path folder_;
    ErrorReport reportError_;
    std::function<void()> loaded_;
    bool loading_ = false;
    bool writing_ = false;
    bool writeAgain_ = false;
    bool saving_ = true;
    int writesDone_ = 0;
    std::uint64_t written_ = 0;
};

} // namespace Platform
