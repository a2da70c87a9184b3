#include "triangulation/point_filters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "norvaxlib2.h"
#include "triangulation/exchange_sort.h"
#include "triangulation/plain_filters.h"

namespace norvax {
namespace {

// Points 1..4 are the corners of a 10 x 10 square, boundary 1, 2, 3, 4, 1 (clockwise); survey points
// follow from 5. Arrays are 1-based.
struct FilterFixture {
    std::vector<double> X{0.0, 0.0, 0.0, 10.0, 10.0};
    std::vector<double> Y{0.0, 0.0, 10.0, 10.0, 0.0};
    std::vector<int32_t> boundary{0, 1, 2, 3, 4, 1};
    std::vector<uint8_t> flags{0, 1, 1, 1, 1};

    int32_t Add(double x, double y, uint8_t flag = 1) {
        X.push_back(x);
        Y.push_back(y);
        flags.push_back(flag);
        return Npts();
    }
    int32_t Npts() const { return static_cast<int32_t>(X.size()) - 1; }
    int32_t Blen() const { return static_cast<int32_t>(boundary.size()) - 1; }
    void Filter1(double tol) { TestTriangolazione1(Npts(), X.data(), Y.data(), boundary.data(), Blen(), flags.data(), tol); }
};

struct ToleranceCase {
    const char* name;
    double tol;
    double dx, dy;    // the second point's offset from the first at (5, 5)
    uint8_t second;   // its flag afterwards
};

const ToleranceCase ToleranceCases[] = {
    {"ZeroStandsForOneHundredth", 0.0, 0.005, 0.005, 0},
    {"ZeroKeepsTwoHundredthsApart", 0.0, 0.02, 0.0, 1},
    {"NegativeClearsNothing", -1.0, 0.0, 0.0, 1},
    {"ExactlyTolApartInXAndYIsCleared", 0.25, 0.25, -0.25, 0},
    {"TolApartInXFartherInYStays", 0.25, 0.25, 0.5, 1},
};

TEST(PointFilters, NearDuplicateTolerance) {
    for (const ToleranceCase& c : ToleranceCases) {
        SCOPED_TRACE(c.name);
        FilterFixture f;
        const int32_t first = f.Add(5.0, 5.0);
        const int32_t second = f.Add(5.0 + c.dx, 5.0 + c.dy);
        f.Filter1(c.tol);
        EXPECT_EQ(f.flags[first], 1);
        EXPECT_EQ(f.flags[second], c.second);
    }
}

TEST(PointFilters, OnlyAUsablePointClearsLaterOnes) {
    FilterFixture f;
    // A chain of points each 0.3 from the next: the first survives, the second is cleared, and the
    // third, 0.6 from the first, survives because a cleared point clears nobody.
    const int32_t chain1 = f.Add(5.0, 5.0);
    const int32_t chain2 = f.Add(5.3, 5.0);
    const int32_t chain3 = f.Add(5.6, 5.0);
    // A point outside the polygon clears nobody, and an earlier point is never cleared.
    const int32_t later = f.Add(2.0, 2.0);
    const int32_t outside = f.Add(12.0, 5.0);
    const int32_t nearOutside = f.Add(9.9, 5.0);
    const int32_t earlierNeighbour = f.Add(1.9, 2.0);
    f.Filter1(0.4);
    EXPECT_EQ(f.flags[chain1], 1);
    EXPECT_EQ(f.flags[chain2], 0);
    EXPECT_EQ(f.flags[chain3], 1);
    EXPECT_EQ(f.flags[outside], 0);
    EXPECT_EQ(f.flags[nearOutside], 1);
    EXPECT_EQ(f.flags[later], 1);
    EXPECT_EQ(f.flags[earlierNeighbour], 0);
}

// Survey point 1 comes before the corners 2..5 (boundary 2, 3, 4, 5, 2), so it can clear one.
struct LateBoundaryFixture : FilterFixture {
    LateBoundaryFixture() {
        X = {0.0, 9.95, 0.0, 0.0, 10.0, 10.0};
        Y = {0.0, 9.95, 0.0, 10.0, 10.0, 0.0};
        flags = {0, 1, 1, 1, 1, 1};
        boundary = {0, 2, 3, 4, 5, 2};
    }
};

TEST(PointFilters, BoundaryVerticesEndUsableAndListed) {
    LateBoundaryFixture f;
    // Corner 2 at (0, 0) is outside by the crossing count; corner 4 is a near-duplicate of point 1.
    f.Add(5.0, 5.0);
    f.Add(5.05, 5.0);  // cleared by point 6
    f.Add(7.0, 7.0);   // the last point, npts
    std::vector<int32_t> list(f.X.size(), -1);
    int32_t n = -1;
    TestTriangolazione2(f.Npts(), f.X.data(), f.Y.data(), f.boundary.data(), f.Blen(), f.flags.data(), 0.1,
                        list.data(), &n);
    EXPECT_EQ(f.flags, (std::vector<uint8_t>{0, 1, 1, 1, 1, 1, 1, 0, 1}));
    ASSERT_EQ(n, 7);
    EXPECT_EQ(std::vector<int32_t>(list.begin() + 1, list.begin() + 1 + n), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 8}));
}

