/*
 * Turns a record's keyword into a row of KeywordTable and carries out that row's operation on a
 * list of points. SettleRow makes the row's writes first, then RunRow takes the record and Z as
 * const and changes the points. ApplyModelOperation chains both on one lookup; the other entries
 * each look the keyword up again, so a caller that splits the steps must leave the keyword
 * unchanged between them.
 */
#include "earthwork/dispatch.h"

#include "earthwork/dispatcher_rows.h"
#include "earthwork/excavation_ops.h"
#include "earthwork/plane_ops.h"
#include "earthwork/platform_ops.h"

namespace norvax {

// The first match wins, so a shortened keyword can land on a more general row: "scavo parallelo"
// fails the 22-character comparison of "scavo parallelo interno", then matches "scavo" on 5
// characters and digs a pit.
const KeywordRow* FindKeywordRow(const char* keyword) { return FirstMatchingRow(KeywordTable, keyword); }

namespace {

// Repeating this changes nothing more, since a level of 0.0 is UnlimitedLevel after the first
// call. The other rows keep 0.0, which is a real height for a mound or a road bed.
void SettleRecord(const KeywordRow& row, ModelParams& params) {
    if (row.operation == ModelOperation::DigParallel || row.operation == ModelOperation::FillParallel)
        SettleUnlimitedLevel(params);
}

// Every entry below goes through these two steps: each takes the host's outline count through
// OutlineVertexCount.
void SettleRow(const KeywordRow& row, const double* X, const double* Y, double* Z, int m, ModelParams& params) {
    m = OutlineVertexCount(m);
    SettleRecord(row, params);
    if (row.operation == ModelOperation::PlaneWithSlopes) SettlePlaneWithSlopes(X, Y, Z, m, params);
    if (row.operation == ModelOperation::InclineRoadBed) SettleRoadBedPlane(X, Y, Z, m, params);
}

void RunRow(const KeywordRow& row, Vec3f* points, int count, const double* X, const double* Y, const double* Z,
            int m, const ModelParams& params, int preceding) {
    if (count < 1) return;
    m = OutlineVertexCount(m);
    // With no default label, a compiler that warns about unhandled enumerators can point out an
    // operation added without a case.
    switch (row.operation) {
        case ModelOperation::LevelWithSlopes:
            // The flag separates rows that share an operation: "vasca in scavo" passes true here,
            // "vasca in rilevato" false.
            LevelWithSlopes(points, count, X, Y, Z, m, params, row.excavationOnly, preceding);
            break;
        case ModelOperation::PlaneWithSlopes:
            PlaneWithSlopes(points, count, X, Y, Z, m, params, row.excavationOnly, preceding);
            break;
        case ModelOperation::DigObliquePlane:
            DigObliquePlane(points, count, X, Y, Z, m, params);
            break;
        case ModelOperation::DrapeOnReliefGrid:
            DrapeOnReliefGrid(points, count, X, Y, Z, m, params);
            break;
        case ModelOperation::DigParallel:
            DigParallel(points, count, X, Y, Z, m, params, preceding);
            break;
        case ModelOperation::DigPit:
            DigPit(points, count, X, Y, Z, m, params, preceding);
            break;
        case ModelOperation::RaiseMound:
            RaiseMound(points, count, X, Y, Z, m, params, preceding);
            break;
        case ModelOperation::FillParallel:
            FillParallel(points, count, X, Y, Z, m, params, preceding);
            break;
        case ModelOperation::LayCover:
            LayCover(points, count, X, Y, Z, m, params);
            break;
        case ModelOperation::RoadJunctionSlopes:
            RoadJunctionSlopes(points, count, X, Y, Z, m, params, preceding);
            break;
        case ModelOperation::LevelRoadBed:
            LevelRoadBed(points, count, X, Y, Z, m, params);
            break;
        case ModelOperation::InclineRoadBed:
            InclineRoadBed(points, count, X, Y, Z, m, params);
            break;
        case ModelOperation::FillLake:
            FillLake(points, count, X, Y, Z, m, params, preceding);
            break;
        case ModelOperation::BasinInOnePass:  // no row of this table
            break;
    }
}

}  // namespace

void SettleModelRecord(ModelParams& params) {
    if (const KeywordRow* row = FindKeywordRow(params.keyword)) SettleRecord(*row, params);
}

void SettleModelOperation(const double* X, const double* Y, double* Z, int m, ModelParams& params) {
    if (const KeywordRow* row = FindKeywordRow(params.keyword)) SettleRow(*row, X, Y, Z, m, params);
}

void RunModelOperation(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                       const ModelParams& params, int preceding) {
    if (const KeywordRow* row = FindKeywordRow(params.keyword))
        RunRow(*row, points, count, X, Y, Z, m, params, preceding);
}

void ApplyModelOperation(Vec3f* points, int count, const double* X, const double* Y, double* Z, int m,
                         ModelParams& params) {
    // One lookup: the per-point step sees the record as the settle step left it.
    const KeywordRow* row = FindKeywordRow(params.keyword);
    if (row == nullptr) return;
    // Must come before RunRow: for "scavo parallelo interno" with level 0.0 the unsettled floor
    // would be z0 - 0 = z0 and nothing would be dug. Settled, the floor is z0 - 10000000 and the
    // walls decide.
    SettleRow(*row, X, Y, Z, m, params);
    RunRow(*row, points, count, X, Y, Z, m, params, 0);
}

}  // namespace norvax
