#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace Platform {

// A TrueType font, read once and measured in place. A size is the height of the em square in
// pixels (canvas units for UI text). Text is UTF-8; bytes that are not UTF-8 count as U+FFFD, and
// characters the font lacks are measured with its missing-glyph box.
class Font {
public:
    // The font texts use unless they name another.
    static std::filesystem::path DefaultPath();

    // Reads a font file; std::runtime_error naming the file when it cannot be read or holds no font.
    static std::shared_ptr<const Font> Load(const std::filesystem::path& path);
    // A font from the bytes of a TrueType file; std::runtime_error naming `sourceName` when the
    // bytes are no font.
    Font(std::vector<unsigned char> data, std::string sourceName);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& SourceName() const { return sourceName_; }

    // Above the baseline (positive), below it (negative), and the gap between lines.
    float Ascent(float size) const;
    float Descent(float size) const;
    float LineGap(float size) const;
    // From one baseline to the next.
    float LineHeight(float size) const;

    // The width of the widest line and the height of all lines ('\n' breaks a line; an empty
    // string is one empty line). Allocates nothing.
    Vector2 Measure(std::string_view text, float size) const;
    float MeasureWidth(std::string_view text, float size) const { return Measure(text, size).x; }

private:
    struct Metrics;
    float Scale(float size) const;
    float LineWidthInUnits(std::string_view line) const;

    std::vector<unsigned char> data_;
    std::string sourceName_;
    std::unique_ptr<Metrics> metrics_;
};

} // namespace Platform
