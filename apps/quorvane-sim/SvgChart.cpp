/*
 * Draws a bar chart as one SVG element in text form. RenderSvg fixes the axis maximum and hands
 * over to the vertical or horizontal renderer. Each works out its layout first, because the
 * legend's rows decide where the plot starts, and then appends shapes in painting order, later
 * ones on top. Every series must hold a value for each category, as the renderers index Values by
 * category without a check.
 */
#include "apps/quorvane-sim/SvgChart.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace qvsim {
namespace {

// Bars and legend both take the series index modulo the palette size, so a ninth series shares the
// colour of the first.
constexpr std::array<const char*, 8> Palette{"#3b6fb6", "#e08a2c", "#3f9b5a", "#c2453d",
                                             "#7a5bb5", "#8c6d3f", "#d35fa7", "#6f7f8f"};
constexpr double TitleHeight = 28;
constexpr double LegendRow = 18;
constexpr int Ticks = 5;

// Writes coordinates with one decimal and, through to_chars, a point in any locale. A rounded zero
// is replaced by plain 0.0, so -0.04 gives "0.0" and not "-0.0".
std::string Num(double value) {
    char buffer[32];
    const double rounded = std::round(value * 10.0) / 10.0;
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded, std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr);
}

// Only `text` is escaped. `anchor` and `extra` go in as raw markup, so they must be well-formed
// attribute text.
std::string Text(double x, double y, std::string_view anchor, std::string_view text, std::string_view extra = {}) {
    std::string svg = "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" text-anchor=\"";
    svg.append(anchor).append("\"");
    if (!extra.empty()) svg.append(" ").append(extra);
    return svg.append(">").append(EscapeXml(text)).append("</text>\n");
}

// Sizes are held at 0 or more because SVG does not allow negative ones. The title element inside
// is what browsers show as a tooltip.
std::string Rect(double x, double y, double w, double h, std::string_view fill, std::string_view tooltip) {
    return "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(std::max(w, 0.0)) + "\" height=\"" +
           Num(std::max(h, 0.0)) + "\" fill=\"" + std::string(fill) + "\"><title>" + EscapeXml(tooltip) +
           "</title></rect>\n";
}

std::string Line(double x1, double y1, double x2, double y2, std::string_view style) {
    return "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) + "\" " +
           std::string(style) + "/>\n";
}

// Rounds up to 1, 2, 5 or 10 times a power of ten: 37 has power 10, passes 10 and 20, and gives
// 50. Zero or less gives 1, so the result can be divided by.
double NiceCeiling(double value) {
    if (value <= 0) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    // The small slack keeps a value that is a step apart from rounding error from jumping to the
    // next step.
    for (const double step : {1.0, 2.0, 5.0, 10.0})
        if (value <= step * power * (1 + 1e-9)) return step * power;
    return 10 * power;
}

struct LegendEntry {
    std::string Name;
    const char* Colour = nullptr;  // none: the reference line
};

// One series without a reference line needs no legend, and the empty list then takes up no rows.
std::vector<LegendEntry> LegendEntries(const BarChart& chart) {
    std::vector<LegendEntry> entries;
    if (chart.Series.size() < 2 && !chart.Reference) return entries;
    for (std::size_t s = 0; s < chart.Series.size(); ++s)
        entries.push_back({chart.Series[s].Name, Palette[s % Palette.size()]});
    if (chart.Reference) entries.push_back({chart.ReferenceCaption, nullptr});
    return entries;
}

// An estimate, as no font is measured: a name of 10 bytes is given 30 + 62 = 92 units.
double LegendEntryWidth(const LegendEntry& entry) { return 30 + 6.2 * static_cast<double>(entry.Name.size()); }

// Rows the legend needs within the width.
int LegendRows(const BarChart& chart, double left, double width) {
    const std::vector<LegendEntry> entries = LegendEntries(chart);
    if (entries.empty()) return 0;
    int rows = 1;
    double x = left;
    for (const LegendEntry& entry : entries) {
        // `width` is the right edge as a coordinate, not a length from `left`. An entry too wide
        // for a row stays alone on it, because the x > left test stops a wrap from a row that is
        // still empty.
        if (x > left && x + LegendEntryWidth(entry) > width) {
            ++rows;
            x = left;
        }
        x += LegendEntryWidth(entry);
    }
    return rows;
}

// The legend under the title, wrapped to the width as LegendRows counts.
std::string Legend(const BarChart& chart, double left, double width) {
    std::string svg;
    double x = left, y = TitleHeight + 14;
    for (const LegendEntry& entry : LegendEntries(chart)) {
        // This test must stay the same as in LegendRows, which reserves the space; otherwise the
        // legend would run into the plot.
        if (x > left && x + LegendEntryWidth(entry) > width) {
            x = left;
            y += LegendRow;
        }
        // `y` is the text baseline, so the swatch starts above it to sit level with the name.
        if (entry.Colour) svg += Rect(x, y - 10, 12, 12, entry.Colour, entry.Name);
        else svg += Line(x, y - 4, x + 12, y - 4, "class=\"reference\"");
        svg += Text(x + 16, y, "start", entry.Name, "class=\"legend\"");
        x += LegendEntryWidth(entry);
    }
    return svg;
}

