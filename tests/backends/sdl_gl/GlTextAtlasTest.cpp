/*
 * Holds the GL text atlas to the font it is built from: both load the same default file, and their
 * line widths, ascent and line height must agree. A second case gives the atlas a plain text file
 * and expects an exception that names the path. Each case opens a window first, because the atlas
 * needs its GL context.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "DisplayRequirement.h"
#include "GlDriverResidency.h"
#include "TempFolder.h"
#include "platform/backends/sdl_gl/GlTextAtlas.h"
#include "platform/backends/sdl_gl/SdlGlWindow.h"
#include "platform/ui/Font.h"

namespace {

using namespace Platform;

// An atlas needs a GL context: a tiny window's.
void OpenContext(SdlGlWindow& window) {
    SdlGlWindowOptions options;
    options.width = 64;
    options.height = 64;
    window.Open(options);
    WindowTests::KeepGlDriverLoaded();
}

TEST(GlTextAtlasTest, LinesAreAsWideAsTheFontMeasuresThem) {
    TOSSMARK_REQUIRE_DISPLAY();
    SdlGlWindow window;
    OpenContext(window);
    // Declared after the window, so it is destroyed first, while the context still exists.
    GlTextAtlas atlas(Font::DefaultPath().string());
    const auto font = Font::Load(Font::DefaultPath());
    // Kerning pairs, a space, characters beyond ASCII, a malformed byte and one the font lacks.
    const std::string lines[] = {"AVATAR To", "$1,250", "Ünïcödé €", "bad \xff byte", "\xF0\x9F\x8E\xB2 dice", ""};
    for (const std::string& line : lines) {
        // Two sizes, so a width that is right at one scale only is caught.
        for (float size : {12.0f, 60.0f}) {
            EXPECT_NEAR(atlas.LineWidth(line, size), font->MeasureWidth(line, size), 1e-3f) << line << " at " << size;
        }
    }
    EXPECT_NEAR(atlas.Ascent(30.0f), font->Ascent(30.0f), 1e-4f);
    EXPECT_NEAR(atlas.LineHeight(30.0f), font->LineHeight(30.0f), 1e-4f);
}

TEST(GlTextAtlasTest, AFileThatIsNoFontIsNamedInTheError) {
    TOSSMARK_REQUIRE_DISPLAY();
    SdlGlWindow window;
    OpenContext(window);
    TestSupport::TempFolder folder;
    const std::string path = (folder.Path() / "Notes.ttf").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // atlas reads it.
    std::ofstream(path) << "not a font at all";
    try {
        GlTextAtlas atlas(path);
        FAIL() << "a text file was read as a font";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

} // namespace
