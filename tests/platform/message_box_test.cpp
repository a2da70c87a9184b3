/*
 * Checks that a message box becomes one line on standard error, and that a recorder collects the
 * boxes shown during its own lifetime.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "platform/message_box.h"
#include "support/temp_dir.h"

namespace norvax::platform {
namespace {

TEST(MessageBox, WritesCaptionAndTextToStandardErrorAndReturns) {
    testing::StreamCapture err(STDERR_FILENO);
    ShowMessageBox("ERRORE", "Lato non determinato");
    // Finish puts standard error back before the comparison, so a failure message is not captured.
    EXPECT_EQ(err.Finish(), "ERRORE: Lato non determinato\n");
}

TEST(MessageBox, RecorderSeesBoxesFromAnyThreadWhileItLives) {
    ShowMessageBox("before", "not recorded");
    {
        MessageBoxRecorder recorder;
        ShowMessageBox("Error", "Unable to load JPG File!");
        std::thread worker([] { ShowMessageBox("ERRORE", "Non trovo alcuna polilinea"); });
        // Joining before Records is read guarantees the second box is there and fixes the order.
        worker.join();
        const auto records = recorder.Records();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].caption, "Error");
        EXPECT_EQ(records[0].text, "Unable to load JPG File!");
        EXPECT_EQ(records[1].caption, "ERRORE");
        EXPECT_EQ(records[1].text, "Non trovo alcuna polilinea");
    }
    // A new recorder starts empty; it doesn't inherit the two boxes above.
    MessageBoxRecorder later;
    EXPECT_TRUE(later.Records().empty());
}

}  // namespace
}  // namespace norvax::platform
