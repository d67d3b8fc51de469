#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "Plugins/Telemetry/TelemetryError.h"
#include "Plugins/Telemetry/TelemetryNetwork.h"
#include "Plugins/Telemetry/TelemetryStreamClient.h"
#include "tests/Plugins/Telemetry/LoopbackServer.h"

namespace {

using telemetrytest::LoopbackServer;
using telemetrytest::ManualQueue;
using telemetrytest::RecordingDelegate;

TEST(TelemetryTransportTest, FormPostSendsTheBodyUnderTheFormHeaders) {
    LoopbackServer server;
    RecordingDelegate delegate;
    EXPECT_EQ(TelemetryNetworkRequest::postData(TelemetryBytesOf("YWJj"), server.url("/collect"), &delegate, 5.0f,
                                                TelemetryNetworkRequest::kBehaviourSynchronous),
              -1);
    ASSERT_EQ(delegate.count(), 1u);  // delivered before the post returned
    EXPECT_EQ(delegate.heard[0].first, 200);
    EXPECT_EQ(TelemetryError::lastError(), 200);
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/collect");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].header("X_REQUEST_TYPE"), "KWTDK");
    EXPECT_EQ(requests[0].body, "YWJj");

    EXPECT_EQ(TelemetryNetworkRequest::postData({}, server.url(), &delegate, 5.0f, 0), -1);
    EXPECT_EQ(TelemetryError::lastError(), 1);
    EXPECT_FALSE(TelemetryNetworkRequest::cancelRequest(-1));
    EXPECT_EQ(TelemetryError::lastError(), 1);
}

TEST(TelemetryTransportTest, RequestIdsAreReusedAndCancelledOnesNeverDelivered) {
    LoopbackServer server;
    server.hold(true);
    RecordingDelegate delegate;
    ManualQueue queue;
    TelemetryRequestTable& table = TelemetryNetworkRequest::requestTable();
    auto post = [&] {
        return TelemetryNetworkRequest::postData(TelemetryBytesOf("x"), server.url(), &delegate, 5.0f, 0, queue.queue());
    };
    int32_t first = post();
    int32_t second = post();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_TRUE(TelemetryNetworkRequest::cancelRequest(second));  // pending: cancelled
    server.hold(false);
    EXPECT_TRUE(queue.runWhen(1));
    TelemetryTasks::completeAllTasks();
    queue.runWhen(0);
    ASSERT_EQ(delegate.count(), 1u);
    EXPECT_EQ(delegate.heard[0].first, 200);
    EXPECT_EQ(post(), 0);  // both ids are free again
    EXPECT_EQ(post(), 1);
    EXPECT_TRUE(queue.runWhen(2));
    EXPECT_TRUE(TelemetryNetworkRequest::cancelRequest(0));  // already delivered: no change
    EXPECT_EQ(table.state(0), TelemetryRequestTable::kFree);
    EXPECT_FALSE(TelemetryNetworkRequest::cancelRequest(99));
}

TEST(TelemetryTransportTest, StreamPutsNeedADeployment) {
    RecordingDelegate delegate;
    SetTelemetryDeployment({});
    EXPECT_EQ(TelemetryStreamClient::postData(TelemetryBytesOf("x"), "events", "key", &delegate, 0), -1);
    ASSERT_EQ(delegate.count(), 1u);
    EXPECT_EQ(delegate.heard[0], (std::pair<int64_t, std::string>{0, "Unable to generate put task (are credentials set correctly?)"}));

    LoopbackServer server;
    TelemetryDeployment d;
    d.streamEndpoint = server.url();
    d.streamToken = "token-1";
    SetTelemetryDeployment(d);
    ManualQueue queue;
    EXPECT_GE(TelemetryStreamClient::postData(TelemetryBytesOf("record"), "game events", "idfv\r\nX: y", &delegate, 0,
                                              queue.queue()),
              0);
    EXPECT_TRUE(queue.runWhen(1));
    EXPECT_EQ(delegate.heard.back(), (std::pair<int64_t, std::string>{200, "Successfully posted"}));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/streams/game events/records");  // the server decodes the segment
    EXPECT_EQ(requests[0].header("X-Partition-Key"), "idfvX: y");
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer token-1");
    EXPECT_EQ(requests[0].body, "record");
    server.setStatus(500);
    TelemetryStreamClient::postData(TelemetryBytesOf("record"), "events", "k", &delegate, 1);
    EXPECT_EQ(delegate.heard.back().first, 500);
    SetTelemetryDeployment({});
}

// A wait that saw no task running leaves none of their threads nor their
// state behind: the player's engine frees its allocators right after, and a
// thread still letting its captures go would free through them.
TEST(TelemetryTransportTest, AWaitThatSeesNoTaskLeavesNoThreadNorState) {
    const std::pair<const char*, std::function<void()>> waits[] = {
        {"complete", [] { TelemetryTasks::completeAllTasks(); }},
        {"bounded", [] { EXPECT_TRUE(TelemetryTasks::waitForTasks(std::chrono::seconds(30))); }},
    };
    for (const auto& [name, wait] : waits) {
        std::atomic<int> released{0};
        for (int i = 0; i < 3; ++i) {
            // Its last owner is the task: it goes as the task's state goes, slowly.
            std::shared_ptr<int> state(new int(i), [&released](int* p) {
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                delete p;
                ++released;
            });
            TelemetryTasks::run([state] {});
        }
        wait();
        EXPECT_EQ(released.load(), 3) << name;
        EXPECT_EQ(TelemetryTasks::threadCount(), 0u) << name;
    }
}

}  // namespace
