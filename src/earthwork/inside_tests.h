#pragma once

// Inside tests of the modeller: counting crossings of the horizontal line through a point with the
// edges (j, j + 1), j = first..last - 1, of an outline given as 1-based double arrays (closed
// outlines repeat their first vertex). Vertex numbers are full ints here, so outlines of more than
// 32,767 vertices work. Pure functions; any thread.
namespace norvax {

// 1 when (x, y) lies inside.
int Check_Punti_Interni(double x, double y, const double* X, const double* Y, int first, int last);
// As Check_Punti_Interni, with y raised by 0.001 near each vertex level (the raises add up).
int Check_Punti_InterniB(double x, double y, const double* X, const double* Y, int first, int last);
// Float form for single points of a float point list.
int InsideOutlineF(float x, float y, const double* X, const double* Y, int first, int last);
// Crossings of the row at y, sorted ascending into out[0..count-1]; an odd count answers 0.
// `capacity` is the number of floats out can hold; nothing is ever written past it. The crossing
// count never exceeds the edge count (last - first), so callers size out from the outline.
int ScanlineCrossings(float* out, int capacity, float y, const double* X, const double* Y, int first, int last);
void RotateOffset(double ax, double ay, double ox, double oy, double angle, double& outX, double& outY);

}  // namespace norvax
