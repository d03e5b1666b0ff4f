/*
 * Turns a table of win rates into one SVG picture, built up as a string with no drawing library.
 * TableSvg finds which players and modes occur, writes the header, then fills a grid of panels,
 * picking the lines for each from the table. Axes converts rates and win shares to picture
 * coordinates, and the drawing functions append markup to one shared Svg. SVG paints in the order
 * of its elements, so the order of the calls decides what covers what: grid first, then curves,
 * then labels and notes. The panels all use the rate range of the table's first line.
 */
#include "balance/BalanceChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace balance {

namespace {

// A row of panels per mode, a column per player.
constexpr double kMarginLeft = 30;
// The header's lines of text have their baselines at fixed heights, the lowest at 126, so a
// smaller value would push the first row of panels into the players' names.
constexpr double kHeaderHeight = 150;  // the title, the note and the players' names
constexpr double kPanelWidth = 500;
constexpr double kPanelHeight = 390;
constexpr double kPlotLeft = 70;  // inside a panel: room for the win-rate labels
constexpr double kPlotTop = 40;   // the panel's title
constexpr double kPlotWidth = 400;
// With 40 above it the plot ends at 320 of the panel's 390. The remaining 70 hold the rate labels
// (20 below the plot) and the axis caption (42 below).
constexpr double kPlotHeight = 280;
constexpr const char* kFont = "DejaVu Sans, Verdana, Arial, sans-serif";

// Three opponents of a limited mode: apart for the colour-blind too (blue, orange, purple).
constexpr const char* kOpponentColours[] = {"#0072b2", "#e69f00", "#8e3b8e"};

// One decimal is finer than the eye can see at this scale and keeps the markup short: 150 becomes
// "150.0".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Makes text fit to stand between tags. Quotes are left as they are, so the result is not meant
// for attribute values. Going character by character keeps the ampersand of a fresh "&lt;" from
// being escaped again.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : std::string(1, c);
    }
    return out;
}

// Rising numbers as runs: "3", "3 to 30", "3, 5 to 30".
std::string Ranges(const std::vector<int>& numbers) {
    std::string out;
    // Here i is the start of a run and j its last member. For 3, 5, 6, 7 the first pass writes
    // "3", the second stretches j from 5 to 7 and adds ", 5 to 7". A repeated number would start a
    // run of its own, and an empty list gives an empty string.
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) {
            ++j;
        }
        out += (out.empty() ? "" : ", ") + std::to_string(numbers[i]);
        if (j > i) {
            out += " to " + std::to_string(numbers[j]);
        }
        i = j + 1;
    }
    return out;
}

// Endless rounds from blue (round 1) to red (the last), through purple.
std::string RampColour(int round, int rounds) {
    // A single round would divide zero by zero, so it takes the blue end. Round 16 of 31 gives t =
    // 0.5, and the channels come out halfway as #7c4064.
    const double t = rounds > 1 ? static_cast<double>(round - 1) / (rounds - 1) : 0;
    const auto channel = [t](int from, int to) {
        return static_cast<int>(std::lround(from + t * (to - from)));
    };
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(0x21, 0xd7), channel(0x66, 0x19),
                  channel(0xac, 0x1c));
    return text;
}

// Collects the markup in the order of the calls. Only the content of Text is escaped: styles and
// Raw go in untouched, so they must already be valid markup, and the caller opens and closes the
// root element itself.
class Svg {
  public:
    void Line(double x1, double y1, double x2, double y2, const std::string& style) {
        out_ += "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) +
                "\" y2=\"" + Number(y2) + "\" " + style + "/>\n";
    }
    void Text(double x, double y, const std::string& text, const std::string& style) {
        out_ += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" " + style + ">" +
                Escaped(text) + "</text>\n";
    }
    void Raw(const std::string& text) { out_ += text; }
    const std::string& text() const { return out_; }

  private:
    std::string out_;
};

