#include "triangulation/advancing_front.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "norvaxlib2.h"
#include "triangulation/front_edges.h"
#include "triangulation/point_filters.h"
#include "triangulation/survey_fixture.h"

namespace norvax {
namespace {

using testing::Records;
using testing::Survey;
using testing::Triangle;

// Room for the cleared range of triangolazione4b and for the records of the surveys used here.
std::vector<int32_t> OutputArray(const Survey& s) {
    return std::vector<int32_t>(25001 + 4 * 8 * static_cast<size_t>(s.Npts() + 8), -1);
}

std::vector<uint8_t> AllUsable(const Survey& s) { return std::vector<uint8_t>(s.Npts() + 1, 1); }

// The host's side of Tri4 and Tri4OPT: the front filled from the boundary, then calls while count
// exceeds first.
struct HostFront {
    std::vector<int32_t> edges;
    std::vector<uint8_t> closed;
    int32_t first = 0;
    int32_t count = 0;

    explicit HostFront(const Survey& s) {
        const size_t room = static_cast<size_t>(s.Blen()) + 16 * static_cast<size_t>(s.Npts()) + 8;
        edges.assign(2 * room + 3, 0);
        closed.assign(room + 1, 0);
        for (int32_t k = 1; k < s.Blen(); ++k) {
            edges[2 * k + 1] = s.boundary[k];
            edges[2 * k + 2] = s.boundary[k + 1];
        }
        count = s.Blen() - 1;
    }
};

int32_t RunTri4Passes(const Survey& s, const std::vector<uint8_t>& usable, std::vector<int32_t>& out) {
    HostFront front(s);
    int32_t outCount = 0;
    while (front.count > front.first)
        ::Tri4(s.Npts(), s.X.data(), s.Y.data(), s.Breaklines(), s.cnt.data(), s.Nbl(), s.stride, front.edges.data(),
               &front.first, &front.count, front.closed.data(), usable.data(), out.data(), &outCount);
    return outCount;
}

// Tri4OPT over the candidates cand[1..ncand]; by default every point in ascending order.
int32_t RunTri4OptPasses(const Survey& s, const std::vector<uint8_t>& usable, std::vector<int32_t>& out,
                         std::vector<int32_t> cand = {}, int32_t ncand = -1) {
    HostFront front(s);
    if (cand.empty()) {
        cand.push_back(0);
        for (int32_t p = 1; p <= s.Npts(); ++p) cand.push_back(p);
    }
    if (ncand < 0) ncand = static_cast<int32_t>(cand.size()) - 1;
    int32_t outCount = 0;
    while (front.count > front.first)
        ::Tri4OPT(-1, s.X.data(), s.Y.data(), s.Breaklines(), s.cnt.data(), s.Nbl(), s.stride, front.edges.data(),
                  &front.first, &front.count, front.closed.data(), usable.data(), out.data(), &outCount, cand.data(),
                  &ncand);
    return outCount;
}

// Every form, run with every point usable; the fixed-stride forms need a stride of 101.
struct FormCase {
    const char* name;
    size_t clearedOutputs;  // out[1..clearedOutputs] is cleared before the run
    std::function<int32_t(const Survey&, std::vector<int32_t>&)> run;
};

const std::vector<FormCase>& EveryForm() {
    static const std::vector<FormCase> forms{
        {"triangolazione4", 5000,
         [](const Survey& s, std::vector<int32_t>& out) {
             int32_t outCount = -1;
             ::triangolazione4(s.Npts(), s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), s.Breaklines(),
                               s.cnt.data(), s.Nbl(), out.data(), &outCount);
             return outCount;
         }},
        {"TriangulateFrontBasic", 5000,
         [](const Survey& s, std::vector<int32_t>& out) {
             int32_t outCount = -1;
             TriangulateFrontBasic(s.Npts(), s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), s.Breaklines(),
                                   s.cnt.data(), s.Nbl(), out.data(), &outCount);
             return outCount;
         }},
        {"triangolazione4b", 25000,
         [](const Survey& s, std::vector<int32_t>& out) {
             int32_t outCount = -1;
             ::triangolazione4b(s.Npts(), s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), s.Breaklines(),
                                s.cnt.data(), s.Nbl(), s.stride, out.data(), &outCount, AllUsable(s).data());
             return outCount;
         }},
        {"Tri4", 0, [](const Survey& s, std::vector<int32_t>& out) { return RunTri4Passes(s, AllUsable(s), out); }},
        {"Tri4OPT", 0,
         [](const Survey& s, std::vector<int32_t>& out) { return RunTri4OptPasses(s, AllUsable(s), out); }},
        {"RunTri4", 0,
         [](const Survey& s, std::vector<int32_t>& out) {
             int32_t outCount = -1;
             RunTri4(s.Npts(), s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), s.Breaklines(), s.cnt.data(),
                     s.Nbl(), s.stride, out.data(), &outCount, AllUsable(s).data());
             return outCount;
         }},
        {"triangolazione0", 0,
         [](const Survey& s, std::vector<int32_t>& out) {
             int32_t outCount = -1;
             ::triangolazione0(s.Npts(), s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), s.Breaklines(),
                               s.cnt.data(), s.Nbl(), s.stride, out.data(), &outCount);
             return outCount;
         }},
    };
    return forms;
}

