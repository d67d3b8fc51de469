#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptBehaviourInvoke.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace {

using scriptingtest::LogRecorder;
using scriptingtest::Probe;
using scriptingtest::ScopedScriptManager;

// Counts the domain's UnhandledException reports while it lives.
class UnhandledReports {
public:
    UnhandledReports()
        : m_Handler(sr::UnhandledExceptionHandler::FromCallable(
              [this](sr::Ref<System::Object>, sr::Ref<System::UnhandledExceptionEventArgs> args) {
                  ++count;
                  if (args->get_IsTerminating()) ++terminating;
                  last = args->get_ExceptionObject().get();
              })) {
        sr::GetDomain()->AddUnhandledExceptionHandler(m_Handler);
    }
    ~UnhandledReports() { sr::GetDomain()->RemoveUnhandledExceptionHandler(m_Handler); }
    int count = 0;
    int terminating = 0;
    System::Object* last = nullptr;

private:
    sr::Ref<sr::UnhandledExceptionHandler> m_Handler;
};

class Invocation : public ::testing::Test {
protected:
    ScriptingMethodPtr Method(const char* name) {
        return manager->FindMethodByClassName("BridgeTest.dll", "BridgeTest", "Probe", name);
    }
    ScopedScriptManager manager;
};

TEST_F(Invocation, AThrowingMethodGivesNullKeepsTheExceptionLogsOnceAndReportsItNotTerminating) {
    ScriptingInvocation invocation("BridgeTest.dll", "BridgeTest", "Probe", "Throw");
    ASSERT_NE(invocation.method, nullptr);
    invocation.objectInstanceID = 777;
    UnhandledReports reports;
    LogRecorder log;
    ScriptingExceptionPtr out = nullptr;
    EXPECT_EQ(invocation.Invoke(&out), nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(invocation.exception, out);
    EXPECT_EQ(out->MessageUtf8(), "boom");

    int exceptionEntries = 0;
    for (const scriptingtest::LogEntry& entry : log.entries)
        if (entry.mode & 0x20000) {
            ++exceptionEntries;
            EXPECT_EQ(entry.instanceID, 777);
            EXPECT_EQ(entry.message, "ArgumentException: boom");
        }
    EXPECT_EQ(exceptionEntries, 1);
    // The engine's catcher is subscribed too, and prints nothing for it.
    EXPECT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(reports.count, 1);
    EXPECT_EQ(reports.terminating, 0);
    EXPECT_EQ(reports.last, out);
}

TEST_F(Invocation, WithLoggingOffTheExceptionIsStillKeptAndReported) {
    ScriptingInvocation invocation(Method("Throw"));
    invocation.logException = false;
    UnhandledReports reports;
    LogRecorder log;
    EXPECT_EQ(invocation.Invoke(), nullptr);
    EXPECT_NE(invocation.exception, nullptr);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(reports.count, 1);
}

TEST_F(Invocation, ACallWithoutArgumentsGivesWhatTheInvocationGives) {
    // The engine's per-frame calls skip the invocation object: the result,
    // the exception, its log entry and its report must stay the same.
    struct Outcome {
        bool hasResult = false;
        bool value = false;
        std::string exception;
        std::vector<std::pair<std::string, int>> log;  // message, instance ID
        int reports = 0;
        int terminating = 0;
    };
    struct Case {
        const char* method;
        bool logException;
    };
    const Case cases[] = {
        {"ReturnTrue", true},
        {"ReturnFalse", true},
        {"Throw", true},
        {"Throw", false},
        {"Sum", true},  // value parameters read null pointers: a NullReferenceException
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + (c.logException ? " logged" : " not logged"));
        ScriptingMethodPtr method = Method(c.method);
        ASSERT_NE(method, nullptr);
        auto run = [&](auto call) {
            Outcome o;
            UnhandledReports reports;
            LogRecorder log;
            ScriptingExceptionPtr out = reinterpret_cast<ScriptingExceptionPtr>(&o);  // cleared by the call
            ScriptingObjectPtr result = call(&out);
            if (result) {
                o.hasResult = true;
                o.value = *static_cast<const bool*>(ScriptingObjectUnbox(result));
            }
            if (out) o.exception = out->MessageUtf8();
            for (const scriptingtest::LogEntry& entry : log.entries) o.log.emplace_back(entry.message, entry.instanceID);
            o.reports = reports.count;
            o.terminating = reports.terminating;
            return o;
        };
        const Outcome byInvocation = run([&](ScriptingExceptionPtr* out) {
            ScriptingInvocationNoArgs invocation(method);
            invocation.objectInstanceID = 31;
            invocation.logException = c.logException;
            return invocation.Invoke(out);
        });
        const Outcome direct = run([&](ScriptingExceptionPtr* out) {
            return InvokeScriptingMethodNoArgs(method, nullptr, 31, c.logException, out);
        });
        EXPECT_EQ(direct.hasResult, byInvocation.hasResult);
        EXPECT_EQ(direct.value, byInvocation.value);
        EXPECT_EQ(direct.exception, byInvocation.exception);
        EXPECT_EQ(direct.log, byInvocation.log);
        EXPECT_EQ(direct.reports, byInvocation.reports);
        EXPECT_EQ(direct.terminating, 0);
        const bool throws = std::string(c.method) == "Throw" || std::string(c.method) == "Sum";
        EXPECT_EQ(!direct.exception.empty(), throws);
        EXPECT_EQ(direct.reports, throws ? 1 : 0);
        EXPECT_EQ(direct.log.size(), throws && c.logException ? 1u : 0u);
    }
}

