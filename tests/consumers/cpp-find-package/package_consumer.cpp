// Calls a few exports of an installed NorvaxLib2 from C++ and checks their answers; exits 1 when
// one is wrong.
#include <norvaxlib2.h>

#include <cstdio>
#include <cstring>
#include <vector>

// Checked at compile time, so a mismatch stops the build before any export is called.
static_assert(NORVAXLIB2_VERSION_MAJOR == PACKAGE_VERSION_MAJOR && NORVAXLIB2_VERSION_MINOR == PACKAGE_VERSION_MINOR &&
                  NORVAXLIB2_VERSION_PATCH == PACKAGE_VERSION_PATCH,
              "the installed header and the package disagree on the version");

namespace {

// Counted rather than returned at once, so one wrong answer doesn't hide the later checks.
int failures = 0;

void Expect(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "WRONG", what);
    if (!ok) ++failures;
}

}  // namespace

int main() {
    // A 3 x 3 block with cell 10, rows 1..3 (north to south) 10 20 30 / 45 50 60 / 70 80 90.
    const int stride = 4;
    // Row 0 and column 0 are padding: node (i, j) sits at j * 4 + i, so the first height is
    // element 5.
    std::vector<double> block(stride * stride, 0.0);
    const double rows[3][3] = {{10, 20, 30}, {45, 50, 60}, {70, 80, 90}};
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) block[j * stride + i] = rows[j - 1][i - 1];
    // The point lies 0.2 east and 0.6 north in the south-west cell. The plane through its corners
    // 70, 45 and 50 gives 70 + 0.2 * 5 - 0.6 * 25 = 56; a bilinear blend would give 56.4.
    Expect(interpolzPlusGen(2, 6, block.data(), 3, 3, 10, 0, 0, stride) == 56.0, "interpolzPlusGen inside a cell");
    Expect(interpolzPlusGen(25, 5, block.data(), 3, 3, 10, 0, 0, stride) == NORVAX_NO_DATA_HEIGHT,
           "interpolzPlusGen east of the cells");

    // The closed square (0, 0) .. (10, 10), 1-based.
    const double squareX[] = {0, 0, 10, 10, 0, 0};
    const double squareY[] = {0, 0, 0, 10, 10, 0};
    // Vertices 1 to 5 are passed, the fifth repeating the first to close the ring.
    Expect(Check_Punti_Interni(5, 5, squareX, squareY, 1, 5) == 1, "Check_Punti_Interni inside");
    Expect(Check_Punti_Interni(15, 5, squareX, squareY, 1, 5) == 0, "Check_Punti_Interni outside");

    // "spianamento strada" levels the points inside the outline to the record's level.
    ModelParams params{};
    std::strcpy(params.keyword, "spianamento strada");
    params.level = 100.0;
    const double pointX[] = {0, 5, 15};
    const double pointY[] = {0, 5, 5};
    double pointZ[] = {0, 7, 7};
    // The outline stands at 1, so a result of 100 can only come from the record's level.
    double squareZ[] = {0, 1, 1, 1, 1, 1};
    modellatoreVekOptPunti(pointX, pointY, pointZ, 2, squareX, squareY, squareZ, 5, &params);
    Expect(pointZ[1] == 100.0 && pointZ[2] == 7.0, "modellatoreVekOptPunti levels inside only");

    // Three points at height 1 span the plane; (7, 9) lies outside their triangle, so the plane
    // must extend beyond it.
    Expect(ZPuntoSuPiano(0, 0, 1, 1, 0, 1, 0, 1, 1, 7, 9) == 1.0, "ZPuntoSuPiano on a level plane");

    PH_Init();
    Expect(PH_SetLayer(3, 4, 2) == NORVAX_PH_OK, "PH_SetLayer");
    // Four bytes for each of 4 x 2 pixels, prefilled with 7 so that the 255 and 0 expected below
    // must have been written by the call.
    std::vector<uint8_t> argb(4 * 2 * 4, 7);
    Expect(PH_GetRGBA_fromLayer(3, argb.data()) == NORVAX_PH_OK && argb[0] == 255 && argb[1] == 0,
           "PH_GetRGBA_fromLayer of a black layer");
    Expect(PH_GetRGBA_fromLayer(4, argb.data()) == NORVAX_PH_EMPTY_SLOT, "PH_GetRGBA_fromLayer of an empty slot");
    PH_Init();

    return failures == 0 ? 0 : 1;
}