// Maps data to the picture for one panel, whose plot has its upper-left corner at left, top.
// Nothing is clamped: a rate outside lowRate to highRate lands outside the frame.
struct Axes {
    double left = 0;
    double top = 0;
    double lowRate = 0;
    double highRate = 0;
    double X(double rate) const {
        // One rate alone stands in the middle.
        const double span = highRate - lowRate;
        // With rates from 2 to 12, rate 7 stands at 5/10 of 400, 200 right of the plot's edge. The
        // same 0.5 stands in when the span is zero, which also avoids the division.
        return left + (span > 0 ? (rate - lowRate) / span : 0.5) * kPlotWidth;
    }
    // SVG's y grows downwards, so the share is flipped: 1 lies on the top edge, 0.9 lies 28 below
    // it and 0 on the bottom edge.
    double Y(double share) const { return top + (1 - share) * kPlotHeight; }
};

void DrawAxes(Svg& svg, const Axes& axes, const std::string& title) {
    const std::string label = "font-family=\"" + std::string(kFont) + "\" font-size=\"14\"";
    svg.Text(axes.left, axes.top - 14, title,
             "font-family=\"" + std::string(kFont) + "\" font-size=\"19\" font-weight=\"bold\"");
    for (int percent = 0; percent <= 100; percent += 25) {
        const double y = axes.Y(percent / 100.0);
        svg.Line(axes.left, y, axes.left + kPlotWidth, y, "stroke=\"#dddddd\"");
        svg.Text(axes.left - 8, y + 5, std::to_string(percent) + " %",
                 label + " text-anchor=\"end\"");
    }
    const int span = static_cast<int>(std::ceil(axes.highRate - axes.lowRate));
    // A span of 12 still gets a label at each whole rate, up to 13 of them; from 13 on every
    // second one is left out so the numbers don't run together.
    const int step = span > 12 ? 2 : 1;
    // Labels stand at whole rates only: a range starting at 2.5 gets its first at 3. The
    // comparison with the unrounded highRate keeps the last one inside the frame.
    for (int rate = static_cast<int>(std::ceil(axes.lowRate)); rate <= axes.highRate;
         rate += step) {
        const double x = axes.X(rate);
        svg.Line(x, axes.top, x, axes.top + kPlotHeight, "stroke=\"#eeeeee\"");
        svg.Text(x, axes.top + kPlotHeight + 20, std::to_string(rate),
                 label + " text-anchor=\"middle\"");
    }
    // Drawn after the pale grid, so the dashes at 50 % stay visible over the grid line at the same
    // height.
    for (const double share : {0.5, 0.9}) {
        svg.Line(axes.left, axes.Y(share), axes.left + kPlotWidth, axes.Y(share),
                 "stroke=\"#888888\" stroke-dasharray=\"6 4\"");
    }
    svg.Raw("<rect x=\"" + Number(axes.left) + "\" y=\"" + Number(axes.top) + "\" width=\"" +
            Number(kPlotWidth) + "\" height=\"" + Number(kPlotHeight) +
            "\" fill=\"none\" stroke=\"#555555\"/>\n");
    svg.Text(axes.left + kPlotWidth / 2, axes.top + kPlotHeight + 42, "taps a second",
             label + " text-anchor=\"middle\"");
}

// Joins the cells in the order they are stored, so they must be sorted by rate or the line would
// double back.
void DrawLine(Svg& svg, const Axes& axes, const OpponentLine& line, const std::string& colour,
              double width = 2.5, const std::string& dashes = {}) {
    std::string points;
    for (const Cell& cell : line.cells) {
        points += Number(axes.X(cell.rate)) + "," + Number(axes.Y(cell.winRate())) + " ";
    }
    // Without dashes the attribute is left out altogether, which draws a solid line.
    const std::string dashStyle = dashes.empty() ? "" : " stroke-dasharray=\"" + dashes + "\"";
    svg.Raw("<polyline fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" + Number(width) +
            "\"" + dashStyle + " stroke-linejoin=\"round\" points=\"" + points + "\"/>\n");
}

struct Point {
    double x = 0;
    double y = 0;
};

