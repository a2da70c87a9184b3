#include "grid/level_lines/segment_chaining.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace norvax {

namespace {

class Chaining {
public:
    Chaining(const SegmentTable& tableIn, const CellLayout& layoutIn, WalkRule ruleIn)
        : table(tableIn), layout(layoutIn), rule(ruleIn), marks(tableIn.Size(), 0) {}

    void Run(LineSink& sink) {
        int32_t lineNumber = 0;
        for (std::size_t s = 0; s < table.Size(); ++s) {
            if (marks[s] != 0) continue;
            ++lineNumber;
            const ContourSegment& start = table[s];
            level = start.level;
            line.clear();
            line.push_back(GridPoint{start.gx1, start.gy1});
            if (layout.IsCell(start.nbCol1, start.nbRow1)) {
                Walk(start.nbCol1, start.nbRow1, start.cellCol, start.cellRow);
                // A closed line came back through the start segment and ends on its first point.
                if (marks[s] == 0) {
                    std::reverse(line.begin(), line.end());
                    FollowEnd2(s);
                }
            } else {
                FollowEnd2(s);
            }
            if (!sink.Write(line, level, lineNumber)) return;
        }
    }

private:
    void FollowEnd2(std::size_t s) {
        const ContourSegment& start = table[s];
        line.push_back(GridPoint{start.gx2, start.gy2});
        marks[s] = 1;
        if (layout.IsCell(start.nbCol2, start.nbRow2)) Walk(start.nbCol2, start.nbRow2, start.cellCol, start.cellRow);
    }

    // 1 when the segment continues the line through its end 1, 2 through its end 2, else 0.
    int EntryEnd(const ContourSegment& segment, int fromCol, int fromRow) const {
        if (rule == WalkRule::ByNeighbourCell) {
            if (segment.nbCol1 == fromCol && segment.nbRow1 == fromRow) return 1;
            if (segment.nbCol2 == fromCol && segment.nbRow2 == fromRow) return 2;
            return 0;
        }
        const GridPoint& last = line.back();
        if (segment.gx1 == last.gx || segment.gy1 == last.gy) return 1;
        if (segment.gx2 == last.gx || segment.gy2 == last.gy) return 2;
        return 0;
    }

    void Walk(int col, int row, int fromCol, int fromRow) {
        for (;;) {
            const int64_t cell = layout.CellIndex(col, row);
            const std::size_t end = table.End(cell);
            std::size_t taken = end;
            int entry = 0;
            for (std::size_t r = table.Begin(cell); r < end; ++r) {
                if (marks[r] != 0 || table[r].level != level) continue;
                entry = EntryEnd(table[r], fromCol, fromRow);
                if (entry != 0) {
                    taken = r;
                    break;
                }
            }
            if (taken == end) return;
            marks[taken] = 1;
            const ContourSegment& segment = table[taken];
            int nextCol = segment.nbCol2;
            int nextRow = segment.nbRow2;
            if (entry == 1) {
                line.push_back(GridPoint{segment.gx2, segment.gy2});
            } else {
                line.push_back(GridPoint{segment.gx1, segment.gy1});
                nextCol = segment.nbCol1;
                nextRow = segment.nbRow1;
            }
            if (!layout.IsCell(nextCol, nextRow)) return;
            fromCol = segment.cellCol;
            fromRow = segment.cellRow;
            col = nextCol;
            row = nextRow;
        }
    }

    const SegmentTable& table;
    const CellLayout& layout;
    WalkRule rule;
    std::vector<uint8_t> marks;  // one per record, set once the segment is in a line
    std::vector<GridPoint> line;
    double level = 0.0;
};

}  // namespace

void ChainSegments(const SegmentTable& table, const CellLayout& layout, WalkRule rule, LineSink& sink) {
    Chaining(table, layout, rule).Run(sink);
}

}  // namespace norvax
