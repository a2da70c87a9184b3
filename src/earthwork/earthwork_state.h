#pragma once

#include <array>
#include <vector>

namespace norvax {

// The process-wide state of the earthwork modeller. The host calls the exports one at a time, so
// nothing here is locked.
struct EarthworkState {
    // The private copies of four arrays that KeepArrayCopies holds; nothing reads them.
    std::array<std::vector<double>, 4> arrayCopies;
};

// The single instance, empty on first use.
EarthworkState& SharedEarthworkState();

}  // namespace norvax
