#pragma once

#include <optional>
#include <string>

namespace norvax {

// A NUL-terminated UTF-16 path (surrogate pairs included) as the UTF-8 name Linux files take; no
// value for a null path or one with an unpaired surrogate, so that no other name is opened.
std::optional<std::string> NarrowPath(const char16_t* path);

}  // namespace norvax
