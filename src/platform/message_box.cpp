/*
 * Prints message boxes to standard error and, while at least one recorder lives, keeps them in a
 * log shared by the whole process. Recorders only count themselves in and out, so overlapping ones
 * see the same list.
 */
#include "platform/message_box.h"

#include <cstdio>
#include <mutex>

namespace norvax::platform {
namespace {

struct MessageBoxLog {
    std::mutex mutex;
    int recorders = 0;
    std::vector<MessageBoxRecord> records;
};

MessageBoxLog& Log() {
    static MessageBoxLog log;
    return log;
}

}  // namespace

void ShowMessageBox(const char* caption, const char* text) {
    const char* safeCaption = caption != nullptr ? caption : "";
    const char* safeText = text != nullptr ? text : "";
    MessageBoxLog& log = Log();
    // Held across printing and recording, so both keep the same order between threads.
    std::lock_guard lock(log.mutex);
    std::fprintf(stderr, "%s: %s\n", safeCaption, safeText);
    std::fflush(stderr);
    if (log.recorders > 0) log.records.push_back({safeCaption, safeText});
}

MessageBoxRecorder::MessageBoxRecorder() {
    MessageBoxLog& log = Log();
    std::lock_guard lock(log.mutex);
    // Only the first recorder starts a fresh list; a nested one keeps what is already there.
    if (log.recorders++ == 0) log.records.clear();
}

MessageBoxRecorder::~MessageBoxRecorder() {
    MessageBoxLog& log = Log();
    std::lock_guard lock(log.mutex);
    if (--log.recorders == 0) log.records.clear();
}

std::vector<MessageBoxRecord> MessageBoxRecorder::Records() const {
    MessageBoxLog& log = Log();
    std::lock_guard lock(log.mutex);
    return log.records;
}

}  // namespace norvax::platform