// Where a legend box of this size hides the fewest points of the lines: the upper-left or the
// lower-right corner of the plot (lines rise from the lower left to the upper right).
Point LegendCorner(const Axes& axes, const std::vector<const OpponentLine*>& lines, double width,
                   double height) {
    const Point corners[] = {
        {axes.left + 6, axes.top + 6},
        {axes.left + kPlotWidth - 6 - width, axes.top + kPlotHeight - 6 - height}};
    Point best = corners[0];
    // Minus one means no corner has been measured yet. The strict comparison below lets the
    // upper-left corner win a tie.
    int fewest = -1;
    for (const Point& corner : corners) {
        // Along every segment, for a line crosses a box without a point of it inside.
        const auto inside = [&](double x, double y) {
            // Widens the box on all sides, so a line passing just beside it counts as hidden too.
            constexpr double kMargin = 8;
            return x >= corner.x - kMargin && x <= corner.x + width + kMargin &&
                   y >= corner.y - kMargin && y <= corner.y + height + kMargin;
        };
        int hidden = 0;
        for (const OpponentLine* line : lines) {
            for (std::size_t i = 1; i < line->cells.size(); ++i) {
                const Cell& a = line->cells[i - 1];
                const Cell& b = line->cells[i];
                // Eleven samples per segment include both ends, so a cell between two segments
                // counts twice. That does no harm, as the totals only serve to compare the
                // corners. A line with a single cell has no segment and adds nothing.
                for (int k = 0; k <= 10; ++k) {
                    const double t = k / 10.0;
                    hidden += inside(axes.X(a.rate + t * (b.rate - a.rate)),
                                     axes.Y(a.winRate() + t * (b.winRate() - a.winRate())))
                                  ? 1
                                  : 0;
                }
            }
        }
        if (fewest < 0 || hidden < fewest) {
            fewest = hidden;
            best = corner;
        }
    }
    return best;
}

// Legends sit in the title row, right of the mode's name, where no line can run over them.
constexpr double kLegendLeft = 110;

// A limited mode: three lines and a legend naming each opponent's round. Two opponents of the
// same strength draw the same line, so each later one is thinner and dashed: the first shows
// around it.
void DrawLimitedPanel(Svg& svg, const Axes& axes, const std::vector<const OpponentLine*>& lines) {
    const std::string label = "font-family=\"" + std::string(kFont) + "\" font-size=\"15\"";
    constexpr double kWidths[] = {6, 3.5, 2};
    constexpr const char* kDashes[] = {"", "12 5", "3 3"};
    const auto dashed = [&](std::size_t i) {
        // The index wraps round at three, here and for colours and widths, so a fourth line would
        // look like the first instead of reading past the arrays.
        return i % 3 == 0 ? std::string() : std::string(kDashes[i % 3]);
    };
    // The widest line must go first: the thinner ones are painted over it and leave its edges
    // showing.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        DrawLine(svg, axes, *lines[i], kOpponentColours[i % 3], kWidths[i % 3], dashed(i));
    }
    const double y = axes.top - 14;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Entries start 110, 202 and 294 right of the plot's edge, each a 26 wide sample followed
        // by its text. The sample is raised by 5 because y is the text's baseline.
        const double x = axes.left + kLegendLeft + 92 * static_cast<double>(i);
        const std::string dashes =
            dashed(i).empty() ? "" : " stroke-dasharray=\"" + dashed(i) + "\"";
        svg.Line(x, y - 5, x + 26, y - 5,
                 "stroke=\"" + std::string(kOpponentColours[i % 3]) + "\" stroke-width=\"" +
                     Number(kWidths[i % 3]) + "\"" + dashes);
        svg.Text(x + 31, y, "round " + std::to_string(lines[i]->opponent.round), label);
    }
}

