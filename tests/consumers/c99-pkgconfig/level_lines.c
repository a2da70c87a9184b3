/* Opens a grid model, sets its heights and traces its level lines; exits 1 on a wrong answer. */
#include <stdio.h>
#include <norvaxlib2.h>

/* 1-based outputs: element 0 is never written, so they hold the largest count and one more. */
static double X[NORVAX_MAX_TRACED_POINTS + 1], Y[NORVAX_MAX_TRACED_POINTS + 1], Z[NORVAX_MAX_TRACED_POINTS + 1];
static int32_t ID[NORVAX_MAX_TRACED_POINTS + 1];

int main(void) {
    /* 5 x 5 nodes 10 ground units apart, node (1, 5) at (0, 0); node (i, j) stands i + 0.5 high. */
    if (ApriDTM(5, 5, 10, 0.0, 0.0, 6) == NULL) return 1;
    for (int j = 1; j <= 5; ++j)
        for (int i = 1; i <= 5; ++i) SettaDTM(i, j, i + 0.5);
    int32_t count = 0;
    CurveDTM(2.0, 4.0, 1, X, Y, Z, ID, &count); /* levels 2, 3 and 4: one line each, north to south */
    int wrong = count != 15 || ID[count] != 3 || InterpolaDTM(12.5, 20.0) != 2.75 ||
                LeggiDTM(6, 1) != NORVAX_OFF_GRID_HEIGHT;
    for (int k = 1; k <= count; ++k) {
        printf("line %d: (%g, %g) at level %g\n", ID[k], X[k], Y[k], Z[k]);
        wrong |= X[k] != 10.0 * (Z[k] - 1.5);
    }
    ChiudiIlDTM();
    return wrong;
}
