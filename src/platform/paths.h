#pragma once

#include <string>

namespace norvax::platform {

// A relative Windows path as a process on drive C: resolves it, in host form: a drive prefix
// without a root ("c:Grass.jpg") names the current directory of that drive, which is the process's
// own, so the prefix is dropped; backslashes become slashes ("Textures\Grass.jpg" becomes
// "Textures/Grass.jpg"). Null gives an empty path.
std::string HostPathFromWindows(const char* path);

}  // namespace norvax::platform
