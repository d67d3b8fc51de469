#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Platform/Host/HostSystem.h"
#include "Runtime/Core/Threads/Thread.h"

namespace {

// Leaves the process-wide hooks as it found them.
class LogMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Thread::SetMainThread();
        m_Output = GetLogOutputCallback();
        m_Entry = GetLogEntryCallback();
        SetLogOutputCallback(nullptr);
        SetLogEntryCallback(nullptr);
        s_Listened.clear();
    }
    void TearDown() override {
        SetScriptLogCallback(nullptr, false);
        SetLogPreprocessCallback(nullptr);
        ClearLogListeners();
        SetLogOutputCallback(m_Output);
        SetLogEntryCallback(m_Entry);
    }

    struct Listened {
        LogType type;
        std::string format;
        std::string text;
    };
    static inline std::vector<Listened> s_Listened;
    static void RecordingListener(LogType type, const char* format, va_list args) {
        char buffer[4096];
        std::vsnprintf(buffer, sizeof(buffer), format, args);
        s_Listened.push_back({type, format, buffer});
    }

    LogOutputCallback m_Output = nullptr;
    LogEntryCallback m_Entry = nullptr;
};

TEST_F(LogMessageTest, ConsoleFormKeepsBlankAndLineFeedWithEmptyTrace) {
    testing::internal::CaptureStdout();
    LogMessage("X", 0, "", 7, kLogError, 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "X\n \n(Filename:  Line: 7)\n\n");

    testing::internal::CaptureStdout();
    LogMessage("Y", 2, "f.cpp", 3, kLogError, 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Y\n \n(Error: 2 Filename: f.cpp Line: 3)\n\n");
}

TEST_F(LogMessageTest, ListenersGetTypeAndErrorNumberForm) {
    AddLogListener(&RecordingListener);
    LogCapture capture;
    LogMessage("broken", 2, "", 1, kLogError, 0, 0);
    LogMessage("fine", 0, "", 1, kLogLog, 0, 0);
    ASSERT_EQ(s_Listened.size(), 2u);
    EXPECT_EQ(s_Listened[0].type, kLogTypeError);
    EXPECT_EQ(s_Listened[0].format, "%s (Error: %d)\n\n");
    EXPECT_EQ(s_Listened[0].text, "broken (Error: 2)\n\n");
    EXPECT_EQ(s_Listened[1].type, kLogTypeLog);
    EXPECT_EQ(s_Listened[1].text, "fine\n\n");

    ClearLogListeners();
    LogMessage("after clear", 0, "", 1, kLogLog, 0, 0);
    EXPECT_EQ(s_Listened.size(), 2u);
}

TEST_F(LogMessageTest, ModeDecidesLogTypeAndOutputKind) {
    struct Case {
        int mode;
        LogType type;
        int kind;
    };
    const Case cases[] = {
        {0x1, kLogTypeError, 0},      {0x2, kLogTypeAssert, 1},      {0x4, kLogTypeLog, 3},
        {0x200, kLogTypeWarning, 2},  {0x11, kLogTypeError, 0},      {0x8011, kLogTypeError, 0},
        {0x804, kLogTypeError, 3},    {0x4100, kLogTypeError, 0},    {0x4200, kLogTypeWarning, 2},
        {0x4400, kLogTypeLog, 3},     {0x20104, kLogTypeException, 3}, {0x80, kLogTypeWarning, 2},
        {0x1000, kLogTypeWarning, 0}, {0, kLogTypeLog, 0},
    };
    AddLogListener(&RecordingListener);
    for (const Case& c : cases) {
        s_Listened.clear();
        LogCapture capture;
        LogMessage("m", 0, "", 1, c.mode, 0, 0);
        ASSERT_EQ(s_Listened.size(), 1u) << std::hex << c.mode;
        EXPECT_EQ(s_Listened[0].type, c.type) << std::hex << c.mode;
        ASSERT_EQ(capture.OutputKinds().size(), 1u);
        EXPECT_EQ(capture.OutputKinds()[0], c.kind) << std::hex << c.mode;
    }
}

TEST_F(LogMessageTest, OutputCallbackDecidesWhetherStandardOutputSeesIt) {
    static int calls = 0;
    calls = 0;
    SetLogOutputCallback([](int, const char*, va_list) { return ++calls, 0; });
    testing::internal::CaptureStdout();
    LogMessage("taken", 0, "", 1, kLogLog, 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(calls, 1);

    SetLogOutputCallback([](int, const char*, va_list) { return ++calls, 1; });
    testing::internal::CaptureStdout();
    ConsolePrintf("passed %d\n", 5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "passed 5\n");
    EXPECT_EQ(calls, 2);
}

// The script callback logs again (dropped: same thread) and has a worker log
// (delivered to console and listeners, but not to the callback, which was
// installed for the main thread only).
TEST_F(LogMessageTest, ReentryOnOneThreadIsDroppedOtherThreadsAreNot) {
    static std::vector<std::string> scriptSaw;
    scriptSaw.clear();
    SetScriptLogCallback(
        [](const char* message, const char*, LogType) {
            scriptSaw.push_back(message);
            LogMessage("nested", 0, "", 1, kLogLog, 0, 0);
            std::thread worker([] { LogMessage("worker", 0, "", 1, kLogLog, 0, 0); });
            worker.join();
        },
        false);
    AddLogListener(&RecordingListener);
    LogCapture capture;
    LogMessage("outer", 0, "", 1, kLogLog, 0, 0);

    EXPECT_EQ(scriptSaw, std::vector<std::string>{"outer"});
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"worker", "outer"}));
    ASSERT_EQ(s_Listened.size(), 2u);
    EXPECT_EQ(s_Listened[0].text, "worker\n\n");
    EXPECT_EQ(capture.Output().find("nested"), std::string::npos);

    // The guard is released again afterwards.
    LogMessage("again", 0, "", 1, kLogLog, 0, 0);
    EXPECT_EQ(scriptSaw.size(), 2u);
}

