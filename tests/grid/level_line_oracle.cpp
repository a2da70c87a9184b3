/*
 * Turns a height grid into numbered level lines in two passes: Scan fills the segment table cell
 * by cell, then Chain joins the segments into lines and writes their points. Chain and Walk rely
 * on the cell ranges that Scan leaves behind, so the order is fixed. Positions stay in grid steps,
 * counted east from column 1 and north from row ny, until Chain converts them to ground
 * coordinates. Line numbers, directions and starting points follow from the order of crossings and
 * segments, so reordering a loop changes the result.
 */
#include "level_line_oracle.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "grid/exchange_order.h"

namespace norvax::testing {

namespace {

// A point where a level meets a cell side. nbCol and nbRow name the position across that side,
// which may lie off the grid; IsCell tells.
struct Crossing {
    double gx, gy, level;
    int nbCol, nbRow;
};

// The piece of a line inside cell (cellCol, cellRow), with the neighbour that lies beyond either
// end.
struct Segment {
    double gx1, gy1;
    int nbCol1, nbRow1;
    double gx2, gy2;
    int nbCol2, nbRow2;
    double level;
    int cellCol, cellRow;
};

// Exactly -80000.0 is a height for the Float form but missing for the whole-level forms.
bool Missing(PlainForm form, double z) {
    if (!std::isfinite(z)) return true;
    return form == PlainForm::Float ? z < -80000.0 : z <= -80000.0;
}

// The exchange pass over key[0..n-1]. On long lists (steep cells, which the generated grids
// hold by the thousand) the plain pass takes most of the test's time; ExchangeSortOrder,
// checked against this pass on its own, stands in for it there.
std::vector<int> ExchangeOrder(const std::vector<double>& key) {
    std::vector<int> order(key.size());
    for (std::size_t u = 0; u < order.size(); ++u) order[u] = static_cast<int>(u);
    if (key.size() > 200) {
        ExchangeSortOrder(key.data(), static_cast<int>(key.size()), order.data());
        return order;
    }
    // Not a stable sort: keys 2, 2, 1 give the order 2, 1, 0, which reverses the two equal keys.
    // Pairing depends on this, so a standard sort cannot replace it.
    for (std::size_t u = 0; u + 1 < order.size(); ++u)
        for (std::size_t v = u + 1; v < order.size(); ++v)
            if (key[order[v]] < key[order[u]]) std::swap(order[u], order[v]);
    return order;
}

// Good for one Run, since the tables are not cleared. The level series is held by reference and
// the heights by pointer, so both must outlive the object.
class Plain {
public:
    Plain(PlainForm formIn, const PlainGrid& gridIn, const LevelSeries& levelsIn, int32_t limitIn)
        : form(formIn), grid(gridIn), levels(levelsIn), limit(limitIn), span(formIn == PlainForm::WholeCoarse ? 3 : 1) {}

    PlainLines Run() {
        if (levels.Count() <= 0 || grid.nx < 2 || grid.ny < 2) return out;
        const double n = static_cast<double>(levels.Count());
        // The table size is part of the result, as segments beyond it are dropped. The whole-level
        // forms get 10 per node for 9 levels, 1 for 10 levels and 2 for 25. Doubles keep the
        // product from overflowing before the cap.
        double capacity = form == PlainForm::Float ? static_cast<double>(grid.nx - 1) * (grid.ny - 1) * n
                                                   : (levels.Count() >= 10 ? std::floor(n / 10) : 10.0) * grid.nx * grid.ny;
        capacity = std::min(capacity, 4294967295.0);
        Scan(static_cast<uint64_t>(capacity));
        Chain();
        return out;
    }

private:
    double Node(int i, int j) const { return grid.heights[static_cast<int64_t>(j) * grid.stride + i]; }

    // Must accept the same cells as CellsInScanOrder lists, because Walk looks accepted cells up
    // with at(), which throws for an unknown one. With ny = 8 the coarse rows are 5 and 2.
    bool IsCell(int col, int row) const {
        if (col < 1 || row < 1 || col > grid.nx - span || row > grid.ny - span) return false;
        if (span == 1) return true;
        return (col - 1) % 3 == 0 && (grid.ny - row) % 3 == 0;
    }
    // Cell number by position in the scan, and the scan itself: rows north to south for ordinary
    // cells, coarse rows ny-3, ny-6, ... counted from the south.
    std::vector<std::pair<int, int>> CellsInScanOrder() const {
        std::vector<std::pair<int, int>> cells;
        if (span == 1) {
            for (int j = 1; j <= grid.ny - 1; ++j)
                for (int i = 1; i <= grid.nx - 1; ++i) cells.emplace_back(i, j);
        } else {
            for (int j = grid.ny - 3; j >= 1; j -= 3)
                for (int i = 1; i + 3 <= grid.nx; i += 3) cells.emplace_back(i, j);
        }
        return cells;
    }

