#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvsim {

enum class ValueStyle { Percent, Number, Seconds };

struct ChartSeries {
    std::string Name;
    std::vector<double> Values;  // one per category
};

// A bar chart drawn as inline SVG: one group of bars per category, one bar per series in each group.
struct BarChart {
    std::string Title;
    std::string ValueCaption;  // what the value axis measures
    std::vector<std::string> Categories;
    std::vector<ChartSeries> Series;
    ValueStyle Style = ValueStyle::Number;
    bool Horizontal = false;          // bars grow to the right, categories listed top to bottom
    std::optional<double> Maximum;    // the value axis end; charts shown side by side share one
    std::optional<double> Reference;  // a dashed line across the bars, such as the overall clear rate
    std::string ReferenceCaption;
};

std::string RenderSvg(const BarChart& chart);

// The largest value of the chart rounded up to a readable axis end (1, 2 or 5 times a power of ten; 1 for
// percentages).
double AxisMaximum(const BarChart& chart);
std::string FormatValue(double value, ValueStyle style);
// Text made safe inside XML and HTML.
std::string EscapeXml(std::string_view text);

}  // namespace qvsim
