#pragma once

namespace Platform::WebDensity {

// The screen density for a device pixel ratio. Browsers choose the ratio so that one CSS pixel is
// about a phone's density-independent pixel (1/160 inch) on touch screens and 1/96 inch on
// desktop monitors, so that is the reference the ratio multiplies.
float DotsPerInch(double devicePixelRatio);

} // namespace Platform::WebDensity
