#include "triangulation/survey_grid.h"

#include <algorithm>
#include <cmath>

namespace norvax {
namespace {

// The share of the points on either side that the outlier check leaves out.
constexpr double OutlierShare = 0.01;
// An axis whose full extent is more than this many times its central extent has outliers.
constexpr double OutlierStretch = 8.0;
// The central extent is widened by this share on either side when it is used instead.
constexpr double CentralWidening = 0.25;
// Fewer points than this are not checked for outliers.
constexpr size_t OutlierCheckMinimum = 64;

// The extent of the finite values v; with outliers, the widened central extent.
void Extent(std::vector<double> v, double& low, double& high) {
    v.erase(std::remove_if(v.begin(), v.end(), [](double a) { return !std::isfinite(a); }), v.end());
    if (v.empty()) {
        low = high = 0.0;
        return;
    }
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    low = *lo;
    high = *hi;
    if (v.size() < OutlierCheckMinimum) return;
    const size_t k = static_cast<size_t>(OutlierShare * static_cast<double>(v.size()));
    std::nth_element(v.begin(), v.begin() + k, v.end());
    const double centralLow = v[k];
    std::nth_element(v.begin(), v.end() - 1 - k, v.end());
    const double centralHigh = v[v.size() - 1 - k];
    const double central = centralHigh - centralLow;
    if (high - low > OutlierStretch * central && central > 0.0) {
        low = std::max(low, centralLow - CentralWidening * central);
        high = std::min(high, centralHigh + CentralWidening * central);
    }
}

}  // namespace

SurveyGrid::SurveyGrid(const PlaneBox& box, int64_t cells) : x0_(box.minX), y0_(box.minY) {
    const double width = box.maxX - box.minX;
    const double height = box.maxY - box.minY;
    if (!(cells > 1 && std::isfinite(width) && std::isfinite(height) && (width > 0.0 || height > 0.0))) return;
    const double area = width * height;
    double side = area > 0.0 ? std::sqrt(area / static_cast<double>(cells))
                             : std::max(width, height) / static_cast<double>(cells);
    // A very thin box: cells no narrower than the box, so that their number stays near `cells`.
    const double shorter = std::min(width, height);
    if (shorter > 0.0 && side > shorter) side = std::max(width, height) / static_cast<double>(cells);
    if (!(side > 0.0) || !std::isfinite(1.0 / side)) return;
    const double columns = std::floor(width / side) + 1.0;
    const double rows = std::floor(height / side) + 1.0;
    if (columns * rows > 4.0 * static_cast<double>(cells) + 16.0) return;
    side_ = side;
    inverse_ = 1.0 / side;
    columns_ = static_cast<int32_t>(columns);
    rows_ = static_cast<int32_t>(rows);
}

SurveyGrid SurveyGrid::Over(const std::vector<double>& x, const std::vector<double>& y, double perCell) {
    PlaneBox box;
    Extent(x, box.minX, box.maxX);
    Extent(y, box.minY, box.maxY);
    const double cells = std::ceil(static_cast<double>(x.size()) / perCell);
    return SurveyGrid(box, static_cast<int64_t>(std::max(cells, 1.0)));
}

}  // namespace norvax
