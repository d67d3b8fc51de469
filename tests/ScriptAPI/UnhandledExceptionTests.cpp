#include <gtest/gtest.h>

#include <thread>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/OrvanException.h"
#include "ScriptAPI/UnhandledExceptionHandler.h"
#include "ScriptAPITestSupport.h"

namespace {

using namespace OrvanEngine;

sr::Ref<System::Exception> ChainOfThree() {
    sr::Ref<System::Exception> innermost = sr::New<System::InvalidOperationException>();
    innermost->message = sr::Str("innermost");
    sr::Ref<System::Exception> middle = sr::New<System::ArgumentException>();
    middle->message = sr::Str("middle");
    middle->innerException = innermost;
    return sr::New<OrvanException>(sr::Str("outer"), middle);
}

sr::Ref<System::UnhandledExceptionEventArgs> ArgsFor(sr::Ref<System::Object> exception, bool isTerminating = true) {
    // The domain builds these; a handler of our own catches them.
    sr::Ref<System::UnhandledExceptionEventArgs> caught;
    auto grab = sr::UnhandledExceptionHandler::FromCallable(
        [&](sr::Ref<System::Object>, sr::Ref<System::UnhandledExceptionEventArgs> args) { caught = args; });
    sr::GetDomain()->AddUnhandledExceptionHandler(grab);
    sr::GetDomain()->RaiseUnhandledException(exception.get(), isTerminating);
    sr::GetDomain()->RemoveUnhandledExceptionHandler(grab);
    return caught;
}

TEST(UnhandledExceptions, OnAWorkerThreadEveryExceptionOfTheChainIsLoggedAndTheProcessGoesOn) {
    sr::Ref<System::UnhandledExceptionEventArgs> args = ArgsFor(ChainOfThree());
    ASSERT_TRUE(args);
    apitest::EngineLog().clear();
    std::thread worker([&] {
        sr::ScriptScope scope;
        UnhandledExceptionHandler::HandleUnhandledException(nullptr, args);
    });
    worker.join();
    const std::vector<std::string>& log = apitest::EngineLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "2|Unhandled exception: OrvanEngine.OrvanException: outer");
    EXPECT_EQ(log[1], "2|Inner exception: System.ArgumentException: middle");
    EXPECT_EQ(log[2], "2|Inner exception: System.InvalidOperationException: innermost");
}

TEST(UnhandledExceptions, AReportThatIsNotTerminatingIsLeftToTheEngineThatLoggedIt) {
    sr::Ref<System::UnhandledExceptionEventArgs> args = ArgsFor(ChainOfThree(), false);
    ASSERT_TRUE(args);
    apitest::EngineLog().clear();
    // On the main thread too: the game goes on.
    UnhandledExceptionHandler::HandleUnhandledException(nullptr, args);
    EXPECT_TRUE(apitest::EngineLog().empty());
}

TEST(UnhandledExceptions, OnlyExceptionObjectsArePrinted) {
    apitest::EngineLog().clear();
    sr::Ref<System::UnhandledExceptionEventArgs> args = ArgsFor(sr::Str("not an exception"));
    std::thread worker([&] {
        sr::ScriptScope scope;
        UnhandledExceptionHandler::HandleUnhandledException(nullptr, args);
    });
    worker.join();
    EXPECT_TRUE(apitest::EngineLog().empty());
    EXPECT_THROW(UnhandledExceptionHandler::HandleUnhandledException(nullptr, nullptr),
                 sr::Error<System::NullReferenceException>);
}

TEST(UnhandledExceptionsDeathTest, OnTheMainThreadTheProcessEndsAfterTheLog) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // What the runtime start does once, by name.
            const sr::Method* install = sr::FindMethod(UnhandledExceptionHandler::StaticClass(), "RegisterUECatcher",
                                                       0, sr::MethodFilter::kStaticOnly);
            System::Exception* error = nullptr;
            sr::Invoke(install, nullptr, nullptr, &error);
            sr::GetDomain()->RaiseUnhandledException(ChainOfThree().get(), true);
        },
        ::testing::ExitedWithCode(1),
        "Unhandled exception: OrvanEngine.OrvanException: outer.*"
        "Inner exception: System.ArgumentException: middle.*"
        "Inner exception: System.InvalidOperationException: innermost");
}

}  // namespace

namespace {

TEST(UnhandledExceptions, TheNativeStopReturnsAtOnceOutsideATerminatingReport) {
    // Called directly or for an exception the engine caught, it must not end the process.
    OrvanEngine::UnhandledExceptionHandler::NativeUnhandledExceptionHandler();
    EXPECT_FALSE(sr::IsHandlingTerminatingReport());
    sr::GetDomain()->RaiseUnhandledException(sr::Str("caught").get(), false);
    SUCCEED();
}

}  // namespace
