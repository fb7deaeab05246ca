// Replacing the game's files on Windows (records/ReplaceFileWindows.cpp), through the saved
// game that is written so: a save that fails keeps the previous file byte for byte and leaves
// no temporary file, and a read-only file is kept.

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <functional>

#include "records/SavedGame.h"
#include "records/Utf16.h"
#include "tests/records/RecordsTesting.h"

namespace {

std::string SavedBytes(Side side) {
    Position position;
    position.LayOut(0);
    position.sideToMove = side;
    return EncodeSavedGame(position);
}

class ReplaceFileWindowsTest : public ::testing::Test {
  protected:
    ScratchFolder folder{"replace-file"};
    const std::string path = folder.File("partie.mvl");
    const std::wstring widePath = WideFromUtf8(path);
};

TEST_F(ReplaceFileWindowsTest, AFailedSaveKeepsThePreviousFile) {
    const std::string previous = SavedBytes(Side::A);
    const std::string next = SavedBytes(Side::B);
    HANDLE held = INVALID_HANDLE_VALUE;
    const struct {
        const char* name;
        std::function<void()> arm;
        std::function<void()> disarm;
    } faults[] = {
        {"another program holds the file open without sharing it",
         [&] {
             held = ::CreateFileW(widePath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
             ASSERT_NE(held, INVALID_HANDLE_VALUE);
         },
         [&] { ::CloseHandle(held); }},
        {"the file is marked read-only",
         [&] { ASSERT_TRUE(::SetFileAttributesW(widePath.c_str(), FILE_ATTRIBUTE_READONLY)); },
         [&] { ::SetFileAttributesW(widePath.c_str(), FILE_ATTRIBUTE_NORMAL); }},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        ASSERT_TRUE(WriteSavedGameFile(path, previous));
        fault.arm();
        const bool written = WriteSavedGameFile(path, next);
        fault.disarm();
        EXPECT_FALSE(written);
        EXPECT_EQ(ReadFile(path), previous);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"partie.mvl"});
    }
    // Once free, the file is replaced.
    ASSERT_TRUE(WriteSavedGameFile(path, next));
    EXPECT_EQ(ReadFile(path), next);
}

}  // namespace
