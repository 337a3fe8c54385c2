/*
 * Keeps a label's text, size and font, and measures them on demand. Setters that affect the
 * measurement only mark it stale; PreferredSize then fetches the font if needed, measures once and
 * keeps the result for later calls. TextRect places the measured block inside the element's
 * rectangle.
 */
#include "platform/ui/Text.h"

#include <filesystem>
#include <stdexcept>

#include "platform/core/Application.h"
#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

std::string Text::DefaultFontPath() { return Font::DefaultPath().string(); }

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    measureStale_ = true;
}

void Text::SetFontSize(float size) {
    // Negated so that NaN is refused along with zero and negative sizes.
    if (!(size > 0.0f)) {
        throw std::invalid_argument("Text on '" + Owner().Name() + "': font size " + std::to_string(size) +
                                    " must be above 0");
    }
    fontSize_ = size;
    measureStale_ = true;
}

void Text::SetFontPath(std::string path) {
    fontPath_ = std::move(path);
    // Dropping the font makes GetFont ask the library for the new path. No file is read here, so
    // an unreadable one shows only at the next measurement or GetFont call.
    font_.reset();
    measureStale_ = true;
}

void Text::ReadGraphicFields(FieldReader& fields) {
    // Text and size are read into copies and applied through their setters, which mark the
    // measurement stale. Outline and alignment do not affect it and are read straight into their
    // members.
    std::string text = text_;
    float fontSize = fontSize_;
    std::string font;
    fields("text", text)("fontSize", fontSize)("font", font)("outlineColor", outlineColor_)("outlineWidth",
                                                                                            outlineWidth_);
    fields.ReadEnum("alignment", alignment_,
                    {{"UpperLeft", TextAlignment::UpperLeft},
                     {"UpperCenter", TextAlignment::UpperCenter},
                     {"UpperRight", TextAlignment::UpperRight},
                     {"MiddleLeft", TextAlignment::MiddleLeft},
                     {"MiddleCenter", TextAlignment::MiddleCenter},
                     {"MiddleRight", TextAlignment::MiddleRight},
                     {"LowerLeft", TextAlignment::LowerLeft},
                     {"LowerCenter", TextAlignment::LowerCenter},
                     {"LowerRight", TextAlignment::LowerRight}});
    if (!(fontSize > 0.0f)) fields.Fail(fields.Path() + ".fontSize", "a font size is above 0");
    if (!(outlineWidth_ >= 0.0f && outlineWidth_ <= 0.3f))
        fields.Fail(fields.Path() + ".outlineWidth", "an outline width lies in 0..0.3 of the font size");
    SetText(std::move(text));
    SetFontSize(fontSize);
    // Without a "font" field the current path and loaded font stay.
    if (!fields.Has("font")) return;
    std::filesystem::path file;
    try {
        file = DataPath::Resolve(GetEngine().GetApplication().DataFolder(), font);
    } catch (const std::invalid_argument& e) {
        fields.Fail(fields.Path() + ".font", e.what());
    }
    // With an error code the check does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        fields.Fail(fields.Path() + ".font", "no font file '" + font + "'");
    SetFontPath(file.string());
}

const Font& Text::GetFont() const {
    if (font_ == nullptr) font_ = FontLibrary::Of(GetEngine()).Get(fontPath_);
    return *font_;
}

Vector2 Text::PreferredSize() const {
    if (measureStale_) {
        // If the font cannot be loaded, the exception leaves the flag set, so the next call tries
        // again.
        measured_ = GetFont().Measure(text_, fontSize_);
        measureStale_ = false;
    }
    return measured_;
}

Rect Text::TextRect() const {
    const Rect rect = GetRectTransform().GetRect();
    const Vector2 size = PreferredSize();
    // Relies on the enum listing three columns per row: MiddleRight is 5, so column 2 and row 1.
    // With 120 units of spare width, column 2 shifts the block by 120 * 0.5 * 2 = 120, flush
    // right.
    const int column = static_cast<int>(alignment_) % 3; // left, centre, right
    const int row = static_cast<int>(alignment_) / 3;    // upper, middle, lower
    const float x = rect.x + (rect.width - size.x) * 0.5f * static_cast<float>(column);
    // y grows upwards, so the upper row takes the full spare height and the lower row none. Text
    // larger than the rectangle makes the spare space negative and sticks out on the side away
    // from its alignment, or on both sides when centred.
    const float y = rect.y + (rect.height - size.y) * 0.5f * static_cast<float>(2 - row);
    return {x, y, size.x, size.y};
}

} // namespace Platform
