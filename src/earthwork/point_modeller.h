#pragma once

#include "earthwork/dispatch.h"
#include "norvaxlib2.h"

// The double-precision point modeller: one modelling operation applied to points that come as
// double arrays X, Y, Z[1..n] (element 0 present and never read), with the outline PX, PY,
// PZ[1..m]. It does not go through the dispatcher: it has its own keyword order and a few rules
// of its own, and computes every quantity in double. Each point is tested by itself with
// Check_Punti_Interni, so the order of the points does not matter; only Z is rewritten, never X
// or Y. The formulas are those of the single-precision operations (the shape headers), in
// double.
namespace norvax {

inline constexpr int PointKeywordRowCount = 18;

// Rows in the order they are tried. "rilievo" and "terrazzamento" match none and change nothing.
// "scavo parallelo interno" compares all 23 characters here, where the dispatcher compares 22: a
// keyword that agrees with it in 22 characters only is taken by "scavo".
inline constexpr KeywordRow PointKeywordTable[PointKeywordRowCount] = {
    {"spianamento obbliquo in scavo", 29, ModelOperation::PlaneWithSlopes, true},
    {"spianamentoorizzontaleinscavo", 29, ModelOperation::LevelWithSlopes, true},
    {"vasca in scavo", 14, ModelOperation::BasinInOnePass, true},
    {"scavo obbliquo", 14, ModelOperation::DigObliquePlane, false},
    {"scavo parallelo interno", 23, ModelOperation::DigParallel, false},
    {"spianamento orizzontale", 23, ModelOperation::LevelWithSlopes, false},
    {"scavo", 5, ModelOperation::DigPit, false},
    {"cumulo", 6, ModelOperation::RaiseMound, false},
    {"riempimento", 10, ModelOperation::RaiseMound, false},
    {"spianamento obbliquo", 20, ModelOperation::PlaneWithSlopes, false},
    {"rampa", 5, ModelOperation::PlaneWithSlopes, false},
    {"vasca in rilevato", 17, ModelOperation::BasinInOnePass, false},
    {"riporto parallelo interno", 24, ModelOperation::FillParallel, false},
    {"rivestimento", 12, ModelOperation::LayCover, false},
    {"raccordo strada", 15, ModelOperation::RoadJunctionSlopes, false},
    {"spianamento strada", 18, ModelOperation::LevelRoadBed, false},
    {"inclinato srada", 15, ModelOperation::InclineRoadBed, false},
    {"lago", 4, ModelOperation::FillLake, false},
};

// Applies the record's operation to Z[1..n]. Its writes into the caller's record and outline
// come first, and also when n is below 1: "scavo parallelo interno", "riporto parallelo interno",
// "cumulo" and "riempimento" store UnlimitedLevel into a `level` of 0.0 or NoDataHeight; the
// plane rows ("spianamento obbliquo", "rampa", their excavation form, "inclinato srada") replace
// PZ[1..m] by the plane's heights. Plane points in one line in plan change nothing at all.
void modellatoreVekOptPunti(const double* X, const double* Y, double* Z, int n, const double* PX, const double* PY,
                            double* PZ, int m, ModelParams& params);

// The point (x, y, z) alone, when z lies above NoDataThreshold (strictly); z takes the new height.
void modellatoreVekGen(double x, double y, double& z, const double* PX, const double* PY, double* PZ, int m,
                       ModelParams& params);

// The dispatcher's single-precision results for double arrays: points 1..n become a point list of
// floats, ApplyModelOperation runs on it with the outline and the record, and each point's z goes
// back into Z. No entry point reaches it.
void ModelDoubleArrays(const double* X, const double* Y, double* Z, int n, const double* PX, const double* PY,
                       double* PZ, int m, ModelParams& params);

// Does nothing, and nothing calls it: the library carries it beside the point modeller.
void EmptyPointModeller();

}  // namespace norvax
