#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"

namespace Platform {

class Engine;
class Font;

// The fonts of one engine, each read once on first use and kept for the run.
class FontLibrary final : public EngineSystem {
public:
    // The engine's font library (made where the engine is assembled).
    static FontLibrary& Of(Engine& engine);

    // The font at `path`, read on the first request; std::runtime_error naming the file when it
    // cannot be read (a failed read is not remembered, so a later request tries again).
    std::shared_ptr<const Font> Get(const std::filesystem::path& path);
    // How many font files were read.
    int LoadCount() const { return loads_; }

private:
    std::map<std::string, std::shared_ptr<const Font>, std::less<>> fonts_;
    int loads_ = 0;
};

} // namespace Platform
