/*
 * Rewrites a Windows path by editing the string alone, without consulting the file system.
 */
#include "platform/paths.h"

#include <cctype>

namespace norvax::platform {

std::string HostPathFromWindows(const char* path) {
    if (path == nullptr) return {};
    std::string host(path);
    const bool drivePrefix = host.size() >= 2 && std::isalpha(static_cast<unsigned char>(host[0])) && host[1] == ':';
    const bool rooted = host.size() >= 3 && (host[2] == '\\' || host[2] == '/');
    // "C:\a" is rooted and keeps its prefix, becoming "C:/a"; a bare "c:" becomes empty.
    if (drivePrefix && !rooted) host.erase(0, 2);
    for (char& c : host)
        if (c == '\\') c = '/';
    return host;
}

}  // namespace norvax::platform
