#pragma once

#include <string>

#include "BundleFetch.h"

namespace Platform {
class Engine;
class WebDebugPanel;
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
//   frames, firstFrameDoneMs, frameMsTotal, screen {width, height}, touches (the game's, this frame)
//   main {ready, levelText, playButton, levelLabel}      rectangles: {x, y, width, height}, pixels
//                                                        from the bottom left
//   level {present, index, activated, throwing}
//   roll {thrown, onTable, speed, position [x,y,z], screen [x,y]}
//   store {pending, saving, writes}
//   haptics {pulses, canVibrate}                         pulses asked for; navigator.vibrate found
//   sound {muted}
//   panel {open, rect, items {<option>: rect}}           the debug panel; its rectangles are CSS
//                                                        pixels from the canvas's top left
//   bundle {state, url, name, assets [...], texts [...], error}   the latest bundle-fetch
std::string Describe(Platform::Engine& engine, const Platform::WebStoreFolder& folder,
                     const Platform::WebDebugPanel& panel, const BundleFetch::Status& bundle,
                     const FrameTiming& timing);

} // namespace Tossmark::App::PageQuery
