#include <zlib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Platform/Host/Application.h"
#include "Platform/Host/NotificationCenter.h"
#include "Plugins/Telemetry/TelemetryDataCache.h"
#include "Plugins/Telemetry/TelemetryDataManager.h"
#include "Plugins/Telemetry/TelemetryEvent.h"
#include "Plugins/Telemetry/TelemetryMetrics.h"
#include "Plugins/Telemetry/TelemetryMetricsProperties.h"
#include "Plugins/Telemetry/TelemetryPing.h"
#include "Plugins/Telemetry/TelemetryRegistration.h"
#include "Plugins/Telemetry/TelemetrySession.h"
#include "Plugins/Telemetry/TelemetryStreamClient.h"
#include "tests/Plugins/Telemetry/LoopbackServer.h"
#include "tests/Plugins/Telemetry/TelemetryTestSupport.h"

namespace {

using nlohmann::json;
using telemetrytest::LoopbackServer;
using telemetrytest::PumpMainQueueUntil;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Gunzip(const TelemetryBytes& gz) {
    z_stream s{};
    inflateInit2(&s, 31);
    s.next_in = const_cast<Bytef*>(gz.data());
    s.avail_in = static_cast<uInt>(gz.size());
    std::string out(1 << 20, '\0');
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&s, Z_FINISH), Z_STREAM_END);
    EXPECT_EQ(s.avail_in, 0u);
    out.resize(out.size() - s.avail_out);
    inflateEnd(&s);
    return out;
}

std::vector<std::string> EventNames(const TelemetryEvent::Records& records) {
    std::vector<std::string> names;
    for (const host::Value& r : records) names.push_back(r.find("e")->stringValue());
    return names;
}

std::vector<std::string> EventNames(const json& envelope) {
    std::vector<std::string> names;
    for (const json& r : envelope.value("l", json::array())) names.push_back(r["e"]);
    return names;
}

class MetricsTest : public telemetrytest::TelemetryTest {
protected:
    void SetUp() override {
        TelemetryTest::SetUp();
        TelemetryDeployment d;
        d.streamEndpoint = m_Server.url();
        d.streamToken = "token";
        d.streams[0] = "events";
        SetTelemetryDeployment(d);
        ASSERT_TRUE(TelemetryRegistration::registerGameId("0000000001", nullptr));
    }
    std::vector<std::string> cacheFiles() {
        TelemetryDataCache cache(nullptr);
        return cache.getCachedFileList();
    }
    static void post(const char* name) { host::NotificationCenter::defaultCenter().post(name); }
    static bool uploadDone() { return TelemetryMetricsManager::dataManager()->pendingRequestId() == -1; }
    static bool pingDone() { return TelemetryMetricsManager::sessionPing()->postRequestId() == -1; }

    LoopbackServer m_Server;
};

TEST_F(MetricsTest, AForegroundPeriodIsCachedUploadedAndDeleted) {
    std::vector<std::string> atGain, atLoss;
    TelemetryMetrics::registerCallback(0, [&](int) {
        atGain = EventNames(TelemetryMetricsManager::dataManager()->events().eventData());
    });
    TelemetryMetrics::registerCallback(1, [&](int) {
        atLoss = EventNames(TelemetryMetricsManager::dataManager()->events().eventData());
    });
    ASSERT_TRUE(TelemetryMetrics::initWithFlags(0));
    EXPECT_EQ(atGain, (std::vector<std::string>{"initialboot", "update"}));
    EXPECT_FALSE(TelemetryMetrics::initWithFlags(0));
    EXPECT_EQ(TelemetryError::lastError(), 2);

    ASSERT_TRUE(m_Server.waitForRequests(1));  // the ping, at once
    ASSERT_TRUE(PumpMainQueueUntil(pingDone));
    EXPECT_FALSE(std::filesystem::exists(cacheFolder() + "/ping.data"));
    json ping = json::parse(Gunzip(*TelemetryBase64::decode(m_Server.requests()[0].body)));
    EXPECT_EQ(ping["session_id"], *TelemetrySession::identifier() + "-PING");
    EXPECT_EQ(ping["ping"], "yes");
    EXPECT_EQ(ping["l"][0]["p"]["session_id"], *TelemetrySession::identifier());

    EXPECT_TRUE(TelemetryMetrics::logEvent("Jump", std::string("High")));
    EXPECT_FALSE(TelemetryMetrics::logEvent("SessionEnded"));
    EXPECT_EQ(TelemetryError::lastError(), 1);
    host::Value saved;
    TelemetryMetricsManager::dataManager()->dataCache().waitForCurrentDataWrite();  // written off the main thread
    ASSERT_TRUE(host::ReadPropertyListFile(cacheFolder() + "/active.data", saved));
    EXPECT_EQ(EventNames(json::parse(saved.stringValue())), (std::vector<std::string>{"initialboot", "update", "jump"}));

    post(host::kApplicationDidEnterBackgroundNotification);
    EXPECT_EQ(atLoss, (std::vector<std::string>{"initialboot", "update", "jump"}));
    std::vector<std::string> files = cacheFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(cacheFolder() + "/active.data"));
    std::string envelope = ReadFile(cacheFolder() + "/" + files[0]);
    json sent = json::parse(envelope);
    EXPECT_EQ(EventNames(sent), (std::vector<std::string>{"initialboot", "update", "jump", "sessionended"}));
    EXPECT_EQ(sent["ping_sent"], "yes");
    EXPECT_EQ(sent["saved_event"], "no");
    ASSERT_TRUE(m_Server.waitForRequests(2));
    auto upload = m_Server.requests()[1];
    EXPECT_EQ(upload.path, "/streams/events/records");
    EXPECT_EQ(Gunzip(*TelemetryBase64::decode(upload.body)), envelope);
    ASSERT_TRUE(PumpMainQueueUntil(uploadDone));
    EXPECT_TRUE(cacheFiles().empty());  // 200: deleted
    EXPECT_FALSE(TelemetryMetricsManager::dataManager()->pingCompleted());
    TelemetryMetrics::registerCallback(0, nullptr);
    TelemetryMetrics::registerCallback(1, nullptr);
}

