#include <gtest/gtest.h>

#include <string>

#include "Runtime/Core/Objects/ScriptingHooks.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "ScriptAPI/OrvanException.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace {

using scriptingtest::LogRecorder;
using scriptingtest::ScopedScriptManager;

template <class E, class F>
std::string MessageOf(F&& raise) {
    try {
        raise();
    } catch (const sr::Error<E>& e) {
        return e.Exception()->MessageUtf8();
    } catch (...) {
        return "<other exception>";
    }
    return "<none>";
}

TEST(ScriptExceptions, EachRaiserThrowsItsClassWithTheFormattedMessage) {
    ScopedScriptManager manager;
    EXPECT_EQ(MessageOf<System::ArgumentException>([] { RaiseArgumentException("bad %d", 7); }), "bad 7");
    EXPECT_EQ(MessageOf<System::IndexOutOfRangeException>([] { RaiseIndexOutOfRangeException("at %s", "3"); }),
              "at 3");
    EXPECT_EQ(MessageOf<System::NullReferenceException>([] { RaiseNullReferenceException("GetRef"); }), "GetRef");
    EXPECT_EQ(MessageOf<System::Security::SecurityException>([] { RaiseSecurityException("no"); }), "no");
    EXPECT_EQ(MessageOf<System::InvalidOperationException>(
                  [] { RaiseScriptingExceptionFromCorlib("System", "InvalidOperationException", "%s", "state"); }),
              "state");
    // Through the core's entry point and the bridge's hooks.
    EXPECT_EQ(MessageOf<OrvanEngine::OrvanException>([] { RaiseOrvanException("Index out of bounds."); }),
              "Index out of bounds.");
    EXPECT_EQ(MessageOf<System::NullReferenceException>([] { RaiseNullReferenceForObject(nullptr); }), "");
    EXPECT_EQ(MessageOf<System::NullReferenceException>([] { ScriptingCheckArgumentNotNull(nullptr); }), "(null)");
    int value = 0;
    EXPECT_NO_THROW(ScriptingCheckArgumentNotNull(&value));
}

TEST(ScriptExceptions, MessagesAreCutTo5119Characters) {
    const std::string longText(6000, 'x');
    const std::string raised =
        MessageOf<System::ArgumentException>([&] { RaiseArgumentException("%s", longText.c_str()); });
    EXPECT_EQ(raised, std::string(5119, 'x'));
}

TEST(ScriptExceptionLog, AnExceptionIsOneEntryWithItsTextsTheFileTextAndTheInstanceID) {
    ScopedScriptManager manager;
    sr::Ref<System::Exception> exception =
        sr::CreateException(System::ArgumentException::StaticClass(), "it broke");
    ScriptingExceptionInfo info;
    ExtractExceptionInfo(exception.get(), info);
    EXPECT_EQ(std::string(info.message.c_str()), "ArgumentException: it broke");
    EXPECT_EQ(info.line, 0);
    EXPECT_EQ(info.column, -1);
    EXPECT_EQ(std::string(info.file.c_str()), "currently not available on vantrix");

    for (const char* prefix : {"", "Prefix: "}) {
        LogRecorder log;
        LogScriptingException(exception.get(), 1234, prefix);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].message, std::string(prefix) + "ArgumentException: it broke");
        EXPECT_EQ(log.entries[0].mode, 0x20104);
        EXPECT_EQ(log.entries[0].line, 0);
        EXPECT_EQ(log.entries[0].file, "currently not available on vantrix");
        EXPECT_EQ(log.entries[0].instanceID, 1234);
    }
}

