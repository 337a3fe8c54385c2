#pragma once

#include <string>

namespace Platform {
class Engine;
class WebStoreFolder;
} // namespace Platform

namespace Tossmark::App::PageQuery {

// How the page's frames went: when the first finished (ms since the page started) and the time
// spent in the game's frames, rendering's GL calls included (not the browser's own drawing).
struct FrameTiming {
    long frames = 0;
    double firstFrameDoneMs = 0.0;
    double frameMsTotal = 0.0;
};

// What a test of the page reads from the running game, as one JSON object:
//   frames, firstFrameDoneMs, frameMsTotal, screen {width, height}
//   main {ready, levelText, playButton, levelLabel}      rectangles: {x, y, width, height}, pixels
//                                                        from the bottom left
//   level {present, index, activated, throwing}
//   roll {thrown, onTable, speed, position [x,y,z], screen [x,y]}
//   store {pending, saving, writes}
std::string Describe(Platform::Engine& engine, const Platform::WebStoreFolder& folder, const FrameTiming& timing);

} // namespace Tossmark::App::PageQuery
