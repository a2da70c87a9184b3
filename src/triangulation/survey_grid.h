#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// A uniform grid of square cells over the part of the ground plane where a run's points lie, for
// the indexes of the advancing front: its candidate points, breakline segments, front edges and
// written triangles.
namespace norvax {

// A box of the ground plane, min and max in each axis.
struct PlaneBox {
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
};

class SurveyGrid {
public:
    // One cell: every item in one list, tested one after another.
    SurveyGrid() = default;
    // Cells of one side over `box`, about `cells` of them.
    SurveyGrid(const PlaneBox& box, int64_t cells);
    // The grid for coordinates x[i], y[i] (finite ones), about `perCell` to a cell. A few far
    // outliers do not stretch it: where the full extent of an axis is many times that of its central
    // 98%, the grid covers the central part and the outliers fall into the border cells.
    static SurveyGrid Over(const std::vector<double>& x, const std::vector<double>& y, double perCell);

    int32_t Columns() const { return columns_; }
    int32_t Rows() const { return rows_; }
    int32_t Cells() const { return columns_ * rows_; }
    double Side() const { return side_; }
    double X0() const { return x0_; }
    double Y0() const { return y0_; }

    // The column of x, clamped to the grid (NaN in column 0). Non-decreasing in x: boxes that meet
    // always share a cell of their covers.
    int32_t Column(double x) const { return Clamped((x - x0_) * inverse_, columns_); }
    int32_t Row(double y) const { return Clamped((y - y0_) * inverse_, rows_); }
    int32_t CellOf(double x, double y) const { return Row(y) * columns_ + Column(x); }

    // The cells columns c0..c1, rows r0..r1 that a box covers.
    struct Cover {
        int32_t c0, c1, r0, r1;
    };
    Cover CoverOf(const PlaneBox& box) const {
        return {Column(box.minX), Column(box.maxX), Row(box.minY), Row(box.maxY)};
    }

private:
    static int32_t Clamped(double q, int32_t n) {
        if (!(q >= 0.0)) return 0;
        if (q >= n) return n - 1;
        return static_cast<int32_t>(q);
    }

    double x0_ = 0.0, y0_ = 0.0;
    double side_ = 1.0;
    double inverse_ = 0.0;  // 0: every coordinate in column and row 0
    int32_t columns_ = 1, rows_ = 1;
};

// Lists of items per cell that grow as items are added, and empty all at once in constant time.
class CellLists {
public:
    explicit CellLists(int32_t cells = 1) : head_(static_cast<size_t>(cells), -1), stamp_(head_.size(), 0) {}

    void Clear() {
        if (++generation_ == 0) {
            std::fill(stamp_.begin(), stamp_.end(), 0);
            generation_ = 1;
        }
        items_.clear();
        next_.clear();
    }
    void Add(int32_t cell, int32_t item) {
        const size_t c = static_cast<size_t>(cell);
        const int32_t previous = stamp_[c] == generation_ ? head_[c] : -1;
        stamp_[c] = generation_;
        head_[c] = static_cast<int32_t>(items_.size());
        items_.push_back(item);
        next_.push_back(previous);
    }
    template <class Visit>
    void ForEach(int32_t cell, Visit&& visit) const {
        const size_t c = static_cast<size_t>(cell);
        if (stamp_[c] != generation_) return;
        for (int32_t k = head_[c]; k >= 0; k = next_[static_cast<size_t>(k)]) visit(items_[static_cast<size_t>(k)]);
    }

private:
    std::vector<int32_t> head_;
    std::vector<uint32_t> stamp_;
    uint32_t generation_ = 1;
    std::vector<int32_t> items_;
    std::vector<int32_t> next_;
};

}  // namespace norvax