const FormCase& Form(const std::string& name) {
    for (const FormCase& form : EveryForm())
        if (form.name == name) return form;
    throw std::invalid_argument("no form " + name);
}

// Points 1 (0, 0), 2 (0, 1), 3 (1, 1), 4 (1, 0).
Survey UnitSquare(std::vector<int32_t> boundary) {
    Survey s;
    s.Add(0.0, 0.0);
    s.Add(0.0, 1.0);
    s.Add(1.0, 1.0);
    s.Add(1.0, 0.0);
    s.boundary = std::move(boundary);
    return s;
}

TEST(AdvancingFront, UnitSquareInEveryForm) {
    // Edge (1, 2): points 3 and 4 tie and 3 wins; edge (3, 4): point 1 wins its tie with 2; every
    // other edge is closed by a reversed new edge.
    const Survey clockwise = UnitSquare({0, 1, 2, 3, 4, 1});
    const Survey counterclockwise = UnitSquare({0, 1, 4, 3, 2, 1});
    for (const FormCase& form : EveryForm()) {
        SCOPED_TRACE(form.name);
        std::vector<int32_t> out = OutputArray(clockwise);
        const int32_t outCount = form.run(clockwise, out);
        EXPECT_EQ(outCount, 8);
        EXPECT_EQ(Records(out, outCount), (std::vector<Triangle>{{2, 1, 3}, {4, 3, 1}}));
        // Counterclockwise, the front faces outwards where no point lies.
        std::vector<int32_t> none = OutputArray(counterclockwise);
        EXPECT_EQ(form.run(counterclockwise, none), 0);
        EXPECT_EQ(none[1], form.clearedOutputs > 0 ? 0 : -1);
    }
}

TEST(AdvancingFront, ClearedOutputRange) {
    // After the square's two records, out[9..clearedOutputs] is 0 and the rest untouched.
    const Survey square = UnitSquare({0, 1, 2, 3, 4, 1});
    for (const FormCase& form : EveryForm()) {
        SCOPED_TRACE(form.name);
        std::vector<int32_t> out = OutputArray(square);
        form.run(square, out);
        const size_t last = form.clearedOutputs;
        if (last == 0) {
            EXPECT_EQ(out[9], -1);
            continue;
        }
        // The records from out[1] form a list ended by a 0 tag.
        EXPECT_EQ(std::count(out.begin() + 9, out.begin() + last + 1, 0), static_cast<long>(last - 8));
        EXPECT_EQ(out[last + 1], -1);
    }
}