TEST_F(LogMessageTest, AnyThreadFlagLetsWorkersReachTheScriptCallback) {
    static std::atomic<int> calls{0};
    calls = 0;
    SetScriptLogCallback([](const char*, const char*, LogType) { ++calls; }, true);
    LogCapture capture;
    std::thread([] { LogMessage("w", 0, "", 1, kLogLog, 0, 0); }).join();
    EXPECT_EQ(calls.load(), 1);
}

TEST_F(LogMessageTest, PreprocessHookAddsTracesAndMayMoveTheLocation) {
    SetLogPreprocessCallback([](const char*, EngineString& scriptTrace, EngineString& outputTrace, int,
                                EngineString& file, int& line, int, int) {
        scriptTrace = "script trace";
        outputTrace = "output trace";
        file = "Game.cs";
        line = 42;
    });
    static std::vector<std::string> scriptTraces;
    scriptTraces.clear();
    SetScriptLogCallback([](const char*, const char* trace, LogType) { scriptTraces.push_back(trace); }, true);
    LogCapture capture;
    LogMessage("msg", 0, "", 1, kLogScriptingLog, 7, 0);

    EXPECT_EQ(scriptTraces, std::vector<std::string>{"script trace"});
    ASSERT_EQ(capture.Entries().size(), 1u);
    const LogCapture::Entry e = capture.Entries()[0];
    EXPECT_EQ(e.text, "msg\nscript trace");
    EXPECT_EQ(e.file, "Game.cs");
    EXPECT_EQ(e.line, 42);
    EXPECT_EQ(e.instanceID, 7);
    EXPECT_EQ(capture.Output(), "msg\noutput trace \n(Filename: Game.cs Line: 42)\n\n");
}

TEST_F(LogMessageTest, TheShortFormsRecordTheirSourceFileButPrintNone) {
    LogCapture capture;
    const int line = __LINE__ + 1;
    WarningString("from here");
    LogMessage("named", 0, LogSourceFile{"elsewhere.cpp"}, 5, kLogLog, 0, 0);
    SetLogPreprocessCallback([](const char*, EngineString&, EngineString&, int, EngineString& file, int&, int, int) {
        file = "Game.cs";
    });
    const int hookLine = __LINE__ + 1;
    LogString("moved by the hook");

    const std::vector<LogCapture::Entry> entries = capture.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].file, __FILE__);
    EXPECT_EQ(entries[0].line, line);
    EXPECT_EQ(entries[1].file, "elsewhere.cpp");
    EXPECT_EQ(entries[2].file, "Game.cs");
    EXPECT_EQ(capture.Output(), "from here\n \n(Filename:  Line: " + std::to_string(line) + ")\n\n" +
                                    "named\n \n(Filename:  Line: 5)\n\n" +
                                    "moved by the hook\n \n(Filename: Game.cs Line: " + std::to_string(hookLine) +
                                    ")\n\n");
}

TEST_F(LogMessageTest, LongMessagesPassWhole) {
    const std::string longText(5000, 'q');
    LogCapture capture;
    LogMessage(longText.c_str(), 0, "", 1, kLogLog, 0, 0);
    EXPECT_EQ(capture.Output(), longText + "\n \n(Filename:  Line: 1)\n\n");
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{longText});
}

TEST_F(LogMessageTest, PrintLongTextByLinesSplitsAndSkipsEmptyLines) {
    struct Case {
        std::string text;
        int limit;
        std::vector<size_t> lengths;
    };
    const Case cases[] = {
        {"a\r\n\r\nb", -1, {1, 1}},
        {std::string(2500, 'x'), -1, {1023, 1023, 454}},
        {"\n\r\nabcdefg\n", 3, {3, 3, 1}},
        {"", -1, {}},
        {"\r\n\n", -1, {}},
        {std::string(1500, 'y') + "\nz", 2000, {1500, 1}},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        PrintLongTextByLines(c.text.c_str(), c.limit);
        std::vector<size_t> lengths;
        const std::string out = capture.Output();
        for (size_t start = 0, nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1)
            lengths.push_back(nl - start);
        EXPECT_EQ(lengths, c.lengths) << c.text.substr(0, 20);
        for (int kind : capture.OutputKinds()) EXPECT_EQ(kind, kLogOutputConsole);
    }
}

TEST_F(LogMessageTest, SystemLogOutputForwardsAndLetsStandardOutputSeeIt) {
    host::SetSystemLogTarget(false);
    SetLogOutputCallback(&LogOutputToSystemLog);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    LogMessage("to the system log", 0, "", 9, kLogLog, 0, 0);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "to the system log\n \n(Filename:  Line: 9)\n\n");
    EXPECT_EQ(err, out);
}

}  // namespace
