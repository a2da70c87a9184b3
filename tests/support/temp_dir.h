#pragma once

#include <filesystem>
#include <string>

namespace norvax::testing {

// A fresh directory under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Makes a fresh temporary directory the current directory for the scope of the instance.
class InTempDir {
public:
    InTempDir();
    ~InTempDir();
    const std::filesystem::path& Path() const { return dir_.Path(); }

private:
    TempDir dir_;
    std::filesystem::path previous_;
};

// Captures what is written to a standard stream (by file descriptor, so C stdio, C++ streams and
// child libraries are all seen) until Finish().
class StreamCapture {
public:
    explicit StreamCapture(int fd);
    ~StreamCapture();
    std::string Finish();

private:
    int fd_;
    int saved_ = -1;
    TempDir dir_;
    bool finished_ = false;
};

}  // namespace norvax::testing
