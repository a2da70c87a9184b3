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
        source.ForEachRecord([&](std::size_t s) {
            if (store.Marked(s)) return true;
            ++lineNumber;
            const ContourSegment& start = store[s];
            level = start.level;
            line.clear();
            line.push_back(GridPoint{start.gx1, start.gy1});
            // Points past what the sink takes are dropped, so the walk from end 2, whose points
            // come last, stops there. The walk from end 1 runs to its end: the reversal puts its
            // last point first.
            room = SIZE_MAX;
            if (layout.IsCell(start.nbCol1, start.nbRow1)) {
                Walk(start.nbCol1, start.nbRow1, start.cellCol, start.cellRow);
                // A closed line came back through the start segment and ends on its first point.
                if (!store.Marked(s)) {
                    std::reverse(line.begin(), line.end());
                    room = sink.Room();
                    FollowEnd2(s);
                }
            } else {
                room = sink.Room();
                FollowEnd2(s);
            }
            return sink.Write(line, level, lineNumber);
        });
    }

private:
    void FollowEnd2(std::size_t s) {
        const ContourSegment& start = store[s];
        line.push_back(GridPoint{start.gx2, start.gy2});
        store.Mark(s);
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
        while (line.size() < room) {
            // Only the records of the line's level can be taken: the others are passed over.
            const RecordRange records = source.Find(col, row, level);
            std::size_t taken = records.end;
            int entry = 0;
            for (std::size_t r = records.begin; r < records.end; ++r) {
                if (store.Marked(r)) continue;
                entry = EntryEnd(store[r], fromCol, fromRow);
                if (entry != 0) {
                    taken = r;
                    break;
                }
            }
            if (taken == records.end) return;
            store.Mark(taken);
            const ContourSegment& segment = store[taken];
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