TEST(AdvancingFront, SideMarginRejectsThinTriangles) {
    // Boundary 1 (0, 0), 2 (10, 0), 3 (5, y), clockwise for y < 0: the only triangle has s = -10 y.
    struct ThinCase {
        const char* name;
        double y;
        bool margin03, margin1e7;  // written by the 0.3 forms, by TriangulateFrontBasic
    };
    const ThinCase cases[] = {
        {"AreaJustBelow015", -0.0299, false, true},
        {"AreaJustAbove015", -0.0301, true, true},
        {"TinyAreaOnlyForBasic", -2e-8, false, true},
        {"BelowBasicMargin", -5e-9, false, false},
        {"Collinear", 0.0, false, false},
    };
    for (const ThinCase& c : cases) {
        SCOPED_TRACE(c.name);
        Survey s;
        s.Add(0.0, 0.0);
        s.Add(10.0, 0.0);
        s.Add(5.0, c.y);
        s.boundary = {0, 1, 2, 3, 1};
        for (const FormCase& form : EveryForm()) {
            SCOPED_TRACE(form.name);
            std::vector<int32_t> out = OutputArray(s);
            const int32_t outCount = form.run(s, out);
            const bool written = form.name == std::string("TriangulateFrontBasic") ? c.margin1e7 : c.margin03;
            const std::vector<Triangle> expected = written ? std::vector<Triangle>{{2, 1, 3}} : std::vector<Triangle>{};
            EXPECT_EQ(Records(out, outCount), expected);
        }
    }
}

TEST(AdvancingFront, BreaklineSegments) {
    // The unit square with points 5 (0.5, 0.9) and 6 (0.5, 1.5), which are not usable: they only
    // carry breaklines.
    struct BreaklineCase {
        const char* name;
        std::vector<int32_t> breakline;
        std::vector<Triangle> records;
    };
    const BreaklineCase cases[] = {
        {"JoiningStartAndCandidateDoesNotBlock", {1, 3}, {{2, 1, 3}, {4, 3, 1}}},
        // (1, 3) crosses the diagonal (2, 4): on edge (1, 2) point 3 is blocked, 4 joins the
        // breakline's end; on edge (2, 3) point 1 is blocked by (3, 1).
        {"CrossingTheStartEdgeBlocks", {2, 4}, {{2, 1, 4}, {3, 2, 4}}},
        // (5, 6) crosses (2, 3) at (0.5, 1): on edge (1, 2) the new edge (2, 3) is blocked.
        {"CrossingTheEndEdgeBlocks", {5, 6}, {{2, 1, 4}, {3, 2, 4}}},
    };
    for (const BreaklineCase& c : cases) {
        SCOPED_TRACE(c.name);
        Survey s = UnitSquare({0, 1, 2, 3, 4, 1});
        s.Add(0.5, 0.9);
        s.Add(0.5, 1.5);
        s.stride = 4;
        s.AddBreakline(c.breakline);
        std::vector<uint8_t> usable{0, 1, 1, 1, 1, 0, 0};
        std::vector<int32_t> out = OutputArray(s);
        int32_t outCount = 0;
        ::triangolazione4b(s.Npts(), s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), s.Breaklines(),
                           s.cnt.data(), s.Nbl(), s.stride, out.data(), &outCount, usable.data());
        EXPECT_EQ(Records(out, outCount), c.records);
        std::vector<int32_t> passes = OutputArray(s);
        EXPECT_EQ(Records(passes, RunTri4Passes(s, usable, passes)), c.records);
    }
}

TEST(AdvancingFront, NumbersThatNameNoPointAreLeftOut) {
    // A breakline vertex and boundary numbers beyond npts: the segment is not tested and the edges
    // close without a search.
    Survey s = UnitSquare({0, 1, 2, 3, 4, 1});
    s.AddBreakline({2, 99, 4});
    std::vector<int32_t> out = OutputArray(s);
    EXPECT_EQ(Records(out, Form("triangolazione4").run(s, out)), (std::vector<Triangle>{{2, 1, 3}, {4, 3, 1}}));
    s.boundary = {0, 1, 2, 3, 1000, 4, 1};
    std::vector<int32_t> partial = OutputArray(s);
    EXPECT_EQ(Records(partial, Form("triangolazione4").run(s, partial)), (std::vector<Triangle>{{2, 1, 3}, {1, 4, 3}}));
}