TEST(PointFilters, FlagTwoIsSetOnlyForTheFirstFilter) {
    // Flag 2 at an inside point, an outside point and an inside point near the first.
    auto run = [](bool first, std::vector<int32_t>& list, int32_t& n) {
        FilterFixture f;
        f.Add(5.0, 5.0, 2);
        f.Add(20.0, 5.0, 2);
        f.Add(5.0, 5.005, 1);
        if (first)
            f.Filter1(0.0);
        else
            TestTriangolazione2(f.Npts(), f.X.data(), f.Y.data(), f.boundary.data(), f.Blen(), f.flags.data(), 0.0,
                                list.data(), &n);
        return std::vector<uint8_t>(f.flags.begin() + 5, f.flags.end());
    };
    std::vector<int32_t> list(8, -1);
    int32_t n = -1;
    // TestTriangolazione1 examines both: the inside one becomes 1 and clears its neighbour.
    EXPECT_EQ(run(true, list, n), (std::vector<uint8_t>{1, 0, 0}));
    // TestTriangolazione2 leaves both at 2, so the neighbour stays usable; neither is listed.
    EXPECT_EQ(run(false, list, n), (std::vector<uint8_t>{2, 2, 1}));
    ASSERT_EQ(n, 5);
    EXPECT_EQ(std::vector<int32_t>(list.begin() + 1, list.begin() + 6), (std::vector<int32_t>{1, 2, 3, 4, 7}));
}

TEST(PointFilters, SortByXSwapsOnlyOnStrictlyGreater) {
    // a, b, c with x 2, 2, 1 and no polygon: the exchange sort gives [c, b, a], not [c, a, b].
    const std::vector<double> X{0.0, 2.0, 2.0, 1.0};
    const std::vector<double> Y{0.0, 0.0, 5.0, 9.0};
    const std::vector<int32_t> noBoundary{0};
    for (bool dal : {true, false}) {
        SCOPED_TRACE(dal ? "TestTriangolazioneDal" : "TestTriangolazione3");
        std::vector<uint8_t> flags{0, 1, 1, 1};
        std::vector<int32_t> list(4, -1);
        int32_t n = -1;
        if (dal) {
            flags = {0, 0, 0, 0};  // set to 1 by the filter itself
            TestTriangolazioneDal(3, X.data(), Y.data(), noBoundary.data(), 0, flags.data(), 0.0, list.data(), &n);
        } else {
            // A boundary of the three points themselves, which every point is usable as.
            const std::vector<int32_t> boundary{0, 1, 2, 3, 1};
            TestTriangolazione3(3, X.data(), Y.data(), boundary.data(), 4, flags.data(), 0.0, list.data(), &n);
        }
        ASSERT_EQ(n, 3);
        EXPECT_EQ(list, (std::vector<int32_t>{-1, 3, 2, 1}));
    }
}

