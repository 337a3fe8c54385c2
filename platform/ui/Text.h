#pragma once

#include <memory>
#include <string>

#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/ui/Graphic.h"

namespace Platform {

class Font;

// Where a text block sits inside its rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label, measured with its real font for layout.
class Text : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // The em height in canvas units; std::invalid_argument unless above 0.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    // The TrueType file the text is set in (Font::DefaultPath() unless changed). A string, so that
    // the many users of this header need not parse <filesystem>.
    const std::string& FontPath() const { return fontPath_; }
    void SetFontPath(std::string path);
    // A rim drawn around the glyphs so that the text reads on a busy scene; none while its alpha
    // is 0. The width is a fraction of the font size.
    const Color& OutlineColor() const { return outlineColor_; }
    void SetOutlineColor(const Color& color) { outlineColor_ = color; }
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutlineWidth(float width) { outlineWidth_ = width; }

    // The font, read through the engine's font library on first use; std::runtime_error naming
    // the file when it cannot be read.
    const Font& GetFont() const;
    // The width of the widest line and the height of all lines at the font size, in canvas units.
    // Measured again only after the text, size or font changed.
    Vector2 PreferredSize() const;
    // The text block of PreferredSize() placed in the element's rectangle by the alignment, in
    // the element's local space.
    Rect TextRect() const;

protected:
    // Scene data: "text", "fontSize" (above 0), "alignment" ("UpperLeft" .. "LowerRight"), "font"
    // (the data path of a TrueType file that exists), "outlineColor", "outlineWidth" (0..0.3).
    void ReadGraphicFields(FieldReader& fields) override;

private:
    std::string text_;
    float fontSize_ = 14.0f;
    TextAlignment alignment_ = TextAlignment::UpperLeft;
    std::string fontPath_ = DefaultFontPath();
    Color outlineColor_ = Color(0.0f, 0.0f, 0.0f, 0.0f);
    float outlineWidth_ = 0.08f;
    mutable std::shared_ptr<const Font> font_;
    mutable Vector2 measured_{0.0f};
    mutable bool measureStale_ = true;

    static std::string DefaultFontPath();
};

} // namespace Platform
