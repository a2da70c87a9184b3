#pragma once

#include <cstddef>

#include "earthwork/model_params.h"
#include "norvaxlib2.h"

// The keyword dispatcher of the single-precision modeller. An operation has two steps:
//  - the settle step makes every write the operation makes into the record and the outline (an
//    unlimited depth or thickness into `level`, the design plane's heights into Z[1..m]);
//  - the per-point step only reads the record and the outline and writes the z of its points.
// A driver that shares one record and outline among threads settles once on its own thread, then
// lets each thread run the per-point step on its own run of the point list.
//
// Points are Vec3f records 1..count (record 0 present and never read); the outline is X, Y,
// Z[1..m] (element 0 never read), closed outlines repeating vertex 1 as vertex m.
namespace norvax {

// The operations of the modeller's two keyword tables: this dispatcher's and the double-precision
// point modeller's (point_modeller.h), which has no "rilievo" row and builds its basins in one pass.
enum class ModelOperation {
    LevelWithSlopes,
    PlaneWithSlopes,
    BasinInOnePass,  // the point modeller's basin, platform and pit at once
    DigObliquePlane,
    DrapeOnReliefGrid,
    DigParallel,
    DigPit,
    RaiseMound,
    FillParallel,
    LayCover,
    RoadJunctionSlopes,
    LevelRoadBed,
    InclineRoadBed,
    FillLake,
};

// One row of a keyword table: a keyword matches when its first `compared` characters equal the
// literal's (case-sensitive). Some rows compare one character fewer than their literal holds;
// stored designs rely on those lengths.
struct KeywordRow {
    const char* literal;
    int compared;
    ModelOperation operation;
    bool excavationOnly;  // the result never rises above the terrain
};

// The first row of `table` that the keyword field (30 bytes, terminated or not) matches; nullptr
// when none. No row compares more than 29 characters.
template <std::size_t RowCount>
const KeywordRow* FirstMatchingRow(const KeywordRow (&table)[RowCount], const char* keyword) {
    for (const KeywordRow& row : table)
        if (KeywordDiffers(keyword, row.literal, row.compared) == 0) return &row;
    return nullptr;
}

inline constexpr int KeywordRowCount = 19;

// Rows in the order they are tried: longer keywords that begin like a shorter one come first.
inline constexpr KeywordRow KeywordTable[KeywordRowCount] = {
    {"vasca in scavo", 14, ModelOperation::LevelWithSlopes, true},
    {"spianamento obbliquo in scavo", 29, ModelOperation::PlaneWithSlopes, true},
    {"spianamentoorizzontaleinscavo", 29, ModelOperation::LevelWithSlopes, true},
    {"scavo obbliquo", 14, ModelOperation::DigObliquePlane, false},
    {"rilievo", 7, ModelOperation::DrapeOnReliefGrid, false},
    {"scavo parallelo interno", 22, ModelOperation::DigParallel, false},
    {"spianamento orizzontale", 23, ModelOperation::LevelWithSlopes, false},
    {"scavo", 5, ModelOperation::DigPit, false},
    {"cumulo", 6, ModelOperation::RaiseMound, false},
    {"riempimento", 10, ModelOperation::RaiseMound, false},
    {"spianamento obbliquo", 20, ModelOperation::PlaneWithSlopes, false},
    {"rampa", 5, ModelOperation::PlaneWithSlopes, false},
    {"vasca in rilevato", 17, ModelOperation::LevelWithSlopes, false},
    {"riporto parallelo interno", 24, ModelOperation::FillParallel, false},
    {"rivestimento", 12, ModelOperation::LayCover, false},
    {"raccordo strada", 15, ModelOperation::RoadJunctionSlopes, false},
    {"spianamento strada", 18, ModelOperation::LevelRoadBed, false},
    // The spelling "srada" is the keyword hosts send; "strada" here matches nothing.
    {"inclinato srada", 15, ModelOperation::InclineRoadBed, false},
    {"lago", 4, ModelOperation::FillLake, false},
};

// The first row that the keyword field (30 bytes, terminated or not) matches; nullptr when none.
const KeywordRow* FindKeywordRow(const char* keyword);

// The outline count the operations work with: a host's count below 0 is an outline without
// vertices, as 0 is, and never reaches them, whose m - 1 would overflow at INT_MIN.
inline int OutlineVertexCount(int m) { return m < 0 ? 0 : m; }

// Settle step, then per-point step of the keyword's row; an unknown keyword changes nothing.
void ApplyModelOperation(Vec3f* points, int count, const double* X, const double* Y, double* Z, int m,
                         ModelParams& params);

// The row's writes into the record and the outline; no point is touched. Made also when there are
// no points.
void SettleModelOperation(const double* X, const double* Y, double* Z, int m, ModelParams& params);

// Only the record writes of the settle step (the unlimited `level` of the parallel operations),
// for a thread that has a record of its own but shares its outline.
void SettleModelRecord(ModelParams& params);

// The row's per-point step on points 1..count; expects the settle step of the same row to have
// been made on the same record and outline. A worker's block of a list passes the number of
// records before it, points[1 - preceding .. 0], which other workers model: the operations that
// walk rows read their x and y, so the block gets the heights of one walk over the whole list.
void RunModelOperation(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                       const ModelParams& params, int preceding = 0);

}  // namespace norvax
