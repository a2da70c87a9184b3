#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace norvax {

// Points sampled from level lines, gathered by level, for the distance weighting of the regridders.
// Each level's points are sorted into square buckets once all are added, so that a query looks at
// the buckets near it instead of every point; the answer is the same as a scan of all of them.
class LevelLinePoints {
public:
    // Points that are not finite are at no finite distance from anything and are left out.
    void Add(double level, double x, double y);
    // Sorts the points into their buckets; call it once all points are added, before the queries.
    void Index();
    // The distance from (x, y) to the nearest point of the level when it is below `cap`, else cap
    // (also for a level without points).
    double NearestWithin(double level, double x, double y, double cap) const;

private:
    struct Point {
        double x;
        double y;
    };
    struct LevelPoints {
        std::vector<Point> points;  // bucket by bucket once indexed
        std::vector<uint32_t> bucketStart;
        double west = 0.0;
        double south = 0.0;
        double east = 0.0;
        double north = 0.0;
        double side = 1.0;  // of a bucket
        int columns = 1;
        int rows = 1;

        void Index();
        double NearestSquared(double x, double y, double cap) const;
        static int BucketOf(double quotient, int buckets);
        int ColumnOf(double x) const;
        int RowOf(double y) const;
    };
    // Levels compare exactly, as the lines' heights are given; 0.0 and -0.0 are one level.
    std::unordered_map<double, LevelPoints> byLevel;
};

// The height between the levels lo and hi that weighs each level by the other's distance, so that
// the nearer line weighs more: (lo * dHi + hi * dLo) / (dHi + dLo). A node at distance 0 from both
// (or with both distances capped at 0) takes the middle of the bracket.
double WeightBetweenLevels(double lo, double hi, double dLo, double dHi);

}  // namespace norvax
