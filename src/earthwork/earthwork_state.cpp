/*
 * Builds the one instance on the first call and returns it thereafter.
 */
#include "earthwork/earthwork_state.h"

namespace norvax {

EarthworkState& SharedEarthworkState() {
    static EarthworkState state;
    return state;
}

}  // namespace norvax
