// The engine's log handed to the script handler, on the main thread and on
// worker threads attached through the thread table.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Platform/ScriptRuntime/Thread.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingThreadTable.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "tests/Runtime/Scripting/SceneBindings/SceneTestSupport.h"

namespace {

using OrvanEngine::Application;
using OrvanEngine::ScriptLogHandler;

struct Received {
    std::string message;
    std::string stackTrace;
    int32_t type;
    int attachCount;  // the receiving thread's slot use count during the call
    bool inScriptScope;
};

class LogForwarder : public scenetest::SceneFixture {
protected:
    void TearDown() override {
        Application::RegisterLogCallback(nullptr);
        scenetest::SceneFixture::TearDown();
    }

    // A handler that records what it gets; with echo it logs a line of its own.
    void Register(bool echo, bool threaded) {
        Application::RegisterLogCallback(ScriptLogHandler::FromCallable(
            [this, echo](sr::Ref<System::String> message, sr::Ref<System::String> trace, int32_t type) {
                {
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    m_Received.push_back({message->ToUtf8(), trace->ToUtf8(), type, GetScriptingThreadAttachCount(),
                                          sr::detail::InScriptScope()});
                }
                if (echo) OrvanEngine::Debug::Log(sr::Str("echo"));
            }));
        if (threaded) Application::SetLogCallbackDefined(true, true);
    }

    std::vector<Received> Taken() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Received;
    }

    std::mutex m_Mutex;
    std::vector<Received> m_Received;
};

TEST_F(LogForwarder, AHandlerThatLogsIsCalledOncePerMessageAndNotForItsOwn) {
    scenetest::LogRecorder recorder;
    Register(/*echo*/ true, /*threaded*/ false);
    OrvanEngine::Debug::LogWarning(sr::Str("first"));
    LogMessage("second", 0, "File", 1, kLogScriptingError, 0, 0);

    const std::vector<Received> got = Taken();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, "first");
    EXPECT_EQ(got[0].type, int32_t(kLogTypeWarning));
    EXPECT_EQ(got[1].message, "second");
    EXPECT_EQ(got[1].type, int32_t(kLogTypeError));

    // A null handler ends the forwarding.
    Application::RegisterLogCallback(nullptr);
    LogMessage("third", 0, "File", 1, kLogScriptingLog, 0, 0);
    EXPECT_EQ(Taken().size(), 2u);
}

TEST_F(LogForwarder, AWorkerThreadAttachesForTheCallAndDetachesAfterIt) {
    scenetest::LogRecorder recorder;
    Register(/*echo*/ true, /*threaded*/ true);
    int attachedAfter = -1;
    std::thread worker([&] {
        LogMessage("from a worker", 0, "File", 1, kLogScriptingLog, 0, 0);
        attachedAfter = GetScriptingThreadAttachCount();
    });
    worker.join();

    const std::vector<Received> got = Taken();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, "from a worker");
    EXPECT_EQ(got[0].attachCount, 1);
    EXPECT_TRUE(got[0].inScriptScope);
    EXPECT_EQ(attachedAfter, 0);
}

TEST_F(LogForwarder, AWorkerFindingTheThreadTableFullDropsTheMessage) {
    scenetest::LogRecorder recorder;
    Register(/*echo*/ false, /*threaded*/ true);

    // Four threads hold the four slots until released.
    std::mutex mutex;
    std::condition_variable changed;
    int attached = 0;
    bool release = false;
    std::vector<std::thread> holders;
    for (int i = 0; i < kScriptingThreadSlotCount; ++i)
        holders.emplace_back([&] {
            const bool ok = AttachScriptingThread(ScriptingGetDomain()) != nullptr;
            std::unique_lock<std::mutex> lock(mutex);
            attached += ok ? 1 : 0;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
            lock.unlock();
            if (ok) DetachScriptingThread();
        });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return attached == kScriptingThreadSlotCount; });
    }

    std::thread late([] { LogMessage("no slot left", 0, "File", 1, kLogScriptingLog, 0, 0); });
    late.join();
    EXPECT_TRUE(Taken().empty());

    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    changed.notify_all();
    for (std::thread& t : holders) t.join();

    // With the slots free again the next worker message goes through.
    std::thread again([] { LogMessage("a slot again", 0, "File", 1, kLogScriptingLog, 0, 0); });
    again.join();
    ASSERT_EQ(Taken().size(), 1u);
    EXPECT_EQ(Taken()[0].message, "a slot again");
}

}  // namespace
