/*
 * Throws a readable message when the path is taken by something other than a folder or when the
 * folder cannot be created.
 */
#include "UserDataFolderCheck.h"

#include <stdexcept>
#include <string>
#include <system_error>

namespace Tossmark::App {
namespace {

[[noreturn]] void Refuse(const std::filesystem::path& folder, const std::string& problem) {
    throw std::runtime_error("cannot keep saved games in '" + folder.string() + "': " + problem);
}

std::string Reason(const std::error_code& error) { return error.message(); }

} // namespace

void UserDataFolderCheck::Verify(const std::filesystem::path& folder) {
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        Refuse(folder, "it is a file, not a folder");
    }
    // create_directories also returns false when there was nothing to make, so only a set error
    // refuses. It sets the error afresh, so what status left there for a missing folder does not
    // count.
    if (!std::filesystem::exists(status) && !std::filesystem::create_directories(folder, error) && error) {
        Refuse(folder, "the folder cannot be made (" + Reason(error) + ")");
    }
}

} // namespace Tossmark::App
