#include "grid/offset_polyline.h"

#include <cmath>

#include "grid/geometry.h"
#include "platform/message_box.h"

namespace norvax {
namespace {

constexpr const char* ErrorCaption = "ERRORE";
constexpr const char* NoPolylineText = "Non trovo alcuna polilinea";
constexpr const char* UnknownSideText = "Lato non determinato";

// A polyline whose last vertex lies this close to its first (strictly, in x and in y) is closed.
constexpr double ClosingTolerance = 0.0001;
// What a vertical segment's end is moved east by, so that its direction angle can be formed.
constexpr double VerticalNudge = 0.0001;

struct Line {
    double a = 0.0, b = 0.0, c = 0.0;
};

// Where `line` meets `other`, or `fallback` when the two are parallel.
void WriteCorner(const Line& line, const Line& other, double fallbackX, double fallbackY, double& outX,
                 double& outY) {
    int parallel = 0;
    IntersectLines(line.a, line.b, line.c, other.a, other.b, other.c, outX, outY, parallel);
    if (parallel != 0) {
        outX = fallbackX;
        outY = fallbackY;
    }
}

}  // namespace

void OffsetPolyline(char side, double distance, int n, double* X, double* Y, double* OX, double* OY) {
    if (n < 2 || X == nullptr || Y == nullptr || OX == nullptr || OY == nullptr) {
        platform::ShowMessageBox(ErrorCaption, NoPolylineText);
        return;
    }
    const bool closed = std::fabs(X[n] - X[1]) < ClosingTolerance && std::fabs(Y[n] - Y[1]) < ClosingTolerance;
    Line first;
    Line previous;
    for (int i = 1; i <= n - 1; ++i) {
        // The nudge stays in the caller's array; callers see it.
        if (X[i + 1] == X[i]) X[i + 1] += VerticalNudge;
        const double angle = std::atan((Y[i + 1] - Y[i]) / (X[i + 1] - X[i]));
        const double l = X[i + 1] > X[i] ? distance : -distance;
        double dx = 0.0;
        double dy = 0.0;
        if (side == 'd') {
            dx = l * std::sin(angle);
            dy = -l * std::cos(angle);
        } else if (side == 's') {
            dx = -l * std::sin(angle);
            dy = l * std::cos(angle);
        } else {
            platform::ShowMessageBox(ErrorCaption, UnknownSideText);
            return;
        }
        const double sx = X[i] + dx, sy = Y[i] + dy;
        const double ex = X[i + 1] + dx, ey = Y[i + 1] + dy;
        Line line;
        LineThroughPoints(sx, sy, ex, ey, line.a, line.b, line.c);

        if (i == 1) {
            if (closed) {
                first = line;
            } else {
                OX[1] = sx;
                OY[1] = sy;
            }
        } else {
            WriteCorner(line, previous, sx, sy, OX[i], OY[i]);
        }
        if (i == n - 1) {
            if (closed) {
                WriteCorner(line, first, ex, ey, OX[1], OY[1]);
                OX[n] = OX[1];
                OY[n] = OY[1];
            } else {
                OX[n] = ex;
                OY[n] = ey;
            }
        }
        previous = line;
    }
}

}  // namespace norvax
