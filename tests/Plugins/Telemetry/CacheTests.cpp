#include <filesystem>
#include <fstream>

#include "Platform/Host/PropertyList.h"
#include "Plugins/Telemetry/TelemetryCodecs.h"
#include "Plugins/Telemetry/TelemetryDataCache.h"
#include "Plugins/Telemetry/TelemetryLogging.h"
#include "tests/Plugins/Telemetry/TelemetryTestSupport.h"

namespace {

class CacheTest : public telemetrytest::TelemetryTest {
protected:
    void SetUp() override {
        TelemetryTest::SetUp();
        m_Channel = TelemetryLogging::createLogChannel("Metrics", true);
        m_Cache = std::make_unique<TelemetryDataCache>(m_Channel);
        m_Cache->initialiseCacheList();
    }
    void cacheAt(double seconds, const std::string& text) {
        telemetrytest::s_WallClock = seconds;
        m_Cache->cacheData(text);
    }
    TelemetryDebugChannel* m_Channel = nullptr;
    std::unique_ptr<TelemetryDataCache> m_Cache;
};

TEST_F(CacheTest, KeepsTheTenNewestUnderCheckedNames) {
    hosttest::WriteText(cacheFolder() + "/active.data", "");
    hosttest::WriteText(cacheFolder() + "/.DS_Store", "");
    for (int i = 0; i < 11; ++i) cacheAt(1700000000.0 + i, "{\"n\":" + std::to_string(i) + "}");
    std::vector<std::string> names = m_Cache->getCachedFileList();
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), "1700000001000." + std::to_string(TelemetryCrc::generateFromString("{\"n\":1}")));
    EXPECT_TRUE(std::filesystem::exists(cacheFolder() + "/active.data"));
    EXPECT_EQ(m_Cache->peekCachedData(), "{\"n\":10}");
    m_Cache->popCachedData();
    EXPECT_EQ(m_Cache->peekCachedData(), "{\"n\":9}");
}

TEST_F(CacheTest, UnverifiedFilesAreDiscardedOnTheWay) {
    cacheAt(1700000000.0, "older");
    cacheAt(1700000001.0, "newer");
    std::string newest = m_Cache->cacheList().back();
    std::ofstream(cacheFolder() + "/" + newest, std::ios::app) << "edited";
    hosttest::WriteText(cacheFolder() + "/1800000000000", "no extension");
    m_Cache->initialiseCacheList();
    m_Log.clear();
    EXPECT_EQ(m_Cache->peekCachedData(), "older");
    EXPECT_EQ(m_Log, "metrics: Discarding cache file 1800000000000 as it's content cannot be verified\n"
                     "metrics: Discarding cache file " + newest + " as it's content cannot be verified\n");
    EXPECT_FALSE(std::filesystem::exists(cacheFolder() + "/" + newest));
    std::filesystem::remove(cacheFolder() + "/" + m_Cache->cacheList().back());  // gone from the disk
    EXPECT_FALSE(m_Cache->peekCachedData().has_value());
    m_Cache->popCachedData();  // nothing to do
}

TEST_F(CacheTest, CurrentDataIsReadOnce) {
    std::string envelope = "{\"saved_event\":\"no\"}";
    EXPECT_TRUE(m_Cache->saveCurrentData(&envelope));
    std::string empty;
    m_Cache->saveCurrentData(&empty);  // leaves the earlier file
    EXPECT_FALSE(m_Cache->saveCurrentData(nullptr));
    EXPECT_EQ(TelemetryError::lastError(), 3);
    std::optional<std::string> first, second;
    EXPECT_TRUE(m_Cache->getCurrentData(&first));
    EXPECT_TRUE(m_Cache->getCurrentData(&second));
    EXPECT_EQ(first, envelope);
    EXPECT_FALSE(second.has_value());
    EXPECT_TRUE(m_Cache->getCachedFileList().empty());
}

// The writer's thread frees what it holds through the engine's allocators
// as it ends, which the exit takes down right after its last wait for the
// envelope: so it is joined, never left to end by itself, and once its
// write is waited for (or the envelope cleared) it is gone.
TEST_F(CacheTest, TheWritersThreadIsGoneOnceItsWriteIsWaitedFor) {
    for (int i = 0; i < 200; ++i) {
        const std::string envelope = "{\"n\":" + std::to_string(i) + "}";
        m_Cache->saveCurrentData(&envelope);
        if (i % 2)
            m_Cache->waitForCurrentDataWrite();
        else
            m_Cache->clearCurrentData();
        ASSERT_EQ(telemetrytest::WriterThreads(), 0) << i;
    }
}

// The envelope is written by a thread of its own while the events go on.
TEST_F(CacheTest, TheNewestEnvelopeHandedOverReachesTheDisk) {
    for (int i = 0; i < 200; ++i) {
        const std::string envelope = "{\"n\":" + std::to_string(i) + "}";
        m_Cache->saveCurrentData(&envelope);
        // A write under way never shows as a cache file.
        ASSERT_TRUE(m_Cache->getCachedFileList().empty()) << i;
    }
    m_Cache->waitForCurrentDataWrite();
    host::Value saved;
    ASSERT_TRUE(host::ReadPropertyListFile(cacheFolder() + "/active.data", saved));
    EXPECT_EQ(saved.stringValue(), "{\"n\":199}");

    // Cleared right after an envelope is handed over: nothing is left behind.
    for (int i = 0; i < 20; ++i) {
        const std::string envelope = "{\"late\":" + std::to_string(i) + "}";
        m_Cache->saveCurrentData(&envelope);
        m_Cache->clearCurrentData();
        m_Cache->waitForCurrentDataWrite();
        ASSERT_FALSE(std::filesystem::exists(cacheFolder() + "/active.data")) << i;
    }
    std::optional<std::string> none;
    EXPECT_TRUE(m_Cache->getCurrentData(&none));
    EXPECT_FALSE(none.has_value());

    // A write cut short by the process's end leaves no cache file.
    hosttest::WriteText(cacheFolder() + "/active.data.tmp.99", "torn");
    m_Cache->initialiseCacheList();
    EXPECT_TRUE(m_Cache->cacheList().empty());
    EXPECT_FALSE(std::filesystem::exists(cacheFolder() + "/active.data.tmp.99"));
}

TEST_F(CacheTest, PingListsMergeNewBeforeOld) {
    host::Value::Array old{host::Value::String("old")};
    m_Cache->savePingData(&old);
    host::Value::Array fresh{host::Value::String("new")};
    m_Cache->savePingData(&fresh);
    EXPECT_EQ(fresh, (host::Value::Array{host::Value::String("new"), host::Value::String("old")}));
    host::Value::Array read;
    m_Cache->getPingData(&read);
    EXPECT_EQ(read, fresh);
    host::Value::Array again;
    m_Cache->getPingData(&again);
    EXPECT_TRUE(again.empty());
}

}  // namespace