TEST(AdvancingFront, CountBelowZeroIsNoPoints) {
    // No boundary number names a point: every edge closes without a search and no record is
    // written. The count once sized the run's tables by point number, and the host aborted.
    const Survey s = UnitSquare({0, 1, 2, 3, 4, 1});
    const std::vector<uint8_t> usable = AllUsable(s);
    struct CountForm {
        const char* name;
        size_t clearedOutputs;
        std::function<void(int32_t, int32_t*, int32_t*)> run;  // (npts, out, outCount)
    };
    const CountForm forms[] = {
        {"triangolazione4", 5000,
         [&](int32_t npts, int32_t* out, int32_t* outCount) {
             ::triangolazione4(npts, s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), nullptr, s.cnt.data(), 0,
                               out, outCount);
         }},
        {"TriangulateFrontBasic", 5000,
         [&](int32_t npts, int32_t* out, int32_t* outCount) {
             TriangulateFrontBasic(npts, s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), nullptr, s.cnt.data(),
                                   0, out, outCount);
         }},
        {"triangolazione4b", 25000,
         [&](int32_t npts, int32_t* out, int32_t* outCount) {
             ::triangolazione4b(npts, s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), nullptr, s.cnt.data(), 0,
                                s.stride, out, outCount, usable.data());
         }},
        {"RunTri4", 0,
         [&](int32_t npts, int32_t* out, int32_t* outCount) {
             RunTri4(npts, s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), nullptr, s.cnt.data(), 0, s.stride,
                     out, outCount, usable.data());
         }},
        {"triangolazione0", 0,
         [&](int32_t npts, int32_t* out, int32_t* outCount) {
             ::triangolazione0(npts, s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), nullptr, s.cnt.data(), 0,
                               s.stride, out, outCount);
         }},
    };
    for (const int32_t npts : {-1, -2, INT32_MIN}) {
        SCOPED_TRACE(npts);
        for (const CountForm& form : forms) {
            SCOPED_TRACE(form.name);
            std::vector<int32_t> out = OutputArray(s);
            int32_t outCount = -1;
            form.run(npts, out.data(), &outCount);
            EXPECT_EQ(outCount, 0);
            EXPECT_EQ(std::count(out.begin() + 1, out.begin() + form.clearedOutputs + 1, 0),
                      static_cast<long>(form.clearedOutputs));
            EXPECT_EQ(out[form.clearedOutputs + 1], -1);
        }
        HostFront front(s);
        std::vector<int32_t> out = OutputArray(s);
        int32_t outCount = 0;
        ::Tri4(npts, s.X.data(), s.Y.data(), nullptr, s.cnt.data(), 0, s.stride, front.edges.data(), &front.first,
               &front.count, front.closed.data(), usable.data(), out.data(), &outCount);
        EXPECT_EQ(front.first, 4);
        EXPECT_EQ(front.count, 4);
        EXPECT_EQ(outCount, 0);
        EXPECT_EQ(std::count(front.closed.begin() + 1, front.closed.begin() + 5, 1), 4);
    }
}

TEST(AdvancingFront, Tri4WithNothingToProcess) {
    const Survey s = UnitSquare({0, 1, 2, 3, 4, 1});
    const std::vector<uint8_t> usable = AllUsable(s);
    HostFront front(s);
    std::vector<int32_t> out = OutputArray(s);
    ASSERT_EQ(front.count, 4);
    for (const int32_t first : {4, 7}) {
        SCOPED_TRACE(first);
        front.first = first;
        int32_t outCount = 12;
        ::Tri4(s.Npts(), s.X.data(), s.Y.data(), nullptr, s.cnt.data(), 0, s.stride, front.edges.data(), &front.first,
               &front.count, front.closed.data(), usable.data(), out.data(), &outCount);
        // A first at or past count only becomes count.
        EXPECT_EQ(front.first, 4);
        EXPECT_EQ(front.count, 4);
        EXPECT_EQ(outCount, 12);
        EXPECT_EQ(out[13], -1);
    }
}

