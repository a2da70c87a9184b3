/*
 * Requires the library's triangulation calls to write the same integers, in the same order, as a
 * plain scan over the same generated survey. Each recipe is built into a survey, and flags and
 * candidate lists are drawn from generators seeded by the recipe, so a failing case repeats. Calls
 * that run the whole front are compared once at their end, while the pass-by-pass calls are
 * compared after each pass, with the front's state held by the test between calls. Point, flag,
 * candidate and output arrays count from 1, and slot 0 is filler.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "triangulation/advancing_front.h"
#include "triangulation/plain_front.h"
#include "triangulation/point_filters.h"
#include "triangulation/survey_fixture.h"
#include "triangulation/written_triangles.h"

// The indexed step against the plain scan of plain_front.h, on generated surveys, in every form.
namespace norvax {
namespace {

using testing::Breaklines;
using testing::PlainCandidates;
using testing::PlainFront;
using testing::PlainRules;
using testing::PlainRun;
using testing::PlainScan;
using testing::Quick;
using testing::Survey;
using testing::SurveyTwists;

// The seed also feeds the flag and candidate generators, so changing it changes more than the
// point positions. The twists left out of a row's braces take their default values.
struct Recipe {
    const char* name;
    unsigned seed;
    int corners;
    int inner;
    Breaklines breaklines;
    SurveyTwists twists;
};

// Each recipe runs through every call form and both host passes, so a row added here is picked up
// by all three tests.
const Recipe Recipes[] = {
    {"Plain", 11, 40, 150, Breaklines::None, {}},
    {"WindingBreaklines", 4, 40, 160, Breaklines::Winding, {}},
    {"RandomBreaklines", 2024, 24, 140, Breaklines::Random, {}},
    {"Duplicates", 5, 40, 120, Breaklines::Winding, {.duplicates = 30}},
    {"CollinearShots", 6, 30, 100, Breaklines::None, {.collinear = 25}},
    {"ShotsOnABreakline", 7, 40, 110, Breaklines::Winding, {.shotsOnBreakline = true}},
    {"LatticeTies", 8, 0, 0, Breaklines::None, {.lattice = true}},
    {"LatticeTiesAndDuplicates", 9, 0, 0, Breaklines::None, {.duplicates = 20, .lattice = true}},
    {"NotFinite", 10, 40, 100, Breaklines::Random, {.nonFinite = 6}},
    {"FarOrigin", 12, 40, 120, Breaklines::Winding, {.originX = 512345.678, .originY = 5012345.678}},
    {"FewCorners", 13, 5, 90, Breaklines::Random, {.duplicates = 10, .collinear = 10}},
    // Without the overlap test the front runs away on this one.
    {"RunsAwayWithoutTheOverlapTest", 4, 40, 300, Breaklines::Winding, {}},
};

Survey Make(const Recipe& r) {
    Survey s = testing::TwistedSurvey(r.seed, r.corners, r.inner, r.breaklines, r.twists);
    if (r.twists.nonFinite > 0) s.AddBreakline({1 + s.Npts() / 2, s.Npts()});  // to a point that is not finite
    return s;
}

// One flag per point number plus the unused slot 0. The same survey and seed give the same flags.
std::vector<uint8_t> SomeUsable(const Survey& s, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> usable(static_cast<size_t>(s.Npts()) + 1, 1);
    // Boundary vertices stay usable; one shot in ten, and an odd flag value, elsewhere.
    for (int32_t p = s.Blen(); p <= s.Npts(); ++p) {
        // Of the 20 draws, 0 and 1 switch a point off, 2 stores the flag value 2, and the other 17
        // store 1. The value 2 tells a test for nonzero apart from a test for exactly 1.
        const unsigned r = random() % 20;
        usable[static_cast<size_t>(p)] = r < 2 ? 0 : (r == 2 ? 2 : 1);
    }
    return usable;
}

// A candidate list: the points in a shuffled order, some twice, some left out, some numbers that
// name no point.
std::vector<int32_t> SomeCandidates(const Survey& s, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<int32_t> cand{0};
    for (int32_t p = 1; p <= s.Npts(); ++p)
        if (random() % 8 != 0) cand.push_back(p);
    // These draws may repeat a number already listed or bring back one that was dropped above.
    // With 150 points, 15 are added.
    for (int k = 0; k < s.Npts() / 10; ++k) cand.push_back(1 + static_cast<int32_t>(random() % s.Npts()));
    cand.push_back(0);
    cand.push_back(-3);
    // Starts after slot 0, so the filler stays in front and the list proper is entries 1 to size -
    // 1.
    std::shuffle(cand.begin() + 1, cand.end(), random);
    return cand;
}

// Drops slot 0 and whatever lies past the written integers, so that buffers of different sizes or
// fill values can be compared. A count of 8 returns slots 1 to 8, which is two records.
std::vector<int32_t> Ints(const std::vector<int32_t>& out, int32_t outCount) {
    return std::vector<int32_t>(out.begin() + 1, out.begin() + 1 + outCount);
}

// No two records overlap (their insides do not meet); a sweep over the boxes' west sides.
bool NoOverlap(const Survey& s, const std::vector<int32_t>& ints) {
    const SurveyPoints points{s.X.data(), s.Y.data(), s.Npts()};
    std::vector<PlaneTriangle> t;
    // A record is four integers with its corners in the last three; the first is not needed here.
    // Adding 3 to k, rather than subtracting it from the size, keeps the unsigned comparison right
    // for an empty list.
    for (size_t k = 0; k + 3 < ints.size(); k += 4) {
        PlaneTriangle p;
        if (MakePlaneTriangle(points, ints[k + 1], ints[k + 2], ints[k + 3], p)) t.push_back(p);
    }
    // The inner loop below may stop early only because of this order: once one box starts too far
    // east, so do all after it. A box spanning 0 to 4 is tested against one starting at 3 but not
    // one starting at 4, since boxes sharing just a side cannot have insides that meet.
    std::sort(t.begin(), t.end(), [](const PlaneTriangle& a, const PlaneTriangle& b) { return a.box.minX < b.box.minX; });
    for (size_t i = 0; i < t.size(); ++i)
        for (size_t j = i + 1; j < t.size() && t[j].box.minX < t[i].box.maxX; ++j)
            if (InsidesMeet(t[i], t[j])) return false;
    return true;
}

// The function pointer gives calls with different parameter lists one signature. When flags is
// false the pointer passed is null and the lambda ignores it, and the plain scan is likewise given
// no flags.
struct OneCallForm {
    const char* name;
    PlainRules rules;
    bool flags;
    void (*run)(const Survey&, const uint8_t*, std::vector<int32_t>&, int32_t&);
};

// The rules in a row must be those its library call works by, or the plain scan would choose other
// points and the comparison would fail.
const OneCallForm OneCallForms[] = {
    {"triangolazione4", {0.3, Quick::Signed}, false,
     [](const Survey& s, const uint8_t*, std::vector<int32_t>& out, int32_t& outCount) {
         triangolazione4(s.Npts(), s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), s.Breaklines(), s.cnt.data(),
                         s.Nbl(), out.data(), &outCount);
     }},
    {"TriangulateFrontBasic", {1e-7, Quick::None}, false,
     [](const Survey& s, const uint8_t*, std::vector<int32_t>& out, int32_t& outCount) {
         TriangulateFrontBasic(s.Npts(), s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), s.Breaklines(),
                               s.cnt.data(), s.Nbl(), out.data(), &outCount);
     }},
    {"triangolazione4b", {0.3, Quick::None}, true,
     [](const Survey& s, const uint8_t* usable, std::vector<int32_t>& out, int32_t& outCount) {
         triangolazione4b(s.Npts(), s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), s.Breaklines(),
                          s.cnt.data(), s.Nbl(), s.stride, out.data(), &outCount, usable);
     }},
};

TEST(FrontOracle, OneCallFormsMatchThePlainScan) {
    // These count pairs of recipe and form, 12 by 3 or 36 in all, and keep the either-or check
    // below from being met by one outcome alone.
    int unchanged = 0, overlapping = 0;
    for (const Recipe& r : Recipes) {
        const Survey s = Make(r);
        const std::vector<uint8_t> usable = SomeUsable(s, r.seed);
        for (const OneCallForm& form : OneCallForms) {
            SCOPED_TRACE(std::string(r.name) + " " + form.name);
            const PlainCandidates candidates{s.Npts(), form.flags ? usable.data() : nullptr};
            PlainRules rules = form.rules;
            // The limit is in triangles. Triangles that do not overlap have angles summing to half
            // a turn each, with at most a full turn around each point, so n points carry no more
            // than 2n of them and a sound run ends within the limit.
            const PlainRun mended = testing::PlainWholeFront(s, rules, candidates, 2 * static_cast<int64_t>(s.Npts()));
            std::vector<int32_t> out(25001 + 8 * static_cast<size_t>(s.Npts()) + 8, -1);
            int32_t outCount = -1;
            form.run(s, form.flags ? usable.data() : nullptr, out, outCount);
            ASSERT_EQ(Ints(out, outCount), Ints(mended.out, mended.outCount));
            EXPECT_TRUE(mended.ended);
            EXPECT_TRUE(NoOverlap(s, Ints(out, outCount)));
            // Without the overlap test the front makes the same choices until it first lays a
            // triangle over another: so it either ends with the same records, or has overlapped by
            // the time it writes one triangle more.
            rules.mended = false;
            // If the first run wrote 1200 integers, or 300 triangles, this one stops at 301, which
            // also bounds a front that would never end by itself.
            const PlainRun plain = testing::PlainWholeFront(s, rules, candidates, mended.outCount / 4 + 1);
            const bool same = plain.ended && Ints(plain.out, plain.outCount) == Ints(mended.out, mended.outCount);
            const bool overlaps = !NoOverlap(s, Ints(plain.out, plain.outCount));
            EXPECT_TRUE(same || overlaps);
            unchanged += same ? 1 : 0;
            overlapping += overlaps ? 1 : 0;
        }
    }
    // Both kinds of survey are among the recipes.
    EXPECT_GE(unchanged, 3);
    EXPECT_GE(overlapping, 3);
}

// The host's side of Tri4 and Tri4OPT, and the plain pass on a copy of the same front.
TEST(FrontOracle, HostPassesMatchThePlainScan) {
    for (const Recipe& r : Recipes) {
        const Survey s = Make(r);
        const std::vector<uint8_t> usable = SomeUsable(s, r.seed + 1);
        const std::vector<int32_t> cand = SomeCandidates(s, r.seed + 2);
        for (const bool listed : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (listed ? " Tri4OPT" : " Tri4"));
            const size_t room = static_cast<size_t>(s.Blen()) + 8 * static_cast<size_t>(s.Npts()) + 8;
            PlainFront front;
            front.edges.assign(2 * room + 3, 0);
            front.closed.assign(room + 1, 0);
            for (int32_t k = 1; k < s.Blen(); ++k)
                front.Put(k, s.boundary[static_cast<size_t>(k)], s.boundary[static_cast<size_t>(k) + 1]);
            // The boundary repeats its first point at the end, so it has one edge fewer than
            // entries: 1, 2, 3, 1 gives the edges 1-2, 2-3 and 3-1.
            front.count = s.Blen() - 1;
            // Copied once the front is filled and before any pass, so both sides start equal and
            // then advance on their own state.
            PlainFront plain = front;
            std::vector<int32_t> out(4 * room + 8, 0), plainOut(4 * room + 8, 0);
            int32_t outCount = 0, plainCount = 0;
            const int32_t ncand = static_cast<int32_t>(cand.size()) - 1;
            const PlainCandidates candidates{s.Npts(), usable.data(), listed ? cand.data() : nullptr, ncand};
            // Tri4OPT gets 0 as its first argument where Tri4 gets the number of points, so the
            // listed scan is given INT32_MAX in place of that number.
            const PlainScan scan(s, listed ? INT32_MAX : s.Npts(), {0.3, listed ? Quick::Absolute : Quick::None});
            int calls = 0;
            // Edges remain while count is above first. The cap on calls turns a front that never
            // empties into a failure after the loop instead of a hang.
            while (front.count > front.first && calls < 4 * s.Npts()) {
                if (listed)
                    Tri4OPT(0, s.X.data(), s.Y.data(), s.Breaklines(), s.cnt.data(), s.Nbl(), s.stride,
                            front.edges.data(), &front.first, &front.count, front.closed.data(), usable.data(),
                            out.data(), &outCount, cand.data(), &ncand);
                else
                    Tri4(s.Npts(), s.X.data(), s.Y.data(), s.Breaklines(), s.cnt.data(), s.Nbl(), s.stride,
                         front.edges.data(), &front.first, &front.count, front.closed.data(), usable.data(),
                         out.data(), &outCount);
                scan.Pass(candidates, plain, plainOut, plainCount);
                ++calls;
                // Whole arrays are compared, not just the used part, so a stray write past the
                // counts shows up too. Stopping at the first difference names the call where the
                // two sides parted.
                ASSERT_EQ(front.first, plain.first) << "call " << calls;
                ASSERT_EQ(front.count, plain.count) << "call " << calls;
                ASSERT_EQ(outCount, plainCount) << "call " << calls;
                ASSERT_EQ(front.edges, plain.edges) << "call " << calls;
                ASSERT_EQ(front.closed, plain.closed) << "call " << calls;
                ASSERT_EQ(out, plainOut) << "call " << calls;
            }
            EXPECT_LE(front.count, front.first) << "the passes did not end";
        }
    }
}

TEST(FrontOracle, Triangolazione0IsTheFilterThenThePasses) {
    for (const Recipe& r : Recipes) {
        SCOPED_TRACE(r.name);
        const Survey s = Make(r);
        // triangolazione0 takes no flags, so the test makes them with a separate filter call and
        // hands them to the plain scan.
        std::vector<uint8_t> flags(static_cast<size_t>(s.Npts()) + 1, 1);
        TestTriangolazione1(s.Npts(), s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), flags.data(), 0.05);
        const PlainRun plain = testing::PlainWholeFront(s, {0.3, Quick::None}, {s.Npts(), flags.data()},
                                                        2 * static_cast<int64_t>(s.Npts()));
        // Eight integers per point hold two records per point, the same limit as the plain run
        // above.
        std::vector<int32_t> out(8 * static_cast<size_t>(s.Npts()) + 8, -1);
        int32_t outCount = -1;
        triangolazione0(s.Npts(), s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), s.Breaklines(), s.cnt.data(),
                        s.Nbl(), s.stride, out.data(), &outCount);
        EXPECT_EQ(Ints(out, outCount), Ints(plain.out, plain.outCount));
    }
}

}  // namespace
}  // namespace norvax
