/*
 * Runs ProvaNet and ProvaNet2 against the stdout descriptor and compares what arrives there byte
 * for byte. A StreamCapture is set up before the call and its Finish gives the text to compare;
 * the output error test swaps the descriptor by hand instead. ProvaNet2 gets its input from
 * HostRecord, which lays the record out as raw bytes, so the field offsets are tested along with
 * the text.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio_ext.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "norvaxlib2.h"
#include "support/temp_dir.h"

namespace {

using norvax::testing::StreamCapture;

struct TextCase {
    const char* name;
    const char* text;
    int expected;
};

const TextCase TextCases[] = {
    {"PlainText", "abc", 3},
    {"PercentDIsNotAFormat", "%d", 2},
    {"FormatDirectivesStayText", "%s%n%%x\n", 8},
    {"EmptyTextWritesNothing", "", 0},
};

TEST(ProvaNet, WritesTheTextUnchanged) {
    for (const TextCase& c : TextCases) {
        SCOPED_TRACE(c.name);
        StreamCapture out(STDOUT_FILENO);
        const int written = ProvaNet(c.text);
        EXPECT_EQ(out.Finish(), c.text);
        EXPECT_EQ(written, c.expected);
    }
}

TEST(ProvaNet, NullTextWritesNothingAndIsAnError) {
    StreamCapture out(STDOUT_FILENO);
    EXPECT_LT(ProvaNet(nullptr), 0);
    EXPECT_EQ(out.Finish(), "");
}

TEST(ProvaNet, OutputErrorGivesANegativeResult) {
    // Empties the buffer while stdout still leads to the real output; text left in it would go to
    // /dev/full and be lost.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    dup2(full, STDOUT_FILENO);
    close(full);
    const int result = ProvaNet("abc");
    __fpurge(stdout);  // drop what could not be written
    // The failed write leaves the error flag set on a stream that later tests share.
    std::clearerr(stdout);
    // Restored before the result is checked, so that a failure message does not go to /dev/full.
    dup2(saved, STDOUT_FILENO);
    close(saved);
    EXPECT_LT(result, 0);
}

// A record laid out byte by byte as a host builds it, every byte not set by the host 'Z'.
InteropTestRecord HostRecord(int64_t number, const std::string& text1, const std::string& text2) {
    unsigned char bytes[sizeof(InteropTestRecord)];
    std::memset(bytes, 'Z', sizeof bytes);
    // Low byte first: -5 is stored as FB followed by seven FF bytes.
    for (int k = 0; k < 8; ++k) bytes[k] = static_cast<unsigned char>(static_cast<uint64_t>(number) >> (8 * k));
    // No NUL is added. Text 1 has bytes 8 to 37, so more than 30 characters would run into text 2.
    std::memcpy(bytes + 8, text1.data(), text1.size());
    std::memcpy(bytes + 38, text2.data(), text2.size());
    InteropTestRecord record;
    std::memcpy(&record, bytes, sizeof record);
    return record;
}

struct RecordCase {
    const char* name;
    int64_t number;
    std::string text1, text2;  // as stored, with their NUL where they have one
    const char* expected;
};

const std::string Thirty = "abcdefghijklmnopqrstuvwxyz0123";
const std::string Other30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ%d%s";

// A length of 4 on a three-letter literal takes in its closing NUL.
const RecordCase RecordCases[] = {
    {"ShortTexts", -5, std::string("uno", 4), std::string("due", 4), "uno\ndue\nprova\n-5\n"},
    {"EmptyTexts", 0, std::string(1, '\0'), std::string(1, '\0'), "\n\nprova\n0\n"},
    {"TextsEndAtTheirFirstNul", 7, std::string("a\0bc", 4), std::string("%s\0x", 4), "a\n%s\nprova\n7\n"},
    // Text 1 runs straight into text 2, text 2 into the bytes after the record: neither is read past 30.
    {"ThirtyCharactersWithoutNul", INT64_MIN, Thirty, Other30,
     "abcdefghijklmnopqrstuvwxyz0123\nABCDEFGHIJKLMNOPQRSTUVWXYZ%d%s\nprova\n-9223372036854775808\n"},
    {"LargestNumber", INT64_MAX, std::string("x", 2), std::string("y", 2), "x\ny\nprova\n9223372036854775807\n"},
};

TEST(ProvaNet2, WritesBothTextsProvaAndTheNumber) {
    for (const RecordCase& c : RecordCases) {
        SCOPED_TRACE(c.name);
        const InteropTestRecord record = HostRecord(c.number, c.text1, c.text2);
        StreamCapture out(STDOUT_FILENO);
        ProvaNet2(&record);
        EXPECT_EQ(out.Finish(), c.expected);
    }
}

TEST(ProvaNet2, NullRecordWritesNothing) {
    StreamCapture out(STDOUT_FILENO);
    ProvaNet2(nullptr);
    EXPECT_EQ(out.Finish(), "");
}

}  // namespace
