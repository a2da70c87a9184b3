/*
 * Draws two plan views, level lines over grey heights and a triangulated survey, into an in-memory
 * RGBA canvas that is then saved as PNG. Both views map ground coordinates to pixels with north at
 * the top, so y is flipped. Later drawing overwrites earlier drawing, which makes the order of the
 * calls the stacking order: background or fills first, lines last.
 */
#include "demo_plan_views.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "demo_frames.h"

namespace {

struct Colour {
    uint8_t r, g, b;
};

constexpr Colour LevelLineColour{220, 40, 20};
constexpr Colour TriangleFill{236, 226, 196};
constexpr Colour TriangleEdge{90, 90, 90};
constexpr Colour BoundaryColour{200, 0, 0};
constexpr Colour BreaklineColour{0, 70, 220};
constexpr Colour Paper{255, 255, 255};

// Pixels a side of one grid step in the level-line view.
constexpr int PixelsPerStep = 2;
// Width of the triangulation view; its height follows the survey's extent.
constexpr int SurveyWidth = 1600;
constexpr int SurveyMargin = 12;
// The grey levels of the lowest and the highest terrain.
constexpr double DarkestGrey = 30.0, LightestGrey = 235.0;

// An RGBA picture (alpha always 255), top row first, with the drawing the plan views need.
class Canvas {
public:
    // The size is computed in size_t, so width * height * 4 is not multiplied as int.
    Canvas(int width, int height, Colour paper) : width_(width), height_(height), rgba_(size_t(width) * height * 4) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) Set(x, y, paper);
    }

    void Set(int x, int y, Colour c) {
        // Clipping happens here for each pixel, so the drawing methods may pass coordinates
        // outside the picture.
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        uint8_t* p = &rgba_[(size_t(y) * width_ + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = 255;
    }

    // A line `thickness` pixels wide from (x0, y0) to (x1, y1), in pixel coordinates.
    void Line(double x0, double y0, double x1, double y1, Colour c, int thickness) {
        const double length = std::max(std::fabs(x1 - x0), std::fabs(y1 - y0));
        // One step per pixel along the longer axis leaves no gaps. The minimum of 1 keeps the
        // divisions by `steps` valid when both ends coincide; the line is then a single dot.
        const int steps = std::max(1, static_cast<int>(std::ceil(length)));
        // The square brush runs from -reach to thickness - 1 - reach: 0 to 0 for thickness 1, -1
        // to 0 for 2 and -2 to 1 for 4.
        const int reach = thickness / 2;
        for (int k = 0; k <= steps; ++k) {
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * k / steps));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * k / steps));
            for (int dy = -reach; dy <= thickness - 1 - reach; ++dy)
                for (int dx = -reach; dx <= thickness - 1 - reach; ++dx) Set(x + dx, y + dy, c);
        }
    }

    // Fills the pixels whose centres lie inside the triangle.
    void Triangle(double ax, double ay, double bx, double by, double cx, double cy, Colour c) {
        const int top = std::max(0, static_cast<int>(std::floor(std::min({ay, by, cy}))));
        const int bottom = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({ay, by, cy}))));
        const double xs[3] = {ax, bx, cx}, ys[3] = {ay, by, cy};
        for (int y = top; y <= bottom; ++y) {
            const double centre = y + 0.5;
            double left = 1e300, right = -1e300;
            for (int e = 0; e < 3; ++e) {
                const double y0 = ys[e], y1 = ys[(e + 1) % 3];
                // Skips edges that do not cross the row's centre line, horizontal ones included,
                // so y1 - y0 below is not zero. A vertex exactly on the centre line counts as
                // below it for both of its edges, so they agree.
                if ((centre < y0) == (centre < y1)) continue;
                const double x = xs[e] + (xs[(e + 1) % 3] - xs[e]) * (centre - y0) / (y1 - y0);
                left = std::min(left, x);
                right = std::max(right, x);
            }
            // Starts at the first pixel whose centre is not left of the span: from 2.3 to 5.1,
            // ceil(1.8) = 2, so pixels 2, 3 and 4 are set and 5, with its centre at 5.5, is not.
            for (int x = static_cast<int>(std::ceil(left - 0.5)); x + 0.5 <= right; ++x) Set(x, y, c);
        }
    }

    void Save(const std::filesystem::path& file, const char* what) const {
        if (WritePng(file.string(), rgba_, width_, height_))
            std::printf("  %s: %s (%d x %d pixels)\n", file.filename().c_str(), what, width_, height_);
        else
            std::printf("  could not write %s\n", file.c_str());
    }

private:
    int width_, height_;
    std::vector<uint8_t> rgba_;
};

}  // namespace

