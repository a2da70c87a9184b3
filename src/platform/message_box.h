#pragma once

#include <string>
#include <vector>

namespace norvax::platform {

// A modal message box without an owner window and with one OK button. Here it writes
// "caption: text" to standard error and returns at once, as if the user had pressed OK.
void ShowMessageBox(const char* caption, const char* text);

struct MessageBoxRecord {
    std::string caption;
    std::string text;
};

// While an instance lives, every message box shown is also recorded (from any thread).
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<MessageBoxRecord> Records() const;
};

}  // namespace norvax::platform
