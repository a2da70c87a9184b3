#pragma once

#include <cstdint>

// Small routines on points, lines and segments of the ground plane, shared by the offset polyline,
// the modeller and the triangulators. A line (a, b, c) is the set a * x + b * y + c = 0. Polylines
// are 1-based parallel arrays X[1..n], Y[1..n]. No state; results go through out-parameters.
namespace norvax {

void LineThroughPoints(double x1, double y1, double x2, double y2, double& a, double& b, double& c);
// parallel = 1 (X, Y untouched) when the lines do not meet in one point.
void IntersectLines(double a1, double b1, double c1, double a2, double b2, double c2, double& X, double& Y,
                    int& parallel);
// Crossing test of segment 1-2 and segment 3-4 with the fixed 0.0001 tolerance; X, Y receive the
// intersection of the two lines whenever they are not parallel.
void SegmentsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                   double& X, double& Y, int& hit);
void Distance2D(double x1, double y1, double x2, double y2, double& d);
// A degenerate line (a = b = 0) gives the finite |c|, 0 for the line through two equal points.
void PointLineDistance(double x, double y, double a, double b, double c, double& d);
// Passes of the angle rule with a tolerance widened by one degree before each, until n <= maxPoints.
// Ends also at the two end points (a budget below 2) and once no wider tolerance can remove more.
void SimplifyPolyline(int& n, double* X, double* Y, int maxPoints);
// One pass: an inner point stays when its distance from the line through the last kept point and
// its successor exceeds `degrees` (pi as 3.1415) times its distance to either. Any n; below 2 points
// nothing changes.
void SimplifyPolylineByAngle(int& n, double* X, double* Y, int8_t degrees);
double Distance3D(double x1, double y1, double z1, double x2, double y2, double z2);
double Determinant2(double p, double q, double r, double s);

int NearEqual2D(double x1, double y1, double x2, double y2, double tolerance);
int NearlyEqual(double a, double b, double tolerance);
bool IsBetween(float a, float b, float c);
double MaxDouble(double a, double b);
double MinDouble(double a, double b);
double AbsDouble(double a);
float AbsFloat(float a);
void SwapInt(int32_t* a, int32_t* b);
void SwapShort(int16_t* a, int16_t* b);
void SwapDouble(double* a, double* b);

}  // namespace norvax