    void Side(double a, double b, double gx, double gy, bool horizontal, double along, int nbCol, int nbRow,
              std::vector<Crossing>& crossings) const {
        // A side lying flat on a level gives no crossing, which also avoids dividing by zero
        // below.
        if (a == b) return;
        // Every level in ascending order, up to the first above both heights.
        for (int64_t k = 1; k <= levels.Count(); ++k) {
            const double L = levels.Level(k);
            if (L > a && L > b) break;
            // Both ends count, so a level through a corner is found on both sides that meet there,
            // unless one is flat.
            if ((a <= L && L <= b) || (b <= L && L <= a)) {
                const double t = (L - a) / (b - a);
                // The coordinate across the side is copied, not computed, so Saddle and Walk can
                // compare it with ==.
                crossings.push_back(Crossing{horizontal ? gx + along * t : gx, horizontal ? gy : gy + along * t, L,
                                             nbCol, nbRow});
            }
        }
    }

    void Scan(uint64_t capacity) {
        const auto cells = CellsInScanOrder();
        cellFirst.assign(cells.size(), 0);
        cellLast.assign(cells.size(), 0);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const auto [i, j] = cells[c];
            cellIndex[{i, j}] = c;
            const double tl = Node(i, j), tr = Node(i + span, j), br = Node(i + span, j + span), bl = Node(i, j + span);
            // A cell skipped below keeps this empty range, and a line that reaches it ends there.
            cellFirst[c] = cellLast[c] = segments.size();
            bool missing = Missing(form, tl) || Missing(form, tr) || Missing(form, br) || Missing(form, bl);
            // The inner nodes of a coarse top side only have to be finite; the -80000 bound is not
            // applied to them.
            for (int m = 1; m < span; ++m) missing = missing || !std::isfinite(Node(i + m, j));
            if (missing) continue;
            const double gxL = i - 1, gxR = i - 1 + span, gyT = grid.ny - j, gyB = grid.ny - j - span;
            std::vector<Crossing> crossings;
            // Sides go clockwise from the top, the order the exchange pass starts from. A coarse
            // top follows its four nodes, while the other sides run straight between corners.
            for (int m = 0; m < span; ++m)
                Side(Node(i + m, j), Node(i + m + 1, j), gxL + m, gyT, true, 1.0, i, j - span, crossings);
            Side(tr, br, gxR, gyT, false, -span, i + span, j, crossings);
            Side(br, bl, gxR, gyB, true, -span, i, j + span, crossings);
            Side(bl, tl, gxL, gyB, false, span, i - span, j, crossings);
            const int B = static_cast<int>(crossings.size());
            // The count covers the levels together. Corners 10, 10, 12, 5 clockwise from the top
            // left, with level 10 alone between them, give three crossings because the top is
            // flat; only the Float form goes on.
            if (B == 0 || (form != PlainForm::Float && B % 2 != 0)) continue;
            std::vector<double> key;
            for (const Crossing& x : crossings) key.push_back(x.level);
            std::vector<int> index = ExchangeOrder(key);
            const int reach = form == PlainForm::Float ? 2 : 3;
            for (int p = 0; p < B - 1;) {
                if (B - 1 - p >= 3 && crossings[index[p]].level == crossings[index[p + reach]].level)
                    Saddle(crossings, index, p, tl, tr, br, bl, gxL, gxR, gyT, gyB);
                const Crossing& a = crossings[index[p]];
                const Crossing& b = crossings[index[p + 1]];
                // A crossing without a partner is passed over: sorted levels 5 5 6 7 7 give the
                // pairs 5 5 and 7 7.
                if (a.level != b.level) {
                    ++p;
                    continue;
                }
                if (segments.size() < capacity)
                    segments.push_back(Segment{a.gx, a.gy, a.nbCol, a.nbRow, b.gx, b.gy, b.nbCol, b.nbRow, a.level, i, j});
                p += 2;
            }
            cellLast[c] = segments.size();
        }
    }

    // Rearranges four sorted entries so that the pairing loop joins the wanted sides. On an early
    // return the order of the exchange pass stands.
    void Saddle(const std::vector<Crossing>& crossings, std::vector<int>& index, int p, double tl, double tr,
                double br, double bl, double gxL, double gxR, double gyT, double gyB) const {
        int top = -1, right = -1, bottom = -1, left = -1;
        for (int q = p; q <= p + 3; ++q) {
            const Crossing& x = crossings[index[q]];
            if (x.gy == gyT) top = index[q];
            if (x.gx == gxR) right = index[q];
            if (x.gy == gyB) bottom = index[q];
            if (x.gx == gxL) left = index[q];
        }
        if (top < 0 || right < 0 || bottom < 0 || left < 0) return;
        bool topWithRight = true;
        if (form == PlainForm::Float) {
            const double L = crossings[index[p]].level;
            const bool high = tl > L && br > L && tr < L && bl < L;
            const bool low = tl < L && br < L && tr > L && bl > L;
            const double zc = (tl + tr + br + bl) / 4.0;
            if (!(high || low) || !(zc > L || zc < L)) return;
            // The pairing follows the mean of the corners. With tl = br = 10 and tr = bl = 0 the
            // mean is 5: level 4 joins top with right, cutting off tr, and level 6 joins top with
            // left, cutting off tl.
            topWithRight = high == (zc > L);
        }
        index[p] = top;
        index[p + 1] = topWithRight ? right : left;
        index[p + 2] = bottom;
        index[p + 3] = topWithRight ? left : right;
    }

