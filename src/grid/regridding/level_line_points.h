#pragma once

#include <unordered_map>
#include <vector>

namespace norvax {

// Points sampled from level lines, gathered by level, for the distance weighting of the regridders.
class LevelLinePoints {
public:
    void Add(double level, double x, double y);
    // The distance from (x, y) to the nearest point of the level when it is below `cap`, else cap
    // (also for a level without points).
    double NearestWithin(double level, double x, double y, double cap) const;

private:
    struct Point {
        double x;
        double y;
    };
    // Levels compare exactly, as the lines' heights are given; 0.0 and -0.0 are one level.
    std::unordered_map<double, std::vector<Point>> byLevel;
};

// The height between the levels lo and hi that weighs each level by the other's distance, so that
// the nearer line weighs more: (lo * dHi + hi * dLo) / (dHi + dLo). A node at distance 0 from both
// (or with both distances capped at 0) takes the middle of the bracket.
double WeightBetweenLevels(double lo, double hi, double dLo, double dHi);

}  // namespace norvax