TEST_F(MetricsTest, FailedUploadsStayCachedAndPingsRetry) {
    m_Server.setStatus(500);
    ASSERT_TRUE(TelemetryMetrics::initWithFlags(1));
    ASSERT_TRUE(m_Server.waitForRequests(1));
    ASSERT_TRUE(PumpMainQueueUntil(pingDone));
    advanceSeconds(30);
    host::RunLoop::main().runTurn();  // the next attempt is due
    ASSERT_TRUE(m_Server.waitForRequests(2));
    ASSERT_TRUE(PumpMainQueueUntil(pingDone));
    host::Value pings;

    TelemetryMetrics::logEvent("jump");
    post(host::kApplicationDidEnterBackgroundNotification);
    ASSERT_TRUE(m_Server.waitForRequests(3));
    ASSERT_TRUE(PumpMainQueueUntil(uploadDone));
    std::vector<std::string> files = cacheFiles();
    ASSERT_EQ(files.size(), 1u);  // 500: kept
    EXPECT_EQ(json::parse(ReadFile(cacheFolder() + "/" + files[0]))["ping_sent"], "no");
    ASSERT_TRUE(host::ReadPropertyListFile(cacheFolder() + "/ping.data", pings));
    EXPECT_EQ(pings.arrayValue().size(), 1u);  // one unacknowledged ping event

    m_Server.setStatus(200);  // the next foreground period sends the cache and the pings
    post(host::kApplicationWillEnterForegroundNotification);
    ASSERT_TRUE(m_Server.waitForRequests(5));
    ASSERT_TRUE(PumpMainQueueUntil([] { return uploadDone() && pingDone(); }));
    EXPECT_TRUE(cacheFiles().empty());
    json ping;  // the cached upload and the ping travel side by side
    for (size_t i : {3, 4}) {
        json sent = json::parse(Gunzip(*TelemetryBase64::decode(m_Server.requests()[i].body)));
        if (sent["ping"] == "yes") ping = sent;
    }
    EXPECT_EQ(EventNames(ping), (std::vector<std::string>{"ping", "ping"}));  // the unanswered one travels again
}

// Pings the server never answered wait in "ping.data"; only the newest 32
// are kept, and a run without pings adds none.
TEST_F(MetricsTest, UnansweredPingsAreBoundedAndARunWithoutPingsAddsNone) {
    SetTelemetryDeployment({});  // every ping fails at once
    ASSERT_TRUE(TelemetryMetrics::initWithFlags(1));
    for (int i = 0; i < 40; ++i) {
        post(host::kApplicationDidEnterBackgroundNotification);
        post(host::kApplicationWillEnterForegroundNotification);
    }
    auto pingSessions = [this] {
        host::Value pings;
        EXPECT_TRUE(host::ReadPropertyListFile(cacheFolder() + "/ping.data", pings));
        std::vector<std::string> sessions;
        if (pings.isArray())
            for (const host::Value& r : pings.arrayValue())
                sessions.push_back(r.find("p")->find("session_id")->stringValue());
        return sessions;
    };
    std::vector<std::string> kept = pingSessions();
    ASSERT_EQ(kept.size(), TelemetryPing::kMaximumPingEvents);
    EXPECT_EQ(kept.back(), *TelemetrySession::identifier());  // the newest survive

    ASSERT_TRUE(TelemetryMetrics::shutdown());
    ASSERT_TRUE(TelemetryMetrics::initWithFlags(1 | kTelemetryFlagNoPing));
    post(host::kApplicationDidEnterBackgroundNotification);
    post(host::kApplicationWillEnterForegroundNotification);
    EXPECT_EQ(pingSessions(), kept);
}