    void Chain() {
        marks.assign(segments.size(), false);
        int32_t lineNumber = 0;
        for (std::size_t s = 0; s < segments.size(); ++s) {
            if (marks[s]) continue;
            ++lineNumber;
            const Segment& start = segments[s];
            level = start.level;
            line = {{start.gx1, start.gy1}};
            if (IsCell(start.nbCol1, start.nbRow1)) {
                Walk(start.nbCol1, start.nbRow1, start.cellCol, start.cellRow);
                // The start segment is still unmarked during the first walk, so a closed line
                // comes round and takes it. Otherwise the line is open here: it is turned about
                // and continued from the other end.
                if (!marks[s]) {
                    std::reverse(line.begin(), line.end());
                    End2(s);
                }
            } else {
                End2(s);
            }
            for (const auto& [gx, gy] : line) {
                // Ends the whole trace, even in the middle of a line.
                if (static_cast<int32_t>(out.X.size()) >= limit) return;
                out.X.push_back(grid.x0 + grid.step * gx);
                out.Y.push_back(grid.y0 + grid.step * gy);
                out.Z.push_back(level);
                out.ID.push_back(lineNumber);
            }
        }
    }

    void End2(std::size_t s) {
        const Segment& start = segments[s];
        line.emplace_back(start.gx2, start.gy2);
        // Marked before walking on, so the walk cannot take it again.
        marks[s] = true;
        if (IsCell(start.nbCol2, start.nbRow2)) Walk(start.nbCol2, start.nbRow2, start.cellCol, start.cellRow);
    }

    // Extends the line from cell to cell until it meets the grid edge or a cell with no matching
    // segment. The first match in table order wins, and a taken segment is marked, so the loop
    // ends.
    void Walk(int col, int row, int fromCol, int fromRow) {
        for (;;) {
            const std::size_t c = cellIndex.at({col, row});
            std::size_t taken = cellLast[c];
            int entry = 0;
            for (std::size_t r = cellFirst[c]; r < cellLast[c]; ++r) {
                const Segment& x = segments[r];
                if (marks[r] || x.level != level) continue;
                const auto [lx, ly] = line.back();
                if (form == PlainForm::Float) {
                    // One equal coordinate is enough here, and end 1 is tried first.
                    entry = x.gx1 == lx || x.gy1 == ly ? 1 : x.gx2 == lx || x.gy2 == ly ? 2 : 0;
                } else {
                    // Matched by the cell just left, not by position: a coarse top and the
                    // straight bottom of the cell above it can cross a level at different points.
                    entry = x.nbCol1 == fromCol && x.nbRow1 == fromRow   ? 1
                            : x.nbCol2 == fromCol && x.nbRow2 == fromRow ? 2
                                                                         : 0;
                }
                if (entry != 0) {
                    taken = r;
                    break;
                }
            }
            if (taken == cellLast[c]) return;
            marks[taken] = true;
            const Segment& x = segments[taken];
            line.emplace_back(entry == 1 ? x.gx2 : x.gx1, entry == 1 ? x.gy2 : x.gy1);
            const int nextCol = entry == 1 ? x.nbCol2 : x.nbCol1;
            const int nextRow = entry == 1 ? x.nbRow2 : x.nbRow1;
            if (!IsCell(nextCol, nextRow)) return;
            fromCol = x.cellCol;
            fromRow = x.cellRow;
            col = nextCol;
            row = nextRow;
        }
    }

    PlainForm form;
    PlainGrid grid;
    const LevelSeries& levels;
    int32_t limit;
    int span;
    std::vector<Segment> segments;
    // Half-open ranges into segments, indexed by the cell numbers that cellIndex holds.
    std::vector<std::size_t> cellFirst, cellLast;
    std::map<std::pair<int, int>, std::size_t> cellIndex;
    std::vector<bool> marks;
    std::vector<std::pair<double, double>> line;
    double level = 0.0;
    PlainLines out;
};

}  // namespace

PlainLines PlainTrace(PlainForm form, const PlainGrid& grid, const LevelSeries& levels, int32_t limit) {
    return Plain(form, grid, levels, limit).Run();
}

}  // namespace norvax::testing
