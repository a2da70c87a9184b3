/*
 * Provides scoped temporary directories, a scoped change of working directory, and capture of a
 * file descriptor's output into a file.
 */
#include "support/temp_dir.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace norvax::testing {

TempDir::TempDir() {
    // mkdtemp replaces the X's in place, so the string must be writable and afterwards holds the
    // real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "norvax-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

InTempDir::InTempDir() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.Path()); }

InTempDir::~InTempDir() {
    std::error_code ignored;
    // Runs before the member dir_ is destroyed, so the process has left the directory when it is
    // removed.
    std::filesystem::current_path(previous_, ignored);
}

StreamCapture::StreamCapture(int fd) : fd_(fd) {
    // Text buffered earlier goes to the old target, not into the capture.
    std::fflush(nullptr);
    saved_ = dup(fd_);
    const int file = open((dir_.Path() / "captured").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, fd_);
    close(file);
}

StreamCapture::~StreamCapture() { Finish(); }

std::string StreamCapture::Finish() {
    // Makes the destructor's call do nothing after an explicit Finish.
    if (finished_) return {};
    finished_ = true;
    // Buffered output must reach the file before the descriptor is switched back.
    std::fflush(nullptr);
    dup2(saved_, fd_);
    close(saved_);
    std::ifstream in(dir_.Path() / "captured", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace norvax::testing
