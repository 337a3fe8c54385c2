/*
 * Helpers for tests that compare files and JSON documents. The JSON checks parse the expected text
 * and compare values, reporting a difference as a gtest result, while the plain accessors go
 * through one lookup that throws when the pointer names nothing.
 */
#include "TextFiles.h"

#include "platform/core/DataFolderLocator.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace TestSupport {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Walks both texts in step and keeps the lines of the second that differ: "a\nb" against "a\nc\nd"
// gives "c" and "d", since lines past the end of the first count as changed. Lines missing from
// the end of the second are not reported, and one inserted line shifts all that follow.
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
    // Without an overwrite option the copy throws on a file that already exists, so the target
    // should not hold an earlier copy.
    std::filesystem::copy(Platform::DataFolderLocator::Find() / "_Game", folder / "_Game",
                          std::filesystem::copy_options::recursive);
}

namespace {

const nlohmann::json& ValueAt(const nlohmann::json& document, const std::string& pointer) {
    return document.at(nlohmann::json::json_pointer(pointer));
}

} // namespace

::testing::AssertionResult SameJson(const nlohmann::json& actual, const std::string& expectedText) {
    const nlohmann::json expected = nlohmann::json::parse(expectedText);
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the value is " << actual.dump() << ", expected " << expected.dump();
}

::testing::AssertionResult SameJsonAt(const nlohmann::json& document, const std::string& pointer,
                                      const std::string& expectedText) {
    const nlohmann::json::json_pointer at(pointer);
    // Checked first so that an absent value becomes a test failure with the pointer in its
    // message, not an exception from at().
    if (!document.contains(at)) return ::testing::AssertionFailure() << "nothing at " << pointer;
    return SameJson(document.at(at), expectedText) << " (at " << pointer << ")";
}

void WithJsonMembers(const std::string& objectText,
                     const std::function<void(const std::map<std::string, nlohmann::json>&)>& use) {
    use(nlohmann::json::parse(objectText).get<std::map<std::string, nlohmann::json>>());
}

std::string JsonTextAt(const nlohmann::json& document, const std::string& pointer) {
    return ValueAt(document, pointer).dump();
}

float JsonFloatAt(const nlohmann::json& document, const std::string& pointer) {
    return ValueAt(document, pointer).get<float>();
}

std::size_t JsonSizeAt(const nlohmann::json& document, const std::string& pointer) {
    return ValueAt(document, pointer).size();
}

} // namespace TestSupport
