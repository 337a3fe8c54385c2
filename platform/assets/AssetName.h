#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Bundle paths (inside the data folder) and asset names (inside a bundle) are relative paths with
// '/' between elements. Refused: an empty name, a leading '/', an empty, "." or ".." element,
// a backslash, a ':' (drive letters, and PhysicsFS refuses it too) and a NUL byte: anything
// that could leave the folder or the archive, or mean different files on different systems.

// Why `name` is refused, or nothing when it is acceptable.
std::optional<std::string> AssetNameProblem(std::string_view name);

// Throws AssetError "Refused <kind> name "<name>": <why>" when `name` is refused. `kind` is
// "bundle" or "asset". Unprintable bytes are shown escaped.
void CheckAssetName(std::string_view name, std::string_view kind);

// `name` with bytes below 0x20 (NUL included), '"' and '\' escaped, for messages.
std::string QuotedAssetName(std::string_view name);

} // namespace Platform
