#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Platform::JsonFile {

// Nesting deeper than this is refused: copies and dumps of deeper documents recurse past the stack.
inline constexpr int kMaxDepth = 64;

// The bytes of a file; throws DataFileError naming the file when it cannot be opened.
std::string ReadText(const std::filesystem::path& path, const std::string& displayName);
// Reads and parses a JSON file; throws DataFileError naming the file on a missing file, a syntax
// error (with its byte position) or nesting past kMaxDepth. `displayName` names the file in errors.
nlohmann::json Read(const std::filesystem::path& path, const std::string& displayName);
// Parses JSON text with the same limits.
nlohmann::json Parse(const std::string& text, const std::string& displayName);
// As Parse, held by pointer: for callers that only hand the document on (to a FieldReader, a scene
// builder), so that their files need not compile the JSON library.
std::shared_ptr<const nlohmann::json> ParseShared(const std::string& text, const std::string& displayName);

// "$.objects[2].name" style paths for error messages.
std::string Child(const std::string& path, const std::string& key);
std::string Index(const std::string& path, std::size_t index);
// The same steps added to a path in place (for paths spelled one step at a time).
void AppendChild(std::string& path, std::string_view key);
void AppendIndex(std::string& path, std::size_t index);

} // namespace Platform::JsonFile