TEST(ScriptExceptionLog, AFailingExtractionIsReportedAndTheEntryKeepsEmptyTexts) {
    ScopedScriptManager manager;
    // The script side refuses an object that is no exception.
    sr::Ref<System::String> notAnException = sr::Str("nothing");
    LogRecorder log;
    LogScriptingException(notAnException.get(), 5, nullptr);
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0].message,
              "Couldn't extract exception string from exception (another exception of class 'ArgumentException' was "
              "thrown while processing the stack trace)");
    EXPECT_EQ(log.entries[1].message, "");
    EXPECT_EQ(log.entries[1].stackTrace, "");
    EXPECT_EQ(log.entries[1].mode, 0x20104);
    EXPECT_EQ(log.entries[1].file, "currently not available on vantrix");
}

TEST(ScriptExceptionLog, WithoutTheScriptSideTheStepsAreQuiet) {
    // No script manager: nothing was looked up.
    sr::Ref<System::Exception> exception = sr::CreateException(System::ArgumentException::StaticClass(), "x");
    ScriptingExceptionInfo info;
    ExtractExceptionInfo(exception.get(), info);
    EXPECT_TRUE(info.message.empty());
    EXPECT_EQ(info.column, -1);
    EngineString out = "unchanged";
    PostprocessStackTrace("raw", out);
    EXPECT_EQ(std::string(out.c_str()), "unchanged");
}

// Logs from inside script code, as a script method does.
std::vector<scriptingtest::LogEntry> LogFromScript(int mode, std::string* console = nullptr) {
    ScriptingInvocation invocation("BridgeTest.dll", "BridgeTest", "Probe", "LogFromScript");
    invocation.arguments.AddInt(mode);
    LogRecorder log;
    invocation.Invoke();
    EXPECT_EQ(invocation.exception, nullptr);
    if (console) *console = log.console;
    return log.With("probe message");
}

TEST(ScriptExceptionLog, TheLogHookPutsTheScriptStackOnMainThreadEntries) {
    ScopedScriptManager manager;
    std::string console;
    std::vector<scriptingtest::LogEntry> plain = LogFromScript(kLogError, &console);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_NE(plain[0].stackTrace.find("Probe:LogFromScript"), std::string::npos) << plain[0].stackTrace;
    // The raw trace of the console output ends with the entry's file and line.
    EXPECT_NE(console.find("[Probe.cpp line 42]"), std::string::npos) << console;

    std::vector<scriptingtest::LogEntry> fromScript = LogFromScript(kLogScriptingError, &console);
    ASSERT_EQ(fromScript.size(), 1u);
    EXPECT_NE(fromScript[0].stackTrace.find("Probe:LogFromScript"), std::string::npos);
    EXPECT_EQ(console.find("[Probe.cpp line 42]"), std::string::npos) << console;

    std::vector<scriptingtest::LogEntry> none = LogFromScript(kLogError | kLogDontExtractStacktrace);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].stackTrace, "");
}

TEST(ScriptExceptionLog, TheHookLeavesWithItsManager) {
    {
        ScopedScriptManager manager;
    }
    std::vector<scriptingtest::LogEntry> entries;
    {
        LogRecorder log;
        scriptingtest::Probe::LogFromScript(kLogError);
        entries = log.With("probe message");
    }
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].stackTrace, "");
}

TEST(ScriptExceptionLog, TheProjectFolderIsHandedOverOnce) {
    ScopedScriptManager manager;
    EngineString out;
    PostprocessStackTrace("", out);
    const sr::Field* folder = manager->FindScriptingClass("OrvanEngine.dll", "OrvanEngine", "StackTraceUtility")
                                  ->FieldFromName("projectFolder");
    ASSERT_NE(folder, nullptr);
    auto* stored = static_cast<sr::Ref<System::String>*>(folder->staticAddress);
    ASSERT_TRUE(stored->get());
    EXPECT_EQ((*stored)->ToUtf8(), "VANTRIXTOBEIMPLEMENTED");
    // A later change on the script side is not undone by the engine.
    *stored = sr::Str("elsewhere");
    PostprocessStackTrace("", out);
    EXPECT_EQ((*stored)->ToUtf8(), "elsewhere");
}

}  // namespace