TEST(PointFilters, ExportsMatchTheCore) {
    LateBoundaryFixture core;
    for (double x : {1.0, 4.0, 4.02, 8.0, 30.0, 0.5}) core.Add(x, 10.0 - x);
    LateBoundaryFixture host = core;
    const int32_t npts = core.Npts();
    const int32_t blen = core.Blen();
    std::vector<int32_t> coreList(npts + 1, 0), hostList(npts + 1, 0);
    int32_t coreN = 0, hostN = 0;
    TestTriangolazione3(npts, core.X.data(), core.Y.data(), core.boundary.data(), blen, core.flags.data(), 0.05,
                        coreList.data(), &coreN);
    ::TestTriangolazione3(npts, host.X.data(), host.Y.data(), host.boundary.data(), blen, host.flags.data(), 0.05,
                          hostList.data(), &hostN);
    EXPECT_EQ(core.flags, host.flags);
    EXPECT_EQ(coreList, hostList);
    EXPECT_EQ(coreN, hostN);
    EXPECT_EQ(coreN, 9);  // 4.02 and 30.0 are dropped
    for (auto* filter : {&::TestTriangolazione2, &::TestTriangolazioneDal}) {
        LateBoundaryFixture f;
        f.Add(5.0, 5.0);
        int32_t n = 0;
        std::vector<int32_t> list(7, 0);
        filter(f.Npts(), f.X.data(), f.Y.data(), f.boundary.data(), f.Blen(), f.flags.data(), 0.0, list.data(), &n);
        EXPECT_EQ(n, 6);
    }
    LateBoundaryFixture f;
    f.Add(50.0, 5.0);
    ::TestTriangolazione1(f.Npts(), f.X.data(), f.Y.data(), f.boundary.data(), f.Blen(), f.flags.data(), 0.0);
    EXPECT_EQ(f.flags[6], 0);
}

TEST(PointFilters, DegenerateInput) {
    // No points: every boundary number names no point, so no flag is written, and the list is empty.
    {
        std::vector<uint8_t> flags{9, 0, 0, 0};
        const std::vector<int32_t> boundary{0, 2, 3};
        std::vector<int32_t> list{-1};
        int32_t n = -1;
        TestTriangolazione2(0, nullptr, nullptr, boundary.data(), 2, flags.data(), 0.0, list.data(), &n);
        EXPECT_EQ(n, 0);
        EXPECT_EQ(flags, (std::vector<uint8_t>{9, 0, 0, 0}));
        // A count below 0 is no points as well, for every filter (and reserves no room from it).
        for (int32_t npts : {-1, INT32_MIN}) {
            n = -1;
            TestTriangolazione1(npts, nullptr, nullptr, boundary.data(), 2, flags.data(), 0.3);
            TestTriangolazione3(npts, nullptr, nullptr, boundary.data(), 2, flags.data(), 0.3, list.data(), &n);
            TestTriangolazioneDal(npts, nullptr, nullptr, boundary.data(), 2, flags.data(), 0.3, list.data(), &n);
            EXPECT_EQ(n, 0);
            EXPECT_EQ(flags, (std::vector<uint8_t>{9, 0, 0, 0}));
        }
    }
    // A boundary of one vertex has no edge: every examined point is outside but the vertex.
    {
        FilterFixture f;
        f.boundary = {0, 5};
        f.Add(5.0, 5.0);
        f.Add(6.0, 6.0);
        f.Filter1(0.0);
        EXPECT_EQ(f.flags, (std::vector<uint8_t>{0, 0, 0, 0, 0, 1, 0}));
    }
    // Boundary numbers that name no point are left out of the polygon and of the flags.
    {
        FilterFixture f;
        f.boundary = {0, 1, 2, -7, 3, 4, 99, 1};
        f.Add(5.0, 5.0);
        f.Filter1(0.0);
        EXPECT_EQ(f.flags, (std::vector<uint8_t>{0, 1, 1, 1, 1, 1}));
    }
}

