#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// A uniform grid of square cells over the part of the ground plane where a run's points lie, for
// the indexes of the advancing front: its candidate points, breakline segments, front edges and
// written triangles.
namespace norvax {

// A box of the ground plane, min and max in each axis.
struct PlaneBox {
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;

    // Grows the box to hold (x, y), or box b.
    void Include(double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    void Include(const PlaneBox& b) {
        minX = std::min(minX, b.minX);
        maxX = std::max(maxX, b.maxX);
        minY = std::min(minY, b.minY);
        maxY = std::max(maxY, b.maxY);
    }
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
// A cell's head and stamp, and an item and its link, sit side by side: a walk reads one line for
// each, where separate tables would read two.
class CellLists {
public:
    explicit CellLists(int32_t cells = 1) : heads_(static_cast<size_t>(cells), Head{-1, 0}) {}

    size_t Cells() const { return heads_.size(); }

    void Clear() {
        if (++generation_ == 0) {
            std::fill(heads_.begin(), heads_.end(), Head{-1, 0});
            generation_ = 1;
        }
        links_.clear();
    }
    // Room for `links` additions, so that adding them never moves the lists.
    void Reserve(size_t links) { links_.reserve(links); }
    void Add(int32_t cell, int32_t item) {
        Head& head = heads_[static_cast<size_t>(cell)];
        const int32_t previous = head.stamp == generation_ ? head.first : -1;
        head = {static_cast<int32_t>(links_.size()), generation_};
        links_.push_back({item, previous});
    }
    template <class Visit>
    void ForEach(int32_t cell, Visit&& visit) const {
        const Head& head = heads_[static_cast<size_t>(cell)];
        if (head.stamp != generation_) return;
        for (int32_t k = head.first; k >= 0;) {
            const Link& link = links_[static_cast<size_t>(k)];
            k = link.next;
            visit(link.item);
        }
    }

private:
    struct Head {
        int32_t first;
        uint32_t stamp;
    };
    struct Link {
        int32_t item;
        int32_t next;
    };
    std::vector<Head> heads_;
    uint32_t generation_ = 1;
    std::vector<Link> links_;
};

}  // namespace norvax
