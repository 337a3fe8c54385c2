/*
 * Builds the chart by appending SVG elements to one string. Render settles the axis maximum once
 * and gives the same value to the axis and the bars, so that gridlines and bar heights share one
 * scale. SVG paints in document order, so the background comes first, then the title, the grid
 * with its labels, the bars and the legend. The plot area is what the margins leave of the fixed
 * canvas, and category groups divide its width evenly.
 */
#include "SvgBarChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Tossmark::App {

namespace {

constexpr double kWidth = 960.0;
constexpr double kHeight = 440.0;
constexpr double kLeft = 70.0;
constexpr double kRight = 20.0;
constexpr double kTop = 50.0;
constexpr double kBottom = 60.0;
// Counts the steps between gridlines, so the axis draws six lines, 0 to 5.
constexpr int kTicks = 5;

// With the margins above, the plot is 870 wide and 330 high.
double PlotWidth() { return kWidth - kLeft - kRight; }
double PlotHeight() { return kHeight - kTop - kBottom; }

// Fixed notation so that the same figures always give the same bytes.
std::string Number(double value, int decimals = 1) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Works character by character, so an ampersand it writes itself is not escaped again. The bytes
// of UTF-8 letters pass through unchanged.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// 1, 2 or 5 times a power of ten, at least `value`.
double NiceCeiling(double value) {
    // Zero has no logarithm. The 1.0 also keeps the maximum above zero for a chart without data,
    // as RenderBars divides by it.
    if (value <= 0.0) return 1.0;
    // For 37 the power is 10, and the steps 10 and 20 are too small, so the result is 50.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double step : {1.0, 2.0, 5.0, 10.0}) {
        if (step * power >= value) return step * power;
    }
    return 10.0 * power;
}

// Escapes the text itself, so callers pass it raw; the anchor is written as given. In SVG, y is
// the baseline of the text, not its top.
std::string Text(double x, double y, const std::string& anchor, const std::string& text, int size = 12) {
    return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + anchor + "\" font-size=\"" +
           std::to_string(size) + "\">" + Escaped(text) + "</text>\n";
}

std::string Line(double x1, double y1, double x2, double y2, const std::string& stroke) {
    return "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) + "\" y2=\"" + Number(y2) +
           "\" stroke=\"" + stroke + "\"/>\n";
}

} // namespace

// A maximum set above zero is used as it is, without rounding; zero or less counts as unset. The
// low ends of the error bars play no part in the search.
double SvgBarChart::AxisMaximum() const {
    if (maximum_ > 0.0) return maximum_;
    double largest = 0.0;
    for (const Series& series : series_) {
        for (const double v : series.values) largest = std::max(largest, v);
        for (const double v : series.high) largest = std::max(largest, v);
    }
    return NiceCeiling(largest);
}

std::string SvgBarChart::Render() const {
    const double maximum = AxisMaximum();
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(kWidth, 0) + "\" height=\"" +
                      Number(kHeight, 0) + "\" viewBox=\"0 0 " + Number(kWidth, 0) + " " + Number(kHeight, 0) +
                      "\" font-family=\"sans-serif\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += Text(kWidth / 2.0, 24.0, "middle", title_, 16);
    RenderAxis(svg, maximum);
    RenderBars(svg, maximum);
    RenderLegend(svg);
    svg += "</svg>\n";
    return svg;
}

void SvgBarChart::RenderAxis(std::string& svg, double maximum) const {
    const double bottom = kTop + PlotHeight();
    for (int tick = 0; tick <= kTicks; ++tick) {
        // With a maximum of 50 the values go 0, 10, 20 up to 50, while y climbs from 380 to 50 in
        // steps of 66.
        const double value = maximum * tick / kTicks;
        const double y = bottom - PlotHeight() * tick / kTicks;
        svg += Line(kLeft, y, kLeft + PlotWidth(), y, tick == 0 ? "black" : "#dddddd");
        // The maximum picks one precision for the whole axis: 50 gives "10", while 2 gives "0.40".
        // The 4 units lower the baseline so that the digits sit level with their line.
        svg += Text(kLeft - 6.0, y + 4.0, "end", Number(value, maximum >= 10.0 ? 0 : 2));
    }
    // The rotation centre repeats the text's own x and y (16, 215). With another centre the label
    // would swing away from its place as it turns.
    svg += "<text x=\"16\" y=\"" + Number(kTop + PlotHeight() / 2.0) +
           "\" text-anchor=\"middle\" font-size=\"12\" transform=\"rotate(-90 16 " + Number(kTop + PlotHeight() / 2.0) +
           ")\">" + Escaped(valueLabel_) + "</text>\n";
    // Counting at least one category avoids a division by zero when there are none.
    const double groupWidth = PlotWidth() / std::max<std::size_t>(1, categories_.size());
    for (std::size_t c = 0; c < categories_.size(); ++c) {
        svg += Text(kLeft + groupWidth * (c + 0.5), bottom + 18.0, "middle", categories_[c]);
    }
}

void SvgBarChart::RenderBars(std::string& svg, double maximum) const {
    const double bottom = kTop + PlotHeight();
    const double groupWidth = PlotWidth() / std::max<std::size_t>(1, categories_.size());
    // The bars share 80 percent of a group, and the 0.1 in x below leaves a tenth free on either
    // side. With three categories and two series a group is 290 wide and a bar 116, so the first
    // group's bars start at 99 and 215.
    const double barWidth = groupWidth * 0.8 / std::max<std::size_t>(1, series_.size());
    // Clamping keeps bars inside the plot: a value above a set maximum gets full height, a
    // negative one no height.
    auto yOf = [&](double value) { return bottom - PlotHeight() * std::clamp(value / maximum, 0.0, 1.0); };
    for (std::size_t s = 0; s < series_.size(); ++s) {
        const Series& series = series_[s];
        // A series with fewer values than categories leaves its last places empty, and values
        // beyond the categories are ignored.
        for (std::size_t c = 0; c < categories_.size() && c < series.values.size(); ++c) {
            const double x = kLeft + groupWidth * (c + 0.1) + barWidth * s;
            const double y = yOf(series.values[c]);
            svg += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(barWidth) +
                   "\" height=\"" + Number(bottom - y) + "\" fill=\"" + series.colour + "\"/>\n";
            // An error bar needs both of its ends for this category; otherwise the bar stands
            // alone.
            if (c < series.low.size() && c < series.high.size()) {
                const double centre = x + barWidth / 2.0;
                svg += Line(centre, yOf(series.low[c]), centre, yOf(series.high[c]), "black");
                svg += Line(centre - 3.0, yOf(series.low[c]), centre + 3.0, yOf(series.low[c]), "black");
                svg += Line(centre - 3.0, yOf(series.high[c]), centre + 3.0, yOf(series.high[c]), "black");
            }
        }
    }
}

void SvgBarChart::RenderLegend(std::string& svg) const {
    double x = kLeft;
    const double y = kHeight - 18.0;
    for (const Series& series : series_) {
        svg += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y - 10.0) + "\" width=\"12\" height=\"12\" fill=\"" +
               series.colour + "\"/>\n";
        svg += Text(x + 16.0, y, "start", series.name);
        // The text width is estimated, not measured: 8 units for each byte of the name, plus 30
        // for the swatch and gaps. A name of 7 bytes moves the next entry by 86.
        x += 30.0 + 8.0 * static_cast<double>(series.name.size());
    }
}

} // namespace Tossmark::App
