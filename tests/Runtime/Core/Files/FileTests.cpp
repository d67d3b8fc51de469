#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Files/File.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Web/WebTestSupport.h"

using webtest::Bytes;
using webtest::ScratchFolder;

namespace {

std::atomic<int> s_RetrySleeps{0};

// Counts the 0.2 s sleeps of the open retries instead of sleeping them.
int CountRetrySleep(const timespec* request, timespec*) {
    if (request->tv_sec == 0 && request->tv_nsec == 200000000) ++s_RetrySleeps;
    return 0;
}

bool HasMessage(const LogCapture& log, const std::string& text) {
    for (const std::string& m : log.Messages())
        if (m == text) return true;
    return false;
}

}  // namespace

TEST(File, RetryingOpenGivesUpAfterFiveAttempts) {
    ScratchFolder dir("file");
    const std::string missing = dir / "no/such/file";
    s_RetrySleeps = 0;
    Thread::SetPlatformSleepFunction(&CountRetrySleep);
    {
        LogCapture log;
        File file;
        EXPECT_FALSE(file.Open(missing, kReadPermission, kFileFlagRetry));
        EXPECT_EQ(s_RetrySleeps.load(), 4);  // 5 attempts, a sleep between each two
        EXPECT_TRUE(HasMessage(log, "Failed to open file at path: " + missing));
    }
    {
        LogCapture log;
        File file;
        EXPECT_FALSE(file.Open(missing, kReadPermission, kFileFlagRetry | kFileFlagSilent));
        EXPECT_TRUE(log.Messages().empty());
    }
    Thread::SetPlatformSleepFunction(nullptr);
}

TEST(File, ModeIndexOutsideTheFourIsRefused) {
    ScratchFolder dir("file");
    webtest::WriteFile(dir / "a", Bytes(4, 'x'));
    for (int mode : {-1, 4, 99}) {
        LogCapture log;
        File file;
        EXPECT_FALSE(file.Open(dir / "a", mode, 0)) << mode;
        EXPECT_EQ(OpenCFile(dir / "a", mode), nullptr);
        file.Close();
    }
}

TEST(File, PositionsReadsAndWrites) {
    ScratchFolder dir("file");
    const std::string path = dir / "hundred";
    webtest::WriteFile(path, Bytes(100, 'a'));

    File append;
    ASSERT_TRUE(append.Open(path, kAppendPermission, 0));
    EXPECT_EQ(append.GetPosition(), 100);
    EXPECT_TRUE(append.Write("xyz", 3));
    EXPECT_EQ(append.GetPosition(), 103);
    append.Close();

    File file;
    ASSERT_TRUE(file.Open(path, kReadPermission, 0));
    char buffer[8];
    EXPECT_EQ(file.Read(100, buffer, 8), 3);  // offset read, short at the end: no error
    EXPECT_EQ(std::string(buffer, 3), "xyz");
    EXPECT_EQ(file.GetPosition(), 103);
    LogCapture log;
    EXPECT_EQ(file.Read(buffer, 8), 0);  // at the end: 0, no message, position kept
    EXPECT_EQ(file.GetPosition(), 103);
    EXPECT_TRUE(log.Messages().empty());
    file.Close();

    File closed;
    EXPECT_EQ(closed.Read(buffer, 1), 0);
    EXPECT_FALSE(closed.Write("a", 1));
    EXPECT_TRUE(HasMessage(log, "Reading failed because the file was not opened"));
    EXPECT_TRUE(HasMessage(log, "Writing failed because the file was not opened"));
}

TEST(File, WholeFileHelpersAndBaseFolder) {
    ScratchFolder dir("file");
    SetBaseFolder(dir.Path());
    EXPECT_EQ(webtest::Str(MakeAbsolutePath("rel/x")), dir / "rel/x");
    EXPECT_EQ(webtest::Str(MakeAbsolutePath("/abs")), "/abs");
    EXPECT_TRUE(WriteFileBytes("hello", 5, "greeting"));  // relative: inside the base folder
    EXPECT_EQ(GetFileLength("greeting"), 5);
    EXPECT_EQ(GetFileLength("missing"), 0);
    char buffer[6] = {};
    EXPECT_TRUE(ReadFileBytes("greeting", buffer, 5));
    EXPECT_FALSE(ReadFileBytes("greeting", buffer, 6));  // longer than the file
    EngineString text;
    EXPECT_TRUE(ReadFileToString(text, "greeting"));
    EXPECT_EQ(webtest::Str(text), "hello");
    EXPECT_FALSE(ReadFileToString(text, "missing"));
    ClearBaseFolder();
    EXPECT_EQ(webtest::Str(MakeAbsolutePath("rel")), "rel");
}

TEST(File, FolderHelpers) {
    ScratchFolder dir("file");
    const std::string root = dir / "list";
    ASSERT_TRUE(MakeDirectory(root));
    EXPECT_TRUE(MakeDirectory(root));  // already a folder
    for (const char* name : {"b.txt", "a.txt", ".hidden", "CVS", "backup~", "scratch.TMP"})
        webtest::WriteFile(root + "/" + name, Bytes(1, 'x'));
    std::set<EngineString> listed;
    ASSERT_TRUE(ListFolder(root, listed));
    const std::set<EngineString> expected = {EngineString((root + "/a.txt").c_str()),
                                             EngineString((root + "/b.txt").c_str())};
    EXPECT_EQ(listed, expected);
    EXPECT_FALSE(MakeDirectory(root + "/a.txt"));  // a file is there
    EXPECT_TRUE(IsRegularFile(root + "/a.txt"));

    EXPECT_TRUE(MovePath(root, dir / "moved"));
    EXPECT_TRUE(IsDirectory(dir / "moved"));
    EXPECT_TRUE(DeletePath(dir / "moved"));  // hidden entries go too
    EXPECT_FALSE(IsDirectory(dir / "moved"));
    EXPECT_FALSE(DeletePath(dir / "moved"));
}

TEST(File, PathInUseByAnAdvisoryLock) {
    ScratchFolder dir("file");
    webtest::WriteFile(dir / "entry/data", Bytes(10, 'x'));
    EXPECT_FALSE(IsPathInUse(dir / "entry"));
    const std::string path = dir / "entry/data";
    // A lock of another open file description counts as another user.
    FILE* holder = std::fopen(path.c_str(), "rb");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(flock(fileno(holder), LOCK_EX), 0);
    EXPECT_TRUE(IsPathInUse(path));
    EXPECT_TRUE(IsPathInUse(dir / "entry"));
    flock(fileno(holder), LOCK_UN);
    std::fclose(holder);
    EXPECT_FALSE(IsPathInUse(path));
    EXPECT_FALSE(IsPathInUse(dir / "nothing"));
}