TEST(PointFilters, ExchangeSortOrderWithManyEqualX) {
    // Few distinct x values, so that most elements tie; NaN (never swapped), signed zeros (equal)
    // and infinities among them; lists in shuffled order, some naming a point twice.
    std::mt19937 random(41);
    const double special[] = {NAN, 0.0, -0.0, HUGE_VAL, -HUGE_VAL};
    for (int trial = 0; trial < 3000; ++trial) {
        const int32_t npts = 1 + static_cast<int32_t>(random() % (trial < 2500 ? 24 : 400));
        const unsigned distinct = 1 + random() % 6;
        std::vector<double> X(static_cast<size_t>(npts) + 1, 0.0);
        for (int32_t p = 1; p <= npts; ++p)
            X[static_cast<size_t>(p)] = random() % 9 == 0 ? special[random() % 5] : static_cast<double>(random() % distinct);
        std::vector<int32_t> list{0};
        for (int32_t p = 1; p <= npts; ++p) list.push_back(p);
        if (trial % 5 == 0) list.push_back(1 + static_cast<int32_t>(random() % npts));
        std::shuffle(list.begin() + 1, list.end(), random);
        std::vector<int32_t> plain = list;
        const int32_t n = static_cast<int32_t>(list.size()) - 1;
        testing::PlainExchangeSort(X.data(), plain.data(), n);
        ExchangeSortByX(X.data(), list.data(), n);
        ASSERT_EQ(list, plain) << "trial " << trial;
    }
}

TEST(PointFilters, FiltersMatchTheirPlainForms) {
    // Points in and around the 10 x 10 square, in clusters with members within and beyond the
    // tolerance, some repeated exactly, some with coordinates that are not finite; random flags of
    // 0, 1 and 2; tolerances of every kind.
    const testing::PlainFilterForm forms[] = {
        {true, true, false, false}, {true, false, true, false}, {true, false, true, true}, {false, false, true, true}};
    const double tolerances[] = {0.0, 0.05, 0.3, -0.0, -1.0, NAN, HUGE_VAL, 1e-300, 1e30, 2.5};
    std::mt19937 random(43);
    std::uniform_real_distribution<double> square(-1.0, 11.0), hair(-0.6, 0.6);
    for (int trial = 0; trial < 400; ++trial) {
        FilterFixture f;
        f.flags = {0, 1, 1, 1, 1};
        const int clusters = 1 + static_cast<int>(random() % 40);
        for (int c = 0; c < clusters; ++c) {
            const double x = square(random), y = square(random);
            const int members = 1 + static_cast<int>(random() % 5);
            for (int m = 0; m < members; ++m) {
                const double dx = m == 0 ? 0.0 : (random() % 4 == 0 ? 0.0 : hair(random));
                const double dy = m == 0 ? 0.0 : (random() % 4 == 0 ? 0.0 : hair(random));
                f.Add(x + dx, y + dy, static_cast<uint8_t>(random() % 7 < 5 ? 1 : random() % 3));
            }
        }
        if (trial % 7 == 0) f.Add(NAN, 5.0);
        if (trial % 11 == 0) f.Add(5.0, HUGE_VAL);
        if (trial % 13 == 0) f.boundary = {0, 1, 2, 99, 3, 4, 1};
        const double tol = tolerances[trial % 10];
        for (const testing::PlainFilterForm& form : forms) {
            SCOPED_TRACE(::testing::Message() << "trial " << trial << " tol " << tol << " form " << form.listed
                                              << form.sortedByX << form.polygonTest);
            std::vector<uint8_t> flags = f.flags, plainFlags = f.flags;
            std::vector<int32_t> list(f.X.size(), -1), plainList(f.X.size(), -1);
            int32_t n = -1, plainN = -1;
            testing::PlainFilter(form, f.Npts(), f.X.data(), f.Y.data(), f.boundary.data(), f.Blen(), plainFlags.data(),
                                 tol, plainList.data(), &plainN);
            if (!form.listed)
                TestTriangolazione1(f.Npts(), f.X.data(), f.Y.data(), f.boundary.data(), f.Blen(), flags.data(), tol);
            else if (!form.sortedByX)
                TestTriangolazione2(f.Npts(), f.X.data(), f.Y.data(), f.boundary.data(), f.Blen(), flags.data(), tol,
                                    list.data(), &n);
            else if (form.polygonTest)
                TestTriangolazione3(f.Npts(), f.X.data(), f.Y.data(), f.boundary.data(), f.Blen(), flags.data(), tol,
                                    list.data(), &n);
            else
                TestTriangolazioneDal(f.Npts(), f.X.data(), f.Y.data(), f.boundary.data(), f.Blen(), flags.data(), tol,
                                      list.data(), &n);
            ASSERT_EQ(flags, plainFlags);
            ASSERT_EQ(n, plainN);
            ASSERT_EQ(list, plainList);
        }
    }
}

}  // namespace
}  // namespace norvax
