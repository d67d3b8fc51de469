#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ObjectReferenceException.h"
#include "ScriptAPI/OrvanEngineImage.h"
#include "ScriptAPI/OrvanException.h"
#include "ScriptAPI/StackTraceUtility.h"
#include "ScriptAPITestSupport.h"

namespace {

using namespace OrvanEngine;
using StringRef = sr::Ref<System::String>;

struct ProjectFolder {
    explicit ProjectFolder(const char* folder) { StackTraceUtility::SetProjectFolder(sr::Str(folder)); }
    ~ProjectFolder() { StackTraceUtility::SetProjectFolder(nullptr); }
};

TEST(EngineExceptions, CarryTheirOwnHResult) {
    struct Row {
        const char* what;
        sr::Ref<System::Exception> e;
        int32_t hresult;
        const char* message;
    } rows[] = {
        {"OrvanException()", sr::New<OrvanException>(), kEngineExceptionHResult, "The engine reported an error."},
        {"OrvanException(message)", sr::New<OrvanException>(sr::Str("no")), kEngineExceptionHResult, "no"},
        {"OrvanException(message, inner)",
         sr::New<OrvanException>(sr::Str("outer"), sr::New<System::Exception>()), kEngineExceptionHResult, "outer"},
        {"ObjectReferenceException()", sr::New<ObjectReferenceException>(), kEngineExceptionHResult,
         "The engine reported an error."},
        {"ObjectReferenceException(message)", sr::New<ObjectReferenceException>(sr::Str("gone")),
         kEngineExceptionHResult, "gone"},
        {"raised by an engine call, by name",
         sr::CreateException(RegisterImage_OrvanEngine(), "OrvanEngine", "OrvanException", "bad state"),
         kEngineExceptionHResult, "bad state"},
        {"the runtime's base", sr::New<System::Exception>(), System::Exception::kGenericHResult, ""},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(r.e) << r.what;
        EXPECT_EQ(static_cast<uint32_t>(r.e->get_HResult()), static_cast<uint32_t>(r.hresult)) << r.what;
        EXPECT_EQ(r.e->MessageUtf8(), r.message) << r.what;
    }
    EXPECT_EQ(static_cast<uint32_t>(kEngineExceptionHResult), 0x80004003u);
    try {
        throw sr::Error<OrvanException>("thrown");
    } catch (const sr::Error<OrvanException>& e) {
        EXPECT_EQ(e.Exception()->get_HResult(), kEngineExceptionHResult);
    }
}

TEST(StackTraceUtility, PostprocessingCleansRuntimeStackTexts) {
    EXPECT_EQ(StackTraceUtility::PostprocessStacktrace(nullptr, false), "");
    ProjectFolder folder("/home/dev/runner/");
    struct Row {
        const char* in;
        bool strip;
        const char* out;
    } rows[] = {
        {"Game.Track.Spawn(System.Int32) src:/home/dev/runner/Game/Track.cpp:52\n", false,
         "Game.Track.Spawn(System.Int32) (from Game/Track.cpp:52)\n"},
        {"  Game.Hud.Show() src:C:\\build\\Hud.cpp:7  \n\n", false, "Game.Hud.Show() (from C:/build/Hud.cpp:7)\n"},
        {"-> Game.A.B() [+0x1c] src:/home/dev/runner/A.cpp:1", false, "Game.A.B() (from A.cpp:1)\n"},
        {"<runtime> frame\nGame.A.B() <invoker>\nGame.C.D() <no source>\n", false, "Game.C.D()\n"},
        {"[engine]\nGame.A.B()\n", true, "Game.A.B()\n"},
        {"[engine]\n", false, "[engine]\n"},
        {"Game.A.B()\n--- native frames\nGame.C.D()\n", true, "Game.A.B()\n"},
        // Runtime frames: one before a script frame loses its position, runs of them go.
        {"System.Array.Sort() src:/rt/Array.cpp:3\nsr.Invoke() src:/rt/Invoke.cpp:9\nGame.A.B() src:/home/dev/runner/A.cpp:2\n",
         true, "sr.Invoke()\nGame.A.B() (from A.cpp:2)\n"},
        {"System.Array.Sort() src:/rt/Array.cpp:3\nGame.A.B()\n", false,
         "System.Array.Sort() (from /rt/Array.cpp:3)\nGame.A.B()\n"},
    };
    for (const Row& r : rows) EXPECT_EQ(StackTraceUtility::PostprocessStacktrace(sr::Str(r.in), r.strip), r.out) << r.in;
}

void Thrower() {
    sr::StackFrame frame("Game.Track.Spawn", "/home/dev/runner/Game/Track.cpp", 52);
    throw sr::Error<System::InvalidOperationException>("no segment");
}

TEST(StackTraceUtility, FramesShowTypeMethodAndProjectRelativePositions) {
    ProjectFolder folder("/home/dev/runner/");
    std::vector<sr::FrameInfo> frames = {
        {nullptr, "Game.Track.Spawn(System.Int32)", "/home/dev/runner/Game/Track.cpp", 52},
        {nullptr, "Game.Hud.Show", "/elsewhere/Hud.cpp", 7},
        {nullptr, "OrvanEngine.Debug.Log(System.Object)", "/home/dev/runner/ScriptAPI/Debug.cpp", 30},
        {nullptr, "NoType", nullptr, 0},
        {nullptr, nullptr, nullptr, 0},
    };
    EXPECT_EQ(StackTraceUtility::FormatFrames(frames),
              "Game.Track:Spawn(System.Int32) (from Game/Track.cpp:52)\n"
              "Game.Hud:Show() (from /elsewhere/Hud.cpp:7)\n"
              "OrvanEngine.Debug:Log(System.Object)\n");
    const sr::Method* setFolder = sr::FindMethod(StackTraceUtility::StaticClass(), "SetProjectFolder", 1, 0);
    ASSERT_NE(setFolder, nullptr);
    EXPECT_EQ(StackTraceUtility::FormatFrames({{setFolder, nullptr, nullptr, 0}}),
              "OrvanEngine.StackTraceUtility:SetProjectFolder(String)\n");
}

TEST(StackTraceUtility, AnExceptionChainGivesTheInnermostMessageAndInnerFramesFirst) {
    sr::Ref<System::Exception> inner;
    try {
        Thrower();
    } catch (const sr::ScriptError& e) {
        inner = sr::Ref<System::Exception>(e.Exception());
    }
    sr::Ref<System::Exception> outer;
    try {
        sr::StackFrame frame("Game.Track.Update", "/home/dev/runner/Game/Track.cpp", 80);
        throw sr::Error<OrvanException>(sr::New<OrvanException>(sr::Str("update failed"), inner));
    } catch (const sr::ScriptError& e) {
        outer = sr::Ref<System::Exception>(e.Exception());
    }
    StringRef message, stack;
    StackTraceUtility::ExtractStringFromExceptionInternal(outer, message, stack);
    EXPECT_EQ(message, "InvalidOperationException: no segment");
    std::string expected = "Game.Track.Spawn src:/home/dev/runner/Game/Track.cpp:52\n\n"
                           "Wrapped in OrvanException: update failed\n"
                           "Game.Track.Update src:/home/dev/runner/Game/Track.cpp:80\n\n";
    EXPECT_EQ(stack, expected);
    EXPECT_EQ(StackTraceUtility::ExceptionText(outer), "InvalidOperationException: no segment\n" + expected);

    sr::Ref<System::Exception> blank = sr::New<System::Exception>();
    blank->message = sr::Str("  ");
    StackTraceUtility::ExtractStringFromExceptionInternal(blank, message, stack);
    EXPECT_EQ(message, "Exception");

    EXPECT_THROW(StackTraceUtility::ExtractStringFromExceptionInternal(nullptr, message, stack),
                 sr::Error<System::ArgumentException>);
    EXPECT_THROW(StackTraceUtility::ExtractStringFromExceptionInternal(sr::Str("text"), message, stack),
                 sr::Error<System::ArgumentException>);
}

// The engine reaches these methods by name: SetProjectFolder at start, then
// ExtractStackTrace and ExtractStringFromExceptionInternal from its log.
TEST(StackTraceUtility, TheEngineCallsItByName) {
    const sr::Class* klass = RegisterImage_OrvanEngine()->ClassFromName("OrvanEngine", "StackTraceUtility");
    ASSERT_EQ(klass, StackTraceUtility::StaticClass());
    System::Exception* error = nullptr;

    const sr::Method* setFolder = sr::FindMethod(klass, "SetProjectFolder", 1, sr::MethodFilter::kStaticOnly);
    StringRef folder = sr::Str("/home/dev/runner/");
    void* setArgs[] = {folder.get()};
    sr::Invoke(setFolder, nullptr, setArgs, &error);
    ASSERT_EQ(error, nullptr);

    const sr::Method* extract = sr::FindMethod(klass, "ExtractStackTrace", 0, sr::MethodFilter::kStaticOnly);
    ASSERT_NE(extract, nullptr);
    sr::Ref<System::Object> trace;
    {
        sr::StackFrame frame("Game.Hud.Update", "/home/dev/runner/Game/Hud.cpp", 12);
        trace = sr::Ref<System::Object>(sr::Invoke(extract, nullptr, nullptr, &error));
    }
    ASSERT_EQ(error, nullptr);
    EXPECT_EQ(sr::Ref<System::String>(static_cast<System::String*>(trace.get())),
              "Game.Hud:Update() (from Game/Hud.cpp:12)\n");  // its own frame left out

    const sr::Method* fromException =
        sr::FindMethod(klass, "ExtractStringFromExceptionInternal", 3, sr::MethodFilter::kStaticOnly);
    ASSERT_NE(fromException, nullptr);
    sr::Ref<System::Exception> e = sr::New<OrvanException>(sr::Str("boom"));
    StringRef message, stack;
    void* args[] = {e.get(), &message, &stack};
    sr::Invoke(fromException, nullptr, args, &error);
    ASSERT_EQ(error, nullptr);
    EXPECT_EQ(message, "OrvanException: boom");
    EXPECT_EQ(stack, "\n");

    const sr::Method* post = sr::FindMethod(klass, "PostprocessStacktrace", 2, sr::MethodFilter::kStaticOnly);
    StringRef text = sr::Str("Game.A.B() src:/home/dev/runner/A.cpp:3");
    // A boolean argument fills a whole 32-bit cell, as the engine stores it.
    uint32_t strip = 0;
    void* postArgs[] = {text.get(), &strip};
    sr::Ref<System::Object> cleaned(sr::Invoke(post, nullptr, postArgs, &error));
    EXPECT_EQ(cleaned->ToString(), "Game.A.B() (from A.cpp:3)\n");
    StackTraceUtility::SetProjectFolder(nullptr);
}

}  // namespace
