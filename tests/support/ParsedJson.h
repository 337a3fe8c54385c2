#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/JsonFile.h"

namespace TestSupport {

// `text` parsed as JSON; throws DataFileError on text that is not JSON. Tests that only hand data
// to a reader (FieldReader, InstallerRegistry, SceneBuilder) write it as text and take it from
// here, so that their own files need not compile the JSON library. Keep the pointer while the data
// is read.
inline std::shared_ptr<const nlohmann::json> ParsedJson(const std::string& text) {
    return Platform::JsonFile::ParseShared(text, "test data");
}

} // namespace TestSupport
