#include "UserDataFolderCheck.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/storage/KeyValueStore.h"

namespace Tossmark::App {
namespace {

[[noreturn]] void Refuse(const std::filesystem::path& folder, const std::string& problem) {
    throw std::runtime_error("cannot keep saved games in '" + folder.string() + "': " + problem);
}

std::string Reason(const std::error_code& error) { return error.message(); }

// Opening for appending changes nothing in the file but fails where writing would.
bool CanAppendTo(const std::filesystem::path& file) {
    std::ofstream stream(file, std::ios::out | std::ios::app | std::ios::binary);
    return stream.is_open();
}

void VerifyWritable(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".tossmark-write-check";
    if (!CanAppendTo(probe)) Refuse(folder, "the folder cannot be written to");
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
}

} // namespace

void UserDataFolderCheck::Verify(const std::filesystem::path& folder) {
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        Refuse(folder, "it is a file, not a folder");
    }
    if (!std::filesystem::exists(status) && !std::filesystem::create_directories(folder, error) && error) {
        Refuse(folder, "the folder cannot be made (" + Reason(error) + ")");
    }
    VerifyWritable(folder);
    const std::filesystem::path store = folder / Platform::KeyValueStore::kFileName;
    if (std::filesystem::exists(store, error) && !CanAppendTo(store)) {
        Refuse(folder, "its saved game '" + store.filename().string() + "' cannot be written to");
    }
}

} // namespace Tossmark::App
