#pragma once

#include <string>
#include <vector>

namespace Tossmark::App {

// A grouped bar chart as an SVG document: one group of bars per category, one bar per series in
// the series' colour, with an optional error bar on each, a value axis from 0 and a legend.
class SvgBarChart {
public:
    struct Series {
        std::string name;
        std::string colour;         // an SVG colour, "#1f77b4"
        std::vector<double> values; // one per category
        // Empty, or one per category: the ends of the error bars.
        std::vector<double> low;
        std::vector<double> high;
    };

    SvgBarChart(std::string title, std::string valueLabel, std::vector<std::string> categories)
        : title_(std::move(title)), valueLabel_(std::move(valueLabel)), categories_(std::move(categories)) {}

    void Add(Series series) { series_.push_back(std::move(series)); }
    // The top of the value axis; unset, the largest value (or error bar end) rounded up.
    void SetMaximum(double maximum) { maximum_ = maximum; }

    std::string Render() const;

private:
    double AxisMaximum() const;
    void RenderAxis(std::string& svg, double maximum) const;
    void RenderBars(std::string& svg, double maximum) const;
    void RenderLegend(std::string& svg) const;

    std::string title_;
    std::string valueLabel_;
    std::vector<std::string> categories_;
    std::vector<Series> series_;
    double maximum_ = 0.0;
};

} // namespace Tossmark::App
