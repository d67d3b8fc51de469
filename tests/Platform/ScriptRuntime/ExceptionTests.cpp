#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ScriptAPI/OrvanEngineImage.h"
#include "ScriptAPI/OrvanException.h"
#include "TestSupport.h"

namespace {

TEST(Exception, CatchingABaseCatchesDerivedErrors) {
    try {
        throw sr::Error<System::ArgumentNullException>("name");
    } catch (const sr::Error<System::ArgumentException>& e) {
        EXPECT_EQ(e.Exception()->GetClass(), System::ArgumentNullException::StaticClass());
        EXPECT_EQ(e.Exception()->MessageUtf8(), "name");
        EXPECT_STREQ(e.what(), "System.ArgumentNullException: name");
    }
    EXPECT_THROW(throw sr::Error<System::IndexOutOfRangeException>(), sr::ScriptError);
    EXPECT_THROW(throw sr::Error<System::IndexOutOfRangeException>(), std::exception);
    EXPECT_THROW(throw sr::Error<OrvanEngine::OrvanException>("x"), sr::ScriptError);
}

TEST(Exception, RaisingAnObjectThrowsTheErrorOfItsOwnClass) {
    OrvanEngine::RegisterImage_OrvanEngine();
    struct Row {
        const sr::Class* klass;
    } rows[] = {{System::NullReferenceException::StaticClass()},
                {System::ArgumentOutOfRangeException::StaticClass()},
                {System::Security::SecurityException::StaticClass()},
                {OrvanEngine::OrvanException::StaticClass()}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.klass->FullName());
        sr::Ref<System::Exception> e = sr::CreateException(r.klass, "boom");
        ASSERT_TRUE(e);
        EXPECT_EQ(e->GetClass(), r.klass);
        try {
            sr::Raise(e.get());
        } catch (const sr::ScriptError& caught) {
            EXPECT_EQ(caught.Exception(), e.get());
            EXPECT_EQ(caught.Exception()->MessageUtf8(), "boom");
        }
    }
    sr::Ref<System::Exception> arg = sr::CreateException(System::ArgumentOutOfRangeException::StaticClass(), "");
    EXPECT_THROW(sr::Raise(arg.get()), sr::Error<System::ArgumentException>);
    EXPECT_EQ(sr::CreateException(System::String::StaticClass(), "not an exception"), nullptr);
    sr::Ref<System::Exception> byName =
        sr::CreateException(sr::GetCorlibImage(), "System", "IndexOutOfRangeException", "at 3");
    EXPECT_THROW(sr::Raise(byName.get()), sr::Error<System::IndexOutOfRangeException>);
    EXPECT_EQ(sr::CreateException(sr::GetCorlibImage(), "System", "NoSuchException", ""), nullptr);
}

void Inner() {
    SR_FRAME("Game.Track.Spawn");
    throw sr::Error<System::InvalidOperationException>("no segment");
}

TEST(Exception, TheShadowStackIsRecordedWhereTheErrorIsThrown) {
    try {
        SR_FRAME("Game.Track.Update");
        Inner();
    } catch (const sr::ScriptError& e) {
        const auto& frames = e.Exception()->Frames();
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_STREQ(frames[0].name, "Game.Track.Spawn");  // innermost first
        EXPECT_STREQ(frames[1].name, "Game.Track.Update");
        std::string trace = sr::ToUtf8(e.Exception()->stackTrace.get());
        EXPECT_EQ(trace.find("Game.Track.Spawn"), 0u);
        EXPECT_NE(trace.find("Game.Track.Update"), std::string::npos);
        EXPECT_NE(trace.find("ExceptionTests.cpp:"), std::string::npos);
    }
    EXPECT_EQ(sr::StackDepth(), 0);
}

// Pushes depth frames named by their depth, then captures the stack.
std::vector<sr::FrameInfo> CaptureAtDepth(const std::vector<std::string>& names, size_t depth) {
    if (depth == names.size()) return sr::CaptureStack();
    sr::StackFrame frame(names[depth].c_str(), "deep.cpp", int(depth));
    return CaptureAtDepth(names, depth + 1);
}

TEST(Exception, AStackDeeperThanItsFirstBlockKeepsEveryFrameOnEachThread) {
    std::vector<std::string> names;
    for (int i = 0; i < 150; ++i) names.push_back("F" + std::to_string(i));
    auto check = [&] {
        const std::vector<sr::FrameInfo> frames = CaptureAtDepth(names, 0);
        ASSERT_EQ(frames.size(), names.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].name, names[names.size() - 1 - i].c_str());  // innermost first
            EXPECT_EQ(frames[i].line, int(names.size() - 1 - i));
        }
        EXPECT_EQ(sr::StackDepth(), 0);
        // Once grown, a shallow stack reads only its own frames.
        sr::StackFrame only("Only");
        const std::vector<sr::FrameInfo> shallow = sr::CaptureStack();
        ASSERT_EQ(shallow.size(), 1u);
        EXPECT_STREQ(shallow[0].name, "Only");
    };
    check();
    std::thread other(check);
    other.join();
}

TEST(Exception, ARethrowKeepsTheFirstStack) {
    sr::Ref<System::Exception> kept;
    try {
        SR_FRAME("First");
        throw sr::Error<System::Exception>("once");
    } catch (const sr::ScriptError& e) {
        kept = sr::Ref<System::Exception>(e.Exception());
    }
    try {
        SR_FRAME("Second");
        sr::Raise(kept.get());
    } catch (const sr::ScriptError& e) {
        EXPECT_STREQ(e.Exception()->Frames().at(0).name, "First");
    }
}

TEST(Exception, RuntimeChecksRaiseTheCoreExceptions) {
    try {
        sr::Ref<System::Object> none;
        none->GetClass();
    } catch (const sr::Error<System::NullReferenceException>& e) {
        EXPECT_FALSE(e.Exception()->MessageUtf8().empty());
    }
    sr::Ref<sr::Array<int32_t>> a = sr::NewArray<int32_t>(2);
    volatile int32_t index = 5;  // a constant index would be caught by the compiler instead
    try {
        (*a)[index] = 1;
    } catch (const sr::Error<System::IndexOutOfRangeException>& e) {
        EXPECT_NE(e.Exception()->MessageUtf8().find('5'), std::string::npos);
    }
}

}  // namespace
