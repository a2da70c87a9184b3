/* Compiled as C only: the public header must stay usable by a C host. */
#include "norvaxlib2.h"

_Static_assert(sizeof(Vec3f) == 12, "Vec3f is three packed floats");