// Without a legend the plot starts at 28 + 8 = 36, with one row at 54.
double PlotTop(const BarChart& chart, double left, double width) {
    return TitleHeight + LegendRow * LegendRows(chart, left, width) + 8;
}

// Leaves the svg element open; the renderer that calls it must add the closing tag.
std::string Open(double width, double height, const BarChart& chart) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" role=\"img\" width=\"" + Num(width) +
           "\" height=\"" + Num(height) + "\" viewBox=\"0 0 " + Num(width) + " " + Num(height) + "\">\n<title>" +
           EscapeXml(chart.Title) + "</title>\n" + Text(width / 2, 18, "middle", chart.Title, "class=\"title\"");
}

// The series name is left out when there is only one, as it would tell nothing apart.
std::string BarTooltip(const BarChart& chart, std::size_t s, std::size_t c) {
    return chart.Categories[c] + (chart.Series.size() > 1 ? ", " + chart.Series[s].Name : "") + ": " +
           FormatValue(chart.Series[s].Values[c], chart.Style);
}

std::string RenderVertical(const BarChart& chart, double maximum) {
    const double left = 64, right = 16;
    const double barWidth = chart.Series.size() > 3 ? 12 : 18, gap = 14;
    const double groupWidth = barWidth * static_cast<double>(chart.Series.size()) + gap;
    // Few groups are spread over the minimum width: two series in five categories need 5 * 50 =
    // 250, so the plot is 360 wide and each group gets a step of 72.
    const double plotWidth = std::max(360.0, groupWidth * static_cast<double>(chart.Categories.size()));
    // The lower limit of 1 avoids a division by zero for a chart without categories.
    const double groupStep = plotWidth / static_cast<double>(std::max<std::size_t>(1, chart.Categories.size()));
    std::size_t longestLabel = 0;
    for (const std::string& category : chart.Categories) longestLabel = std::max(longestLabel, category.size());
    // Labels wider than their group are turned, so neighbours do not run into each other.
    const bool turnLabels = 6.5 * static_cast<double>(longestLabel) > groupStep - 4;
    // Turned labels reach further down, so the margin follows the longest one: 20 bytes give 30 +
    // 100 = 130.
    const double bottom = turnLabels ? 30 + 5.0 * static_cast<double>(longestLabel) : 40;
    const double width = left + plotWidth + right, top = PlotTop(chart, left, width);
    const double plotHeight = 220, height = top + plotHeight + bottom;
    // SVG's y grows downwards, so 0 lies at the bottom of the plot. Values outside 0..maximum are
    // held at the edges, while tooltips still show the real number.
    const auto y = [&](double value) { return top + plotHeight - plotHeight * std::clamp(value / maximum, 0.0, 1.0); };

    std::string svg = Open(width, height, chart) + Legend(chart, left, width);
    // Ticks counts the intervals, so six lines are drawn. They come before the bars, which then
    // cover them.
    for (int t = 0; t <= Ticks; ++t) {
        const double value = maximum * t / Ticks;
        svg += Line(left, y(value), left + plotWidth, y(value), "class=\"grid\"");
        svg += Text(left - 6, y(value) + 4, "end", FormatValue(value, chart.Style), "class=\"tick\"");
    }
    svg += Text(14, top + plotHeight / 2, "middle", chart.ValueCaption,
                "class=\"caption\" transform=\"rotate(-90 14 " + Num(top + plotHeight / 2) + ")\"");
    for (std::size_t c = 0; c < chart.Categories.size(); ++c) {
        // groupWidth includes one gap, which is added back to centre the bars alone. With a step
        // of 72 and a group of 50 the offset is 18, leaving 18 on both sides of 36 units of bars.
        const double groupLeft = left + groupStep * static_cast<double>(c) + (groupStep - groupWidth + gap) / 2;
        for (std::size_t s = 0; s < chart.Series.size(); ++s) {
            const double value = chart.Series[s].Values[c];
            // Drawing each bar 2 units narrower than its slot keeps neighbours apart.
            svg += Rect(groupLeft + barWidth * static_cast<double>(s), y(value), barWidth - 2,
                        top + plotHeight - y(value), Palette[s % Palette.size()], BarTooltip(chart, s, c));
        }
        const double labelX = left + groupStep * (static_cast<double>(c) + 0.5), labelY = top + plotHeight + 16;
        // A turned label rotates about its own anchor point; with the anchor at the end, the text
        // runs down and to the left from below its group.
        svg += turnLabels
                   ? Text(labelX + 4, labelY - 4, "end", chart.Categories[c],
                          "class=\"tick\" transform=\"rotate(-40 " + Num(labelX + 4) + " " + Num(labelY - 4) + ")\"")
                   : Text(labelX, labelY, "middle", chart.Categories[c], "class=\"tick\"");
    }
    // Drawn after the bars so that they do not hide it.
    if (chart.Reference)
        svg += Line(left, y(*chart.Reference), left + plotWidth, y(*chart.Reference), "class=\"reference\"");
    svg += Line(left, top + plotHeight, left + plotWidth, top + plotHeight, "class=\"axis\"");
    return svg + "</svg>\n";
}