TEST(AdvancingFront, Tri4OptExaminesItsCandidateListInOrder) {
    struct CandidateCase {
        const char* name;
        std::vector<int32_t> cand;  // from cand[1]
        int32_t ncand;
        int32_t unusable;  // a point whose usable flag is 0, or 0 for none
        std::vector<Triangle> records;
    };
    const CandidateCase cases[] = {
        // On edge (1, 2) points 4 and 3 tie, and on edge (2, 3) points 4 and 1: the first listed wins.
        {"ListOrderBreaksTies", {0, 4, 3, 2, 1}, 4, 0, {{2, 1, 4}, {3, 2, 4}}},
        // Only 2 and 1 are read: edge (1, 2) has no candidate and closes without a triangle.
        {"OnlyTheFirstNcandAreCandidates", {0, 2, 1, 3, 4}, 2, 0, {{3, 2, 1}, {4, 3, 1}}},
        {"UnusableListedPointIsSkipped", {0, 4, 3, 2, 1}, 4, 4, {{2, 1, 3}, {4, 3, 1}}},
    };
    const Survey s = UnitSquare({0, 1, 2, 3, 4, 1});
    for (const CandidateCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> usable = AllUsable(s);
        if (c.unusable != 0) usable[c.unusable] = 0;
        std::vector<int32_t> out = OutputArray(s);
        EXPECT_EQ(Records(out, RunTri4OptPasses(s, usable, out, c.cand, c.ncand)), c.records);
    }
}

TEST(AdvancingFront, OwnFrontGrowsPastItsFirstRoom) {
    OwnFront own;
    FrontEdges front = FrontEdges::Own(own, 1);
    constexpr int32_t Edges = 100000;
    for (int32_t k = 1; k <= Edges; ++k) front.Put(k, k, Edges - k);
    front.Close(Edges);
    for (int32_t k : {1, 29999, 30000, 30001, Edges}) {
        EXPECT_EQ(front.Start(k), k);
        EXPECT_EQ(front.End(k), Edges - k);
        EXPECT_EQ(front.IsClosed(k), k == Edges);
    }
}

// Properties over random surveys: every record counterclockwise with an area above 0.15, its
// centroid inside the boundary, its two new edges free of breakline crossings; and the forms that
// differ only in speed, or in who holds the front, give the same records.
bool Crossing(const Survey& s, int32_t a, int32_t b, int32_t c, int32_t d) {
    if (a == c || a == d || b == c || b == d) return false;  // a shared end is allowed
    const double o1 = testing::TwiceArea(s, a, b, c), o2 = testing::TwiceArea(s, a, b, d);
    const double o3 = testing::TwiceArea(s, c, d, a), o4 = testing::TwiceArea(s, c, d, b);
    return o1 * o2 <= 0.0 && o3 * o4 <= 0.0;
}

void ExpectSoundTriangles(const Survey& s, const std::vector<Triangle>& triangles) {
    for (const auto& [a, b, c] : triangles) {
        SCOPED_TRACE(::testing::Message() << "triangle " << a << " " << b << " " << c);
        EXPECT_GT(testing::TwiceArea(s, a, b, c), 0.3);
        const double cx = (s.X[a] + s.X[b] + s.X[c]) / 3.0;
        const double cy = (s.Y[a] + s.Y[b] + s.Y[c]) / 3.0;
        // The region lies to the right of every edge of the clockwise boundary.
        for (int32_t k = 1; k < s.Blen(); ++k) {
            const int32_t p = s.boundary[k], q = s.boundary[k + 1];
            EXPECT_LT((s.X[q] - s.X[p]) * (cy - s.Y[p]) - (s.Y[q] - s.Y[p]) * (cx - s.X[p]), 0.0);
        }
        // The new edges are (start, point) and (point, end): (b, c) and (c, a).
        for (int32_t j = 1; j <= s.Nbl(); ++j)
            for (int32_t k = 1; k < s.cnt[j]; ++k) {
                const int32_t u = s.breaklines[j * s.stride + k], v = s.breaklines[j * s.stride + k + 1];
                EXPECT_FALSE(Crossing(s, b, c, u, v) || Crossing(s, c, a, u, v)) << "breakline " << u << " " << v;
            }
    }
}

struct RandomCase {
    unsigned seed;
    int inner;
    testing::Breaklines breaklines;
};

const RandomCase RandomCases[] = {
    {1, 150, testing::Breaklines::None},      {7, 300, testing::Breaklines::None},
    {42, 300, testing::Breaklines::Winding},  {3, 300, testing::Breaklines::Winding},
    {2024, 200, testing::Breaklines::Random}, {31337, 400, testing::Breaklines::Random},
};