// Endless: a line per round on a colour ramp (the legend); each line that reaches 50 % is named
// where it crosses, and a note says which rounds never do.
void DrawEndlessPanel(Svg& svg, const Axes& axes, const std::vector<const OpponentLine*>& lines) {
    const std::string label = "font-family=\"" + std::string(kFont) + "\" font-size=\"15\"";
    // Takes the last line's round as the highest, so the lines must come in rising order of round.
    // The run notation of the note needs the same order.
    const int rounds = lines.empty() ? 0 : lines.back()->opponent.round;
    // Drawn from the last round back to the first, so the early rounds end up on top.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        DrawLine(svg, axes, **it, RampColour((*it)->opponent.round, rounds));
    }
    std::vector<int> never;
    // Far enough to the left that the first crossing always gets its label.
    double lastLabelX = -1e9;
    for (const OpponentLine* line : lines) {
        const auto half = RateToWin(*line, 0.5);
        if (!half) {
            never.push_back(line->opponent.round);
            continue;
        }
        // Close crossings would print over each other: name only those far enough apart.
        const double x = axes.X(*half);
        // The distance is taken from the last label printed, not the last crossing. With crossings
        // at 100, 120 and 130, the second is skipped and the third named, being 30 from the first.
        if (std::abs(x - lastLabelX) >= 26) {
            svg.Text(x + 4, axes.Y(0.5) - 6, std::to_string(line->opponent.round),
                     label + " fill=\"" + RampColour(line->opponent.round, rounds) + "\"");
            lastLabelX = x;
        }
    }
    const double x0 = axes.left + kLegendLeft;
    const double y0 = axes.top - 14;
    constexpr double kStep = 5;
    // One 5 wide swatch for each round, touching the next, so 30 rounds make a strip of 150 and
    // the caption starts 8 after it.
    for (int round = 1; round <= rounds; ++round) {
        svg.Raw("<rect x=\"" + Number(x0 + (round - 1) * kStep) + "\" y=\"" + Number(y0 - 12) +
                "\" width=\"" + Number(kStep) + "\" height=\"13\" fill=\"" +
                RampColour(round, rounds) + "\"/>\n");
    }
    svg.Text(x0 + rounds * kStep + 8, y0, "round 1 to " + std::to_string(rounds), label);
    if (never.empty()) {
        return;
    }
    constexpr double kNoteWidth = 320;
    constexpr double kNoteHeight = 28;
    // The note is painted over the finished curves, so it goes to the corner where it covers less
    // of them; its slightly transparent ground lets them show faintly.
    const Point at = LegendCorner(axes, lines, kNoteWidth, kNoteHeight);
    svg.Raw("<rect x=\"" + Number(at.x) + "\" y=\"" + Number(at.y) + "\" width=\"" +
            Number(kNoteWidth) + "\" height=\"" + Number(kNoteHeight) +
            "\" fill=\"#ffffff\" fill-opacity=\"0.9\" stroke=\"#cccccc\"/>\n");
    svg.Text(
        at.x + 8, at.y + 19,
        (never.size() == 1 ? "round " : "rounds ") + Ranges(never) + ": under 50 % at every rate",
        label);
}

// How a player is named over its column: who it is and how it plays.
std::string PlayerHeading(const Player& player) {
    // Reaction and misses only matter to a player who plays the hazards, so the others get a
    // heading without them.
    if (!player.playsHazards) {
        return PlayerTitle(player) + ": taps the middle, nothing else";
    }
    char text[128];
    // The reaction is held in seconds and the misses as a share: 0.25 and 0.1 print as 250 ms and
    // 10 %. Text beyond the buffer is cut off.
    std::snprintf(text, sizeof text, "%s: reacts in %.0f ms, misses %.0f %% of fists",
                  PlayerTitle(player).c_str(), player.reaction * 1000, player.missShare * 100);
    return text;
}

}  // namespace