void WriteLevelLinesPlan(HostTerrain& terrain, const double* X, const double* Y, const int32_t* ID, int32_t count,
                         const std::filesystem::path& file) {
    const auto [lowest, highest] = RangeOf(terrain);
    // Flat terrain would otherwise divide by zero below.
    const double span = highest > lowest ? highest - lowest : 1.0;
    // Node (i, j) is the square of pixels from ((i - 1), (j - 1)) * PixelsPerStep: row 1, the
    // northern row, at the top.
    Canvas canvas(terrain.nx * PixelsPerStep, terrain.ny * PixelsPerStep, Paper);
    for (int j = 1; j <= terrain.ny; ++j) {
        for (int i = 1; i <= terrain.nx; ++i) {
            // With heights from 100 to 140, a node at 120 gets 30 + 205 * 0.5 = 132.5, stored as
            // 132. RangeOf leaves out nodes without data, so their grey falls far below zero and
            // is clamped to black.
            const double grey = DarkestGrey + (LightestGrey - DarkestGrey) * (terrain.Node(i, j) - lowest) / span;
            const auto level = static_cast<uint8_t>(std::clamp(grey, 0.0, 255.0));
            for (int dy = 0; dy < PixelsPerStep; ++dy)
                for (int dx = 0; dx < PixelsPerStep; ++dx)
                    canvas.Set((i - 1) * PixelsPerStep + dx, (j - 1) * PixelsPerStep + dy, Colour{level, level, level});
        }
    }
    // The centre of node (i, j)'s square stands for its ground position.
    const double northY = terrain.Y(1);
    // Node 3 lies two steps east of x0 and maps to 2 * 2 + 1 = 5, the middle of its pixels 4 and
    // 5.
    const auto px = [&](double x) { return (x - terrain.x0) / terrain.step * PixelsPerStep + PixelsPerStep / 2.0; };
    const auto py = [&](double y) { return (northY - y) / terrain.step * PixelsPerStep + PixelsPerStep / 2.0; };
    // Joins neighbouring points only within one ID, so the end of a line is not connected to the
    // start of the next.
    for (int k = 2; k <= count; ++k)
        if (ID[k] == ID[k - 1]) canvas.Line(px(X[k - 1]), py(Y[k - 1]), px(X[k]), py(Y[k]), LevelLineColour, 2);
    canvas.Save(file, "level lines in plan over the heights as grey levels (light is high)");
}

void WriteTriangulationPlan(const SurveyPlan& plan, const std::filesystem::path& file) {
    double west = 1e300, east = -1e300, south = 1e300, north = -1e300;
    for (int p = 1; p <= plan.npts; ++p) {
        west = std::min(west, plan.X[p]);
        east = std::max(east, plan.X[p]);
        south = std::min(south, plan.Y[p]);
        north = std::max(north, plan.Y[p]);
    }
    // An extent without width would make the scale below divide by zero.
    if (plan.npts < 1 || east <= west || north <= south) {
        std::printf("  no survey extent to draw %s\n", file.c_str());
        return;
    }
    // One scale serves both axes, so shapes keep their proportions. A survey 788 wide and 394 high
    // gets scale 1576 / 788 = 2 and a picture 788 + 24 = 812 pixels high.
    const double scale = (SurveyWidth - 2 * SurveyMargin) / (east - west);
    const int height = static_cast<int>(std::ceil((north - south) * scale)) + 2 * SurveyMargin;
    const auto px = [&](int32_t p) { return SurveyMargin + (plan.X[p] - west) * scale; };
    const auto py = [&](int32_t p) { return SurveyMargin + (north - plan.Y[p]) * scale; };
    // Guards the lookups in px and py: points are numbered from 1 to npts, and records or segments
    // naming another number are not drawn.
    const auto known = [&](int32_t p) { return p >= 1 && p <= plan.npts; };
    Canvas canvas(SurveyWidth, height, Paper);

    // Each record (3, a, b, c) takes four numbers from out[1] on.
    for (int pass = 0; pass < 2; ++pass) {
        for (int32_t r = 1; r + 3 <= plan.outCount; r += 4) {
            const int32_t a = plan.out[r + 1], b = plan.out[r + 2], c = plan.out[r + 3];
            if (!known(a) || !known(b) || !known(c)) continue;
            // All fills are laid in the first pass and the edges in the second, so the fill of one
            // triangle cannot cover the edge of its neighbour.
            if (pass == 0) {
                canvas.Triangle(px(a), py(a), px(b), py(b), px(c), py(c), TriangleFill);
            } else {
                canvas.Line(px(a), py(a), px(b), py(b), TriangleEdge, 1);
                canvas.Line(px(b), py(b), px(c), py(c), TriangleEdge, 1);
                canvas.Line(px(c), py(c), px(a), py(a), TriangleEdge, 1);
            }
        }
    }
    for (int32_t k = 2; k <= plan.blen; ++k) {
        const int32_t from = plan.boundary[k - 1], to = plan.boundary[k];
        if (known(from) && known(to)) canvas.Line(px(from), py(from), px(to), py(to), BoundaryColour, 4);
    }
    for (int32_t j = 1; j <= plan.nbl; ++j) {
        // Line j occupies row j of the block, blStride numbers long, with its points from index 1;
        // row 0 is not read.
        const int32_t* line = plan.breaklines + static_cast<size_t>(j) * plan.blStride;
        for (int32_t k = 2; k <= plan.cnt[j]; ++k)
            if (known(line[k - 1]) && known(line[k]))
                canvas.Line(px(line[k - 1]), py(line[k - 1]), px(line[k]), py(line[k]), BreaklineColour, 4);
    }
    canvas.Save(file, "the triangles in plan, the boundary in red, the breakline in blue");
}
