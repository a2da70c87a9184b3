/*
 * Checks OffsetPolyline, which builds the parallel of an open or closed polyline at a given
 * distance to one side. Its arrays count from 1, so vertex i sits at index i and element 0 must
 * stay as it was. The function may change the caller's X, so each case builds its own input. Bad
 * input is reported in a message box, which a recorder captures, and leaves the output arrays
 * alone.
 */
#include "grid/offset_polyline.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/message_box.h"

namespace norvax {
namespace {

constexpr double Untouched = 777.0;

struct Point {
    double x, y;
};

struct OffsetCase {
    const char* name;
    // Relative to the direction of travel: 'd' is right and 's' is left. Going east, right is
    // south, so y drops by the distance.
    char side;
    // A closed outline repeats its first vertex at the end.
    std::vector<Point> outline;
    std::vector<Point> expected;  // about: vertical edges are nudged by 0.0001
};

// In OpenRight the offset edges y = -1 and x = 11 meet at (11, -1), while the free ends move only
// at right angles to their edge. A closed outline has no free end, so its first vertex is a corner
// too: (0, 0) becomes (-1, -1).
const OffsetCase OffsetCases[] = {
    {"OpenRight", 'd', {{0, 0}, {10, 0}, {10, 10}}, {{0, -1}, {11, -1}, {11, 10}}},
    {"OpenLeft", 's', {{0, 0}, {10, 0}, {10, 10}}, {{0, 1}, {9, 1}, {9, 10}}},
    {"ClosedCounterClockwiseRightIsOutside",
     'd',
     {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
     {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}, {-1, -1}}},
    {"ClosedClockwiseRightIsInside",
     'd',
     {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}},
     {{1, 1}, {1, 9}, {9, 9}, {9, 1}, {1, 1}}},
    {"CollinearMiddleIsItsOwnOffset", 'd', {{0, 0}, {5, 0}, {10, 0}}, {{0, -1}, {5, -1}, {10, -1}}},
    {"WestwardRightIsNorth", 'd', {{10, 0}, {0, 0}}, {{10, 1}, {0, 1}}},
};

TEST(OffsetPolyline, OutlinesAtDistanceOne) {
    for (const OffsetCase& c : OffsetCases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.outline.size());
        // The leading 0.0 fills the unused element 0.
        std::vector<double> X{0.0}, Y{0.0};
        for (const Point& p : c.outline) {
            X.push_back(p.x);
            Y.push_back(p.y);
        }
        std::vector<double> OX(n + 1, Untouched), OY(n + 1, Untouched);
        OffsetPolyline(c.side, 1.0, n, X.data(), Y.data(), OX.data(), OY.data());
        for (int i = 1; i <= n; ++i) {
            EXPECT_NEAR(OX[i], c.expected[i - 1].x, 1e-3) << i;
            EXPECT_NEAR(OY[i], c.expected[i - 1].y, 1e-3) << i;
        }
        EXPECT_EQ(OX[0], Untouched);
        if (c.outline.front().x == c.outline.back().x && c.outline.front().y == c.outline.back().y) {
            // Exact equality, because the tolerance above would let a closed outline end slightly
            // apart from its start.
            EXPECT_EQ(OX[n], OX[1]);
            EXPECT_EQ(OY[n], OY[1]);
        }
    }
}

TEST(OffsetPolyline, VerticalEdgeNudgesTheCallersX) {
    double X[] = {0, 0, 10, 10};
    double Y[] = {0, 0, 0, 10};
    double OX[4] = {}, OY[4] = {};
    OffsetPolyline('d', 1.0, 3, X, Y, OX, OY);
    // Of the vertical edge from vertex 2 to vertex 3, only the end moves.
    EXPECT_EQ(X[3], 10.0 + 0.0001);
    EXPECT_EQ(X[2], 10.0);
    // The mitred corner lies on the offset of the bottom edge.
    EXPECT_EQ(OY[2], -1.0);
}

TEST(OffsetPolyline, BadInputShowsItsMessageAndWritesNothing) {
    struct Row {
        const char* name;
        char side;
        int n;
        const char* text;
    };
    const Row rows[] = {
        {"SingleVertex", 'd', 1, "Non trovo alcuna polilinea"},
        {"NoVertex", 's', 0, "Non trovo alcuna polilinea"},
        {"UnknownSide", 'x', 3, "Lato non determinato"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        double X[] = {0, 0, 10, 10};
        double Y[] = {0, 0, 0, 10};
        std::vector<double> OX(4, Untouched), OY(4, Untouched);
        // Made anew for each row before the call, so it holds that row's message alone.
        platform::MessageBoxRecorder recorder;
        OffsetPolyline(row.side, 1.0, row.n, X, Y, OX.data(), OY.data());
        const auto records = recorder.Records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].caption, "ERRORE");
        EXPECT_EQ(records[0].text, row.text);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(OX[i], Untouched);
            EXPECT_EQ(OY[i], Untouched);
        }
    }
}

}  // namespace
}  // namespace norvax
