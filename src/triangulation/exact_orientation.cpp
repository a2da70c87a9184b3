#include "triangulation/exact_orientation.h"

#include <array>
#include <cmath>

namespace norvax {
namespace {

int SignOf(double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); }

// a + b = x + y exactly, with x the rounded sum.
void TwoSum(double a, double b, double& x, double& y) {
    x = a + b;
    const double bVirtual = x - a;
    const double aVirtual = x - bVirtual;
    y = (a - aVirtual) + (b - bVirtual);
}

void TwoDiff(double a, double b, double& x, double& y) {
    x = a - b;
    const double bVirtual = a - x;
    const double aVirtual = x + bVirtual;
    y = (a - aVirtual) + (bVirtual - b);
}

// a * b = x + y exactly; the fused multiply-add rounds only once.
void TwoProduct(double a, double b, double& x, double& y) {
    x = a * b;
    y = std::fma(a, b, -x);
}

// A sum held exactly as nonoverlapping components of increasing magnitude, without zeros, so that
// its sign is that of its largest component.
class Expansion {
public:
    void Add(double b) {
        double q = b;
        int kept = 0;
        for (int i = 0; i < size_; ++i) {
            double sum = 0.0, error = 0.0;
            TwoSum(q, parts_[i], sum, error);
            if (error != 0.0) parts_[kept++] = error;
            q = sum;
        }
        if (q != 0.0) parts_[kept++] = q;
        size_ = kept;
    }
    int Sign() const { return size_ == 0 ? 0 : SignOf(parts_[size_ - 1]); }

private:
    // Each addition adds at most one component; the determinant adds 16 terms.
    std::array<double, 16> parts_{};
    int size_ = 0;
};

}  // namespace

int ExactOrientation(double ax, double ay, double bx, double by, double cx, double cy) {
    double acx = 0, acxTail = 0, bcx = 0, bcxTail = 0, acy = 0, acyTail = 0, bcy = 0, bcyTail = 0;
    TwoDiff(ax, cx, acx, acxTail);
    TwoDiff(bx, cx, bcx, bcxTail);
    TwoDiff(ay, cy, acy, acyTail);
    TwoDiff(by, cy, bcy, bcyTail);
    const double left[2] = {acx, acxTail}, leftOther[2] = {bcy, bcyTail};
    const double right[2] = {acy, acyTail}, rightOther[2] = {bcx, bcxTail};
    Expansion sum;
    for (double p : left)
        for (double q : leftOther) {
            double x = 0.0, y = 0.0;
            TwoProduct(p, q, x, y);
            sum.Add(y);
            sum.Add(x);
        }
    for (double p : right)
        for (double q : rightOther) {
            double x = 0.0, y = 0.0;
            TwoProduct(p, q, x, y);
            sum.Add(-y);
            sum.Add(-x);
        }
    return sum.Sign();
}

}  // namespace norvax