TEST_F(Invocation, ATerminatingReportReachesTheHandlersMarkedSo) {
    sr::Ref<System::Exception> exception = sr::CreateException(System::ArgumentException::StaticClass(), "escaped");
    UnhandledReports reports;
    std::thread worker([&] {
        sr::ScriptScope scope;
        LogRecorder log;
        ReportTerminatingScriptingException(exception.get());
    });
    worker.join();
    EXPECT_EQ(reports.count, 1);
    EXPECT_EQ(reports.terminating, 1);
}

TEST_F(Invocation, InvokeSucceededNeedsNoExceptionAndATrueResult) {
    EXPECT_TRUE(ScriptingInvocation(Method("ReturnTrue")).InvokeSucceeded());
    EXPECT_FALSE(ScriptingInvocation(Method("ReturnFalse")).InvokeSucceeded());
    LogRecorder quiet;
    EXPECT_FALSE(ScriptingInvocation(Method("Throw")).InvokeSucceeded());
}

TEST_F(Invocation, ArgumentsOfEveryKindReachTheMethod) {
    ScriptingInvocation sum(Method("Sum"));
    sum.arguments.AddInt(1);
    sum.arguments.AddInt(-20);
    sum.arguments.AddInt(300);
    EXPECT_EQ(*static_cast<int32_t*>(ScriptingObjectUnbox(sum.Invoke())), 281);

    // A 64-bit value and a float beside a boolean do not overlap.
    ScriptingInvocation twice(Method("Twice"));
    twice.arguments.AddInt64(int64_t(1) << 40);
    EXPECT_EQ(*static_cast<int64_t*>(ScriptingObjectUnbox(twice.Invoke())), int64_t(1) << 41);
    ScriptingInvocation scale(Method("Scale"));
    scale.arguments.AddFloat(2.5f);
    scale.arguments.AddBoolean(true);
    EXPECT_EQ(*static_cast<float*>(ScriptingObjectUnbox(scale.Invoke())), -2.5f);

    ScriptingInvocation echo(Method("Echo"));
    echo.arguments.AddString("h\xc3\xa9llo");
    ScriptingObjectPtr text = echo.Invoke();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(ScriptingStringToUtf8(static_cast<ScriptingStringPtr>(text)).c_str()), "h\xc3\xa9llo");
    EXPECT_EQ(echo.arguments.GetArgumentType(0), ScriptingArguments::kArgumentString);
}