// Columns follow the order in which players first appear in the table, and a name identifies a
// player. The pointers gathered here and below point into the table, which stays unchanged during
// the call.
std::string TableSvg(const BalanceTable& table) {
    std::vector<const Player*> players;
    for (const OpponentLine& line : table.lines) {
        if (std::none_of(players.begin(), players.end(),
                         [&](const Player* p) { return p->name == line.player.name; })) {
            players.push_back(&line.player);
        }
    }
    // Fixes the order of the rows whatever the order in the table. A mode without lines gets no
    // row, and the picture is shorter for it.
    const game::Mode modes[] = {game::Mode::Easy, game::Mode::Normal, game::Mode::Hard,
                                game::Mode::Endless};
    std::vector<game::Mode> rows;
    for (const game::Mode mode : modes) {
        if (std::any_of(table.lines.begin(), table.lines.end(),
                        [mode](const OpponentLine& line) { return line.opponent.mode == mode; })) {
            rows.push_back(mode);
        }
    }
    // Never narrower than two panels, as the header's long lines need the room: one player still
    // gives 60 + 1000 = 1060.
    const double width =
        2 * kMarginLeft + std::max<double>(2, static_cast<double>(players.size())) * kPanelWidth;
    const double height = kHeaderHeight + static_cast<double>(rows.size()) * kPanelHeight;
    Svg svg;
    svg.Raw("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) + "\" height=\"" +
            Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) +
            "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
    // Without data the result is still a complete, blank SVG. Leaving here also protects the
    // front() and back() calls below, which need at least one line with one cell.
    if (table.lines.empty() || table.lines.front().cells.empty()) {
        svg.Raw("</svg>\n");
        return svg.text();
    }
    // The first line's cells speak for the whole table: its first and last rates set each panel's
    // axis, and its first cell the number of games in the header. Other lines should therefore
    // cover the same rates.
    const auto& cells = table.lines.front().cells;
    const int games = cells.front().rounds();
    const std::string note =
        "font-family=\"" + std::string(kFont) + "\" font-size=\"15\" fill=\"#444444\"";
    svg.Text(40, 40, "Rounds won against every opponent, by three kinds of player",
             "font-family=\"" + std::string(kFont) + "\" font-size=\"24\" font-weight=\"bold\"");
    svg.Text(40, 66,
             std::to_string(games) +
                 " games at each rate. Players who play the hazards tap each fist they see a "
                 "reaction time after it flies in, strike the bull's-eye a reaction time after",
             note);
    svg.Text(40, 86,
             "it shows, and tap the table where no bottle or mug flies; their thumbs are as "
             "uneven as the duel tapper's. Dashed: 50 % and 90 %.",
             note);
    for (std::size_t column = 0; column < players.size(); ++column) {
        svg.Text(kMarginLeft + static_cast<double>(column) * kPanelWidth + kPlotLeft - 40, 126,
                 PlayerHeading(*players[column]),
                 "font-family=\"" + std::string(kFont) +
                     "\" font-size=\"15\" font-weight=\"bold\" fill=\"#333333\"");
    }

    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < players.size(); ++column) {
            std::vector<const OpponentLine*> lines;
            // Keeps the table's order, which decides the styles in a limited panel and the round
            // count in an endless one.
            for (const OpponentLine& line : table.lines) {
                if (line.opponent.mode == rows[row] && line.player.name == players[column]->name) {
                    lines.push_back(&line);
                }
            }
            // A player without games in this mode leaves an empty place, so the other panels stay
            // under their own headings.
            if (lines.empty()) {
                continue;
            }
            // The second column of the second row has its plot at left 30 + 500 + 70 = 600 and top
            // 150 + 390 + 40 = 580.
            const Axes axes{kMarginLeft + static_cast<double>(column) * kPanelWidth + kPlotLeft,
                            kHeaderHeight + static_cast<double>(row) * kPanelHeight + kPlotTop,
                            cells.front().rate, cells.back().rate};
            DrawAxes(svg, axes, ModeName(rows[row]));
            if (rows[row] == game::Mode::Endless) {
                DrawEndlessPanel(svg, axes, lines);
            } else {
                DrawLimitedPanel(svg, axes, lines);
            }
        }
    }
    svg.Raw("</svg>\n");
    return svg.text();
}

}  // namespace balance