TEST(AdvancingFront, RandomSurveyProperties) {
    for (const RandomCase& c : RandomCases) {
        SCOPED_TRACE(::testing::Message() << "seed " << c.seed << " breaklines " << static_cast<int>(c.breaklines));
        const Survey s = testing::RandomSurvey(c.seed, 40, c.inner, c.breaklines);
        // The host's pipeline: flags from the filter, then the one-call form and the passes of Tri4.
        std::vector<uint8_t> usable = AllUsable(s);
        std::vector<int32_t> list(s.Npts() + 1, 0);
        int32_t n = 0;
        ::TestTriangolazione3(s.Npts(), s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), usable.data(), 0.05,
                              list.data(), &n);
        std::vector<int32_t> out = OutputArray(s);
        int32_t outCount = 0;
        ::triangolazione4b(s.Npts(), s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), s.Breaklines(),
                           s.cnt.data(), s.Nbl(), s.stride, out.data(), &outCount, usable.data());
        const std::vector<Triangle> triangles = Records(out, outCount);
        ASSERT_GT(triangles.size(), static_cast<size_t>(c.inner));
        ExpectSoundTriangles(s, triangles);

        std::vector<int32_t> passes = OutputArray(s);
        EXPECT_EQ(Records(passes, RunTri4Passes(s, usable, passes)), triangles);
        // With every point usable the quick rejections change nothing.
        const std::vector<uint8_t> all = AllUsable(s);
        std::vector<int32_t> plain = OutputArray(s), signedQuick = OutputArray(s), absoluteQuick = OutputArray(s);
        const std::vector<Triangle> reference = Records(plain, RunTri4Passes(s, all, plain));
        EXPECT_EQ(Records(signedQuick, Form("triangolazione4").run(s, signedQuick)), reference);
        EXPECT_EQ(Records(absoluteQuick, RunTri4OptPasses(s, all, absoluteQuick)), reference);
        ExpectSoundTriangles(s, reference);
        // triangolazione0 is TestTriangolazione1 with 0.05 and then the passes.
        std::vector<uint8_t> filtered = AllUsable(s);
        TestTriangolazione1(s.Npts(), s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), filtered.data(), 0.05);
        std::vector<int32_t> zero = OutputArray(s), viaFlags = OutputArray(s);
        EXPECT_EQ(Records(zero, Form("triangolazione0").run(s, zero)),
                  Records(viaFlags, RunTri4Passes(s, filtered, viaFlags)));
    }
}

TEST(AdvancingFront, FrontWhosePartsMeetInDifferentPassesEnds) {
    // Here two parts of the front meet in different passes. Testing only the edges of the current
    // pass, the front laid triangles over earlier ones and went round until the stop at 2 npts
    // triangles; now a triangle never overlaps one already written and the run ends by itself. The
    // passes of Tri4 end too, with the same records.
    const Survey s = testing::RandomSurvey(4, 40, 300, testing::Breaklines::Winding);
    const int32_t limit = 8 * s.Npts();
    const std::vector<uint8_t> usable = AllUsable(s);
    std::vector<int32_t> out = OutputArray(s);
    int32_t outCount = 0;
    ::triangolazione4b(s.Npts(), s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), s.Breaklines(), s.cnt.data(),
                       s.Nbl(), s.stride, out.data(), &outCount, usable.data());
    ASSERT_LT(outCount, limit);
    EXPECT_EQ(out[outCount + 1], 0);
    ExpectSoundTriangles(s, Records(out, outCount));

    HostFront front(s);
    front.edges.resize(front.edges.size() * 4, 0);
    front.closed.resize(front.closed.size() * 4, 0);
    std::vector<int32_t> passes(out.size() + 4 * static_cast<size_t>(front.closed.size()), 0);
    int32_t passCount = 0;
    int calls = 0;
    while (front.count > front.first && passCount < limit) {
        ::Tri4(s.Npts(), s.X.data(), s.Y.data(), s.Breaklines(), s.cnt.data(), s.Nbl(), s.stride, front.edges.data(),
               &front.first, &front.count, front.closed.data(), usable.data(), passes.data(), &passCount);
        ++calls;
    }
    ASSERT_LE(front.count, front.first) << "the passes still run after " << calls << " calls";
    EXPECT_EQ(Records(passes, passCount), Records(out, outCount));
}

}  // namespace
}  // namespace norvax
