/*
 * Keeps a folder of Emscripten's in-memory file system in step with IndexedDB through IDBFS. Load
 * mounts the folder and starts the inbound transfer; when a transfer ends, the script calls the
 * exported C function, which leads to OnTransferDone, where the flags are cleared and waiting work
 * goes on. Later writes are started by comparing Signature with the one in written_, or at once by
 * WriteNow, and StartWrite lets one transfer run at a time. The first error turns saving_ off, and
 * both public write calls then do nothing.
 */
#include "platform/backends/web/WebStoreFolder.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <system_error>

// The page's script reports the end of an IndexedDB transfer here.
extern "C" EMSCRIPTEN_KEEPALIVE void tossmark_store_transfer_done(Platform::WebStoreFolder* folder, int wasLoad,
                                                                  char* error) {
    // A null `error` means success and becomes the empty string that OnTransferDone tests for. The
    // text is copied here, before its buffer is freed.
    folder->OnTransferDone(wasLoad != 0, error == nullptr ? std::string() : std::string(error));
    std::free(error);
}

namespace Platform {
namespace {

// Starts FS.syncfs on the IndexedDB mount: from IndexedDB (load) or to it. The browser's error,
// if any, comes back as a string the C side frees.
void StartTransfer(WebStoreFolder* folder, bool load) {
    // The script holds the folder's bare address until the transfer ends, so the folder must stay
    // alive and in place until then.
    EM_ASM(
        {
            const folder = $0;
            const load = $1;
            const done = function(error) {
                let text = 0;
                if (error) {
                    const message = String(error.message || error.name || error.errno || error);
                    // The extra byte is for the terminating zero: a message of 10 UTF-8 bytes
                    // needs a buffer of 11.
                    const bytes = lengthBytesUTF8(message) + 1;
                    text = _malloc(bytes);
                    stringToUTF8(message, text, bytes);
                }
                _tossmark_store_transfer_done(folder, load, text);
            };
            try {
                FS.syncfs(load ? true : false, done);
            } catch (error) {
                // An exception thrown by syncfs itself takes the same way back as a reported
                // error; otherwise loading_ or writing_ would stay set and block later writes.
                done(error);
            }
        },
        folder, load ? 1 : 0);
}

} // namespace

WebStoreFolder::WebStoreFolder(std::filesystem::path folder, ErrorReport reportError)
    : folder_(std::move(folder)), reportError_(std::move(reportError)) {}

WebStoreFolder::~WebStoreFolder() = default;

void WebStoreFolder::Load(std::function<void()> loaded) {
    loaded_ = std::move(loaded);
    loading_ = true;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    const int mounted = EM_ASM_INT(
        {
            try {
                if (typeof indexedDB == "undefined" || !indexedDB) return 0;
                FS.mount(IDBFS, {}, UTF8ToString($0));
                return 1;
            } catch (error) {
                console.error("store folder: " + error);
                return 0;
            }
        },
        folder_.c_str());
    if (mounted == 0) {
        // Without a mount the load ends on the spot, so on this path `loaded` runs before Load
        // returns.
        OnTransferDone(true, "this browser offers no IndexedDB");
        return;
    }
    StartTransfer(this, true);
}

void WebStoreFolder::OnTransferDone(bool wasLoad, const std::string& error) {
    if (!error.empty()) ReportRefusal(error);
    if (wasLoad) {
        loading_ = false;
        // The files just brought back become the baseline, so the first WriteThroughIfChanged does
        // not write them out again.
        written_ = Signature();
        if (loaded_) {
            // The callback is moved out and the member cleared before the call, so it runs once
            // and may itself set a new one.
            std::function<void()> loaded = std::move(loaded_);
            loaded_ = nullptr;
            loaded();
        }
        return;
    }
    writing_ = false;
    if (error.empty()) ++writesDone_;
    if (writeAgain_) {
        writeAgain_ = false;
        StartWrite();
    }
}

void WebStoreFolder::ReportRefusal(const std::string& error) {
    if (!saving_) return;
    saving_ = false;
    reportError_("the browser refused to keep the game's data (" + error +
                 "): the game plays on, but this visit's progress is not saved");
}

std::uint64_t WebStoreFolder::Signature() const {
    std::uint64_t signature = 1469598103934665603ull;
    std::error_code error;
    // With an error code, a folder that cannot be opened gives an empty loop and the bare start
    // value instead of an exception. Only the folder's direct entries are visited.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        std::error_code statError;
        const auto size = entry.is_regular_file(statError) ? entry.file_size(statError) : 0;
        const auto time = entry.last_write_time(statError).time_since_epoch().count();
        for (const std::uint64_t part : {static_cast<std::uint64_t>(size), static_cast<std::uint64_t>(time),
                                         static_cast<std::uint64_t>(std::hash<std::string>{}(entry.path().string()))})
            signature = (signature ^ part) * 1099511628211ull;
    }
    return signature;
}

void WebStoreFolder::WriteThroughIfChanged() {
    if (!saving_ || loading_) return;
    if (Signature() == written_) return;
    StartWrite();
}

void WebStoreFolder::WriteNow() {
    // A write during loading could replace the stored files with a folder that is not filled yet.
    if (!saving_ || loading_) return;
    StartWrite();
}

void WebStoreFolder::StartWrite() {
    // IndexedDB transfers must not overlap: a change during one is written after it.
    if (writing_) {
        // Requests during a transfer collapse into one: three calls while writing lead to a single
        // further write.
        writeAgain_ = true;
        return;
    }
    writing_ = true;
    // Taken before the transfer starts, so a file changed while it runs differs from written_ and
    // is noticed by the next check.
    written_ = Signature();
    StartTransfer(this, false);
}

} // namespace Platform
