#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace TestSupport {

// `text` parsed as JSON; throws on text that is not JSON. Tests that only hand data to a reader
// (FieldReader, InstallerRegistry, SceneBuilder) write it as text and parse it here, so that their
// own files need not compile the whole JSON library. Keep the pointer while the data is read.
std::shared_ptr<const nlohmann::json> ParsedJson(std::string_view text);

} // namespace TestSupport