// Here the plot's width is fixed and its height grows with the rows: two series make a row of 2 *
// 9 + 6 = 24.
std::string RenderHorizontal(const BarChart& chart, double maximum) {
    const double left = 190, right = 60, bottom = 40, plotWidth = 360;
    // The legend starts at 16, not at the plot's left edge, to use the space above the category
    // labels. PlotTop and Legend must be given the same start and width, or their row counts
    // differ.
    const double width = left + plotWidth + right, top = PlotTop(chart, 16, width);
    const double barHeight = 9, gap = 6;
    const double rowHeight = barHeight * static_cast<double>(chart.Series.size()) + gap;
    const double plotHeight = rowHeight * static_cast<double>(chart.Categories.size());
    const double height = top + plotHeight + bottom;
    const auto x = [&](double value) { return left + plotWidth * std::clamp(value / maximum, 0.0, 1.0); };

    std::string svg = Open(width, height, chart) + Legend(chart, 16, width);
    for (int t = 0; t <= Ticks; ++t) {
        const double value = maximum * t / Ticks;
        svg += Line(x(value), top, x(value), top + plotHeight, "class=\"grid\"");
        svg += Text(x(value), top + plotHeight + 14, "middle", FormatValue(value, chart.Style), "class=\"tick\"");
    }
    svg += Text(left + plotWidth / 2, top + plotHeight + 32, "middle", chart.ValueCaption, "class=\"caption\"");
    for (std::size_t c = 0; c < chart.Categories.size(); ++c) {
        const double rowTop = top + rowHeight * static_cast<double>(c) + gap / 2;
        for (std::size_t s = 0; s < chart.Series.size(); ++s) {
            const double value = chart.Series[s].Values[c];
            const double barTop = rowTop + barHeight * static_cast<double>(s);
            svg += Rect(left, barTop, x(value) - left, barHeight - 1, Palette[s % Palette.size()],
                        BarTooltip(chart, s, c));
            // The value stands just past the bar's end; the right margin leaves room for it when a
            // bar fills the plot.
            svg +=
                Text(x(value) + 4, barTop + barHeight - 1, "start", FormatValue(value, chart.Style), "class=\"value\"");
        }
        svg += Text(left - 6, rowTop + rowHeight / 2 + 2, "end", chart.Categories[c], "class=\"tick\"");
    }
    if (chart.Reference)
        svg += Line(x(*chart.Reference), top, x(*chart.Reference), top + plotHeight, "class=\"reference\"");
    svg += Line(left, top, left, top + plotHeight, "class=\"axis\"");
    return svg + "</svg>\n";
}

}  // namespace

// Quotes are escaped too, so the result fits attribute values as well as element text. Text that
// is already escaped would have its '&' escaped again, so apply this once.
std::string EscapeXml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string FormatValue(double value, ValueStyle style) {
    char buffer[32];
    const auto fixed = [&](double v, int digits) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, digits);
        return std::string(buffer, result.ptr);
    };
    const double magnitude = std::abs(value);
    switch (style) {
        case ValueStyle::Percent: {
            // Rounds to a tenth of a percent; adding 0.0 turns a negative zero into a plain one.
            // The decimal is shown only below 10 %: 0.0456 gives "4.6%", 0.456 gives "46%".
            const double percent = std::round(value * 1000) / 10 + 0.0;
            return fixed(percent, std::abs(percent) < 10 && percent != 0 ? 1 : 0) + "%";
        }
        case ValueStyle::Seconds: return fixed(std::round(value) + 0.0, 0) + " s";
        case ValueStyle::Number: break;
    }
    // Whole numbers and magnitudes from 100 up lose their decimals: 7 gives "7", 7.3 gives "7.3",
    // 123.4 gives "123".
    return magnitude >= 100 || value == std::floor(value) ? fixed(std::round(value) + 0.0, 0) : fixed(value, 1);
}

// A maximum set on the chart wins, and percentages otherwise run to 100 % so that such charts
// share one scale.
double AxisMaximum(const BarChart& chart) {
    if (chart.Maximum) return *chart.Maximum;
    if (chart.Style == ValueStyle::Percent) return 1;
    // Starting from the reference keeps its line inside the plot even when it lies above every
    // bar.
    double largest = chart.Reference.value_or(0);
    for (const ChartSeries& series : chart.Series)
        for (const double value : series.Values) largest = std::max(largest, value);
    return NiceCeiling(largest);
}

std::string RenderSvg(const BarChart& chart) {
    const double maximum = AxisMaximum(chart);
    return chart.Horizontal ? RenderHorizontal(chart, maximum) : RenderVertical(chart, maximum);
}

}  // namespace qvsim
