#include "TextFiles.h"

#include "platform/core/DataFolderLocator.h"

#include <fstream>
#include <sstream>

namespace TestSupport {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ChangedLines(const std::string& before, const std::string& after) {
    std::istringstream a(before);
    std::istringstream b(after);
    std::vector<std::string> changed;
    for (std::string x, y; std::getline(b, y);) {
        if (!std::getline(a, x) || x != y) changed.push_back(y);
    }
    return changed;
}

void CopyGameData(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::copy(Platform::DataFolderLocator::Find() / "_Game", folder / "_Game",
                          std::filesystem::copy_options::recursive);
}

} // namespace TestSupport
