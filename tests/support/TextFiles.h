#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json_fwd.hpp>

namespace TestSupport {

// The bytes of a file as a string (empty when it cannot be read).
std::string ReadText(const std::filesystem::path& file);

// The lines of `after` that are not the line of `before` at the same place: what an edit that keeps
// the line count changed.
std::vector<std::string> ChangedLines(const std::string& before, const std::string& after);

// A real copy of the game's data folder into `folder` (as `folder`/_Game), for tests that write
// into the game's files: the build tree's data folder links to the checkout's.
void CopyGameData(const std::filesystem::path& folder);

// JSON values checked against JSON text, compared as values (layout and key order aside). They are
// defined here so that tests which only look at a document need not compile the JSON library.

// Whether `actual` is the value `expectedText` writes; on a difference the message shows both.
::testing::AssertionResult SameJson(const nlohmann::json& actual, const std::string& expectedText);
// As SameJson, for the value at JSON pointer `pointer` ("/objects/0/name") of `document`; a
// pointer that names nothing fails.
::testing::AssertionResult SameJsonAt(const nlohmann::json& document, const std::string& pointer,
                                      const std::string& expectedText);
// Hands `use` the members of the JSON object `objectText`, for calls that take them as a map; throws
// on text that is not an object.
void WithJsonMembers(const std::string& objectText,
                     const std::function<void(const std::map<std::string, nlohmann::json>&)>& use);
// The value at JSON pointer `pointer` of `document` as JSON text; throws when there is none.
std::string JsonTextAt(const nlohmann::json& document, const std::string& pointer);
// The number at JSON pointer `pointer` of `document`; throws when there is none.
float JsonFloatAt(const nlohmann::json& document, const std::string& pointer);
// How many values the array or object at JSON pointer `pointer` of `document` holds; throws when
// there is none.
std::size_t JsonSizeAt(const nlohmann::json& document, const std::string& pointer);

} // namespace TestSupport
