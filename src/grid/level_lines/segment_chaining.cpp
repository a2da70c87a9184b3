#include "grid/level_lines/segment_chaining.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace norvax {

namespace {

class Chaining {
public:
    Chaining(SegmentSource& sourceIn, const CellLayout& layoutIn, WalkRule ruleIn)
        : source(sourceIn), store(sourceIn.Store()), layout(layoutIn), rule(ruleIn) {}

    void Run(LineSink& sink) {
        int32_t lineNumber = 0;
        source.ForEachRecord([&](std::size_t s, int col, int row) {
            if (store[s].marked != 0) return true;
            ++lineNumber;
            const ContourSegment& start = store[s];
            level = start.level;
            const SidePoint end1 = layout.OnSide(col, row, start.side1, start.along1);
            line.clear();
            line.push_back(end1.point);
            // Points past what the sink takes are dropped, so the walk from end 2, whose points
            // come last, stops there. The walk from end 1 runs to its end: the reversal puts its
            // last point first.
            room = SIZE_MAX;
            if (layout.IsCell(end1.nbCol, end1.nbRow)) {
                Walk(end1.nbCol, end1.nbRow, col, row);
                // A closed line came back through the start segment and ends on its first point.
                if (store[s].marked == 0) {
                    std::reverse(line.begin(), line.end());
                    room = sink.Room();
                    FollowEnd2(s, col, row);
                }
            } else {
                room = sink.Room();
                FollowEnd2(s, col, row);
            }
            return sink.Write(line, level, lineNumber);
        });
    }

private:
    void FollowEnd2(std::size_t s, int col, int row) {
        const ContourSegment& start = store[s];
        const SidePoint end2 = layout.OnSide(col, row, start.side2, start.along2);
        line.push_back(end2.point);
        store.Mark(s);
        if (layout.IsCell(end2.nbCol, end2.nbRow)) Walk(end2.nbCol, end2.nbRow, col, row);
    }

    // 1 when the segment of cell (col, row) continues the line through its end 1, 2 through its
    // end 2, else 0.
    int EntryEnd(const ContourSegment& segment, int col, int row, int fromCol, int fromRow) const {
        const SidePoint end1 = layout.OnSide(col, row, segment.side1, segment.along1);
        const SidePoint end2 = layout.OnSide(col, row, segment.side2, segment.along2);
        if (rule == WalkRule::ByNeighbourCell) {
            if (end1.nbCol == fromCol && end1.nbRow == fromRow) return 1;
            if (end2.nbCol == fromCol && end2.nbRow == fromRow) return 2;
            return 0;
        }
        const GridPoint& last = line.back();
        if (end1.point.gx == last.gx || end1.point.gy == last.gy) return 1;
        if (end2.point.gx == last.gx || end2.point.gy == last.gy) return 2;
        return 0;
    }

    void Walk(int col, int row, int fromCol, int fromRow) {
        while (line.size() < room) {
            // Only the records of the line's level can be taken: the others are passed over.
            const RecordRange records = source.Find(col, row, level);
            std::size_t taken = records.end;
            int entry = 0;
            for (std::size_t r = records.begin; r < records.end; ++r) {
                if (store[r].marked != 0) continue;
                entry = EntryEnd(store[r], col, row, fromCol, fromRow);
                if (entry != 0) {
                    taken = r;
                    break;
                }
            }
            if (taken == records.end) return;
            store.Mark(taken);
            const ContourSegment& segment = store[taken];
            const SidePoint exit = entry == 1 ? layout.OnSide(col, row, segment.side2, segment.along2)
                                              : layout.OnSide(col, row, segment.side1, segment.along1);
            line.push_back(exit.point);
            if (!layout.IsCell(exit.nbCol, exit.nbRow)) return;
            fromCol = col;
            fromRow = row;
            col = exit.nbCol;
            row = exit.nbRow;
        }
    }

    SegmentSource& source;
    SegmentStore& store;
    const CellLayout& layout;
    WalkRule rule;
    std::vector<GridPoint> line;
    std::size_t room = SIZE_MAX;  // the points the line may still usefully grow to
    double level = 0.0;
};

}  // namespace

void ChainSegments(SegmentSource& source, const CellLayout& layout, WalkRule rule, LineSink& sink) {
    Chaining(source, layout, rule).Run(sink);
}

}  // namespace norvax