// A foreground period that never ends (and no server to take its events):
// the store never holds more than its maximum, each full store becomes one
// cached envelope with every event in its order, and the cache keeps the
// ten newest of them.
TEST_F(MetricsTest, ALongForegroundPeriodOfflineKeepsABoundedStoreAndTheTenNewestEnvelopes) {
    SetTelemetryDeployment({});  // every put fails at once
    ASSERT_TRUE(TelemetryMetrics::initWithFlags(1));
    TelemetryDataManager* manager = TelemetryMetricsManager::dataManager();
    const size_t atStart = manager->events().eventData().size();  // the session's own start events
    const size_t maximum = TelemetryDataManager::kMaximumQueuedEvents;
    size_t most = 0;
    int logged = 0;
    const auto log = [&](int count) {
        for (int i = 0; i < count; ++i, ++logged) {
            telemetrytest::s_WallClock += 0.01;  // each full store's file named apart
            ASSERT_TRUE(TelemetryMetrics::logEvent("step", std::to_string(logged)));
            most = std::max(most, manager->events().eventData().size());
            PumpMainQueueUntil(uploadDone);
        }
    };
    log(int(maximum - atStart) + 30);
    EXPECT_LE(most, maximum);
    std::vector<std::string> files = cacheFiles();
    ASSERT_EQ(files.size(), 1u);
    const json first = json::parse(ReadFile(cacheFolder() + "/" + files[0]));
    std::vector<std::string> values;
    for (const json& r : first["l"])
        if (r["e"] == "step") values.push_back(r["p"]);
    ASSERT_EQ(values.size(), maximum - atStart);
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], std::to_string(i));
    EXPECT_EQ(manager->events().eventData().size(), 30u);  // the rest wait in the store
    manager->dataCache().waitForCurrentDataWrite();
    host::Value saved;
    ASSERT_TRUE(host::ReadPropertyListFile(cacheFolder() + "/active.data", saved));
    EXPECT_EQ(EventNames(json::parse(saved.stringValue())).size(), 30u);

    log(int(maximum) * 12);  // months of play
    EXPECT_LE(most, maximum);
    files = cacheFiles();
    ASSERT_EQ(files.size(), 10u);  // the oldest dropped
    const json newest = json::parse(ReadFile(cacheFolder() + "/" + files.back()));
    EXPECT_EQ(newest["l"].back()["p"], std::to_string(logged - 31));
}

TEST_F(MetricsTest, HeadlessRunsKeepTheirEnvelopesAndASecondLaunchHasNoBoot) {
    SetTelemetryDeployment({});  // nothing configured: puts fail at once
    ASSERT_TRUE(TelemetryMetrics::initWithFlags(1));
    TelemetryMetrics::logEvent("jump");
    ASSERT_TRUE(TelemetryMetrics::shutdown());
    std::vector<std::string> files = cacheFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(EventNames(json::parse(ReadFile(cacheFolder() + "/" + files[0]))),
              (std::vector<std::string>{"initialboot", "update", "jump", "sessionended"}));
    EXPECT_FALSE(TelemetryMetrics::logEvent("jump"));
    EXPECT_EQ(TelemetryError::lastError(), 3);

    ASSERT_TRUE(TelemetryMetrics::initWithFlags(1));  // the second launch
    EXPECT_TRUE(TelemetryMetricsManager::dataManager()->events().eventData().empty());
}

TEST_F(MetricsTest, AKilledRunIsRestoredAsASavedEvent) {
    TelemetrySession::prepareInstance();
    {
        TelemetryDataManager run("", 1);
        run.events().registerEvent("jump", nullptr);
        run.newEventLogged();
    }  // killed: no focus loss
    TelemetryDataManager next("", 1);
    ASSERT_EQ(next.dataCache().cacheList().size(), 1u);
    std::string restored = ReadFile(cacheFolder() + "/" + next.dataCache().cacheList()[0]);
    EXPECT_NE(restored.find("\"saved_event\":\"yes\""), std::string::npos);
    EXPECT_EQ(restored.find("\"saved_event\":\"no\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(cacheFolder() + "/active.data"));
}

TEST_F(MetricsTest, InitialisingWithoutAGameIdLeavesTheLibraryDown) {
    TelemetryRegistration::registerGameId("12", nullptr);
    EXPECT_FALSE(TelemetryMetrics::initWithFlags(1));
    EXPECT_EQ(TelemetryError::lastError(), 7);
    EXPECT_EQ(TelemetryMetricsManager::dataManager(), nullptr);
    TelemetryRegistration::registerGameId("0000000001", nullptr);
    EXPECT_TRUE(TelemetryMetrics::initWithFlags(1));  // not refused as a second start
}

}  // namespace
