/*
 * Checks how a text component measures its string and places the resulting block in its rectangle,
 * using fonts loaded from real files. The fixture builds a new engine for each test, so the font
 * library's load count starts at zero. Fonts are fetched late: setting a path succeeds even when
 * the file is missing, and the failure comes out when the text is measured.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "UiFixture.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"

namespace {

using Platform::Font;
using Platform::FontLibrary;
using Platform::Text;
using Platform::TextAlignment;
using Platform::Vector2;

class TextTest : public TestSupport::UiFixture {
protected:
    // The tests rely on the 400x200 size but not on the position, because TextRect is measured
    // from the element's own pivot.
    Text& MakeText(const std::string& content, float size) {
        Text& text = MakeRect("Label", CanvasObject(), {100, 100}, {400, 200}).Owner().AddComponent<Text>();
        text.SetText(content);
        text.SetFontSize(size);
        return text;
    }
};

TEST_F(TextTest, MeasuredSizeGrowsWithTheStringAndTheFontSize) {
    Text& text = MakeText("level 1", 40.0f);
    const Vector2 short40 = text.PreferredSize();
    EXPECT_GT(short40.x, 40.0f); // seven glyphs of a 40-unit font are wider than one em
    EXPECT_GT(short40.y, 40.0f); // ascent to descent spans more than the em

    text.SetText("level 12");
    const Vector2 longer40 = text.PreferredSize();
    EXPECT_GT(longer40.x, short40.x);
    EXPECT_FLOAT_EQ(longer40.y, short40.y);

    text.SetFontSize(80.0f);
    const Vector2 longer80 = text.PreferredSize();
    EXPECT_NEAR(longer80.x, 2.0f * longer40.x, 1e-3f);
    EXPECT_NEAR(longer80.y, 2.0f * longer40.y, 1e-3f);

    // The width is that of the widest line, unchanged here as both lines are equal, and the second
    // line adds one LineHeight instead of doubling the block.
    text.SetText("level 12\nlevel 12");
    const Vector2 twoLines = text.PreferredSize();
    EXPECT_FLOAT_EQ(twoLines.x, longer80.x);
    EXPECT_NEAR(twoLines.y, longer80.y + text.GetFont().LineHeight(80.0f), 1e-3f);

    // Narrow and wide letters measure differently: the font's own advances are used.
    EXPECT_LT(text.GetFont().MeasureWidth("iiii", 40.0f), text.GetFont().MeasureWidth("WWWW", 40.0f));
    EXPECT_EQ(text.GetFont().MeasureWidth("", 40.0f), 0.0f);
}

TEST_F(TextTest, TheFontIsReadOncePerEngine) {
    Text& first = MakeText("a", 20.0f);
    Text& second = MakeText("b", 30.0f);
    first.PreferredSize();
    second.PreferredSize();
    EXPECT_EQ(&first.GetFont(), &second.GetFont());
    // The texts differ in size, 20 and 30, yet share one Font, so a new size must not cause
    // another load.
    EXPECT_EQ(GetEngine().GetSystem<FontLibrary>().LoadCount(), 1);
}

TEST_F(TextTest, TextsThatAreNotUtf8StillMeasure) {
    const Font& font = MakeText("", 10.0f).GetFont();
    // 0xC3 opens a two-byte sequence that 0xFF cannot continue, and 0xE2 0x82 are the first two
    // bytes of a three-byte one. Malformed bytes must add width, not end the measuring.
    const std::string broken = std::string("ab") + '\xC3' + '\xFF' + "\xE2\x82"; // cut sequences
    EXPECT_GT(font.MeasureWidth(broken, 10.0f), font.MeasureWidth("ab", 10.0f));
    EXPECT_GT(font.MeasureWidth("\xE2\x82\xAC", 10.0f), 0.0f); // the euro sign
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRectangle) {
    Text& text = MakeText("Play", 50.0f);
    const Vector2 size = text.PreferredSize();
    // The rectangle is 400x200 with its pivot at the bottom left.
    text.SetAlignment(TextAlignment::UpperLeft);
    // y counts upwards from the bottom, so a block at the top starts at 200 less its own height.
    EXPECT_EQ(text.TextRect(), (Platform::Rect{0, 200 - size.y, size.x, size.y}));
    text.SetAlignment(TextAlignment::MiddleCenter);
    EXPECT_EQ(text.TextRect(), (Platform::Rect{(400 - size.x) / 2, (200 - size.y) / 2, size.x, size.y}));
    text.SetAlignment(TextAlignment::LowerRight);
    EXPECT_EQ(text.TextRect(), (Platform::Rect{400 - size.x, 0, size.x, size.y}));
}

TEST_F(TextTest, MissingOrBrokenFontFilesAreReportedByName) {
    Text& text = MakeText("x", 12.0f);
    EXPECT_THROW(text.SetFontSize(0.0f), std::invalid_argument);

    const auto missing = TempPath() / "missing.ttf";
    text.SetFontPath(missing);
    try {
        text.PreferredSize();
        FAIL() << "expected a failure";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("missing.ttf"), std::string::npos) << error.what();
    }

    const auto garbage = TempPath() / "garbage.ttf";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the font is read.
    std::ofstream(garbage) << "this is no font at all";
    text.SetFontPath(garbage);
    try {
        text.PreferredSize();
        FAIL() << "expected a failure";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("garbage.ttf"), std::string::npos) << error.what();
    }
    // Zero means that neither failed load was counted, and that creating the text with its default
    // font loaded nothing.
    EXPECT_EQ(GetEngine().GetSystem<FontLibrary>().LoadCount(), 0);
}

} // namespace
