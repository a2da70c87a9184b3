#pragma once

namespace norvax {

// The polyline parallel to X, Y[1..n] at `distance`, on the right ('d') or left ('s') of the
// direction of travel, written to OX, OY[1..n] (n + 1 elements). A vertical segment nudges the
// caller's X[i + 1] by 0.0001 (callers see the change). Bad input shows a message box and writes
// nothing.
void OffsetPolyline(char side, double distance, int n, double* X, double* Y, double* OX, double* OY);

}  // namespace norvax