TEST_F(Invocation, TheCountChecksCompareWithTheParameterCount) {
    ScriptingInvocation call(Method("WithDefault"));
    call.arguments.AddInt(1);
    EXPECT_FALSE(call.arguments.ArgumentCountMatchesMethod(call.method));
    EXPECT_FALSE(call.Check());
    EXPECT_EQ(call.InvokeChecked(), nullptr);
    call.AdjustArgumentCount();  // never raises
    EXPECT_EQ(call.arguments.GetCount(), 1);
    call.arguments.AddInt(2);
    call.arguments.AddInt(3);
    call.AdjustArgumentCount();
    EXPECT_EQ(call.arguments.GetCount(), 2);
    EXPECT_TRUE(call.Check());
    EXPECT_EQ(*static_cast<int32_t*>(ScriptingObjectUnbox(call.InvokeChecked())), 3);
}

// A script component with its script instance linked, and the delayed-call
// manager of the table.
class DelayedInvoke : public ::testing::Test {
protected:
    void SetUp() override {
        calls = static_cast<DelayedCallManager*>(Object::CreateByClassID(kClassDelayedCallManager));
        SetManagerByIndex(kManagerDelayedCall, calls);
        behaviour = static_cast<ScriptBehaviour*>(Object::CreateByClassID(kClassScriptBehaviour));
        instance = static_cast<scriptingtest::WellFormedScript*>(
            ScriptingObjectNew(scriptingtest::WellFormedScript::StaticClass()));
        keep = sr::Ref<System::Object>(instance);
        LinkScriptingWrapperToObject(instance, behaviour);
    }
    void TearDown() override {
        if (behaviour) DestroySingleObject(behaviour);
        DestroySingleObject(calls);
    }
    void Queue(const char* name, float delay) {
        ScriptBehaviourInvokeDelayed(behaviour, sr::Str(name).get(), delay);
    }

    ScopedScriptManager manager;
    DelayedCallManager* calls = nullptr;
    ScriptBehaviour* behaviour = nullptr;
    scriptingtest::WellFormedScript* instance = nullptr;
    sr::Ref<System::Object> keep;
};

TEST_F(DelayedInvoke, ADueCallRunsTheNamedMethodOnce) {
    Queue("Ping", 0.0f);
    EXPECT_EQ(calls->GetCallCount(), 1u);
    calls->Update(kDelayedCallFrame);
    calls->Update(kDelayedCallFrame);
    EXPECT_EQ(instance->pings, 1);
    EXPECT_EQ(calls->GetCallCount(), 0u);
}

TEST_F(DelayedInvoke, TheInternalCallQueuesItForTheWrapperOfTheBehaviour) {
    using Body = void (*)(System::Object*, System::String*, float);
    auto body = reinterpret_cast<Body>(sr::ResolveInternalCall("OrvanEngine.ScriptBehaviour::Invoke"));
    ASSERT_NE(body, nullptr);
    body(instance, sr::Str("Ping").get(), 0.0f);
    calls->Update(kDelayedCallFixedStep);
    EXPECT_EQ(instance->pings, 1);
    EXPECT_THROW(body(nullptr, sr::Str("Ping").get(), 0.0f), sr::Error<System::NullReferenceException>);
}

TEST_F(DelayedInvoke, NothingRunsForADestroyedBehaviourOrOneWithoutScriptInstance) {
    Queue("Ping", 0.0f);
    DestroySingleObject(behaviour);
    behaviour = nullptr;
    calls->Update(kDelayedCallFrame);
    EXPECT_EQ(instance->pings, 0);
    EXPECT_EQ(calls->GetCallCount(), 0u);

    behaviour = static_cast<ScriptBehaviour*>(Object::CreateByClassID(kClassScriptBehaviour));
    Queue("Ping", 0.0f);
    calls->Update(kDelayedCallFrame);
    EXPECT_EQ(instance->pings, 0);
}

}  // namespace
