#include <nlohmann/json.hpp>

#include "Plugins/Telemetry/TelemetryEvent.h"
#include "Plugins/Telemetry/TelemetryLogging.h"
#include "Plugins/Telemetry/TelemetryRegistration.h"
#include "Plugins/Telemetry/TelemetrySession.h"
#include "tests/Plugins/Telemetry/TelemetryTestSupport.h"

namespace {

using nlohmann::ordered_json;

class EnvelopeTest : public telemetrytest::TelemetryTest {
protected:
    void SetUp() override {
        TelemetryTest::SetUp();
        TelemetrySession::prepareInstance();
    }
    ordered_json render(const TelemetryEvent& store, const host::Value* extra = nullptr,
                        const std::string* postfix = nullptr) {
        std::optional<std::string> text = store.generateEventData("0000000001", extra, postfix);
        EXPECT_TRUE(text.has_value());
        return ordered_json::parse(text.value_or("{}"));
    }
};

TEST_F(EnvelopeTest, ReservedKeysComeInTheirOrderWithTheirTypes) {
    TelemetryEvent store;
    ordered_json empty = render(store);
    std::vector<std::string> keys;
    for (auto& [key, value] : empty.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"session_id", "dv_t", "dvs_t", "dvss_t", "lang", "dv", "bv", "sdkv",
                                              "osv", "bi", "bsv", "gid", "key_identifier", "idfv", "tracking_limited",
                                              "event_count", "platform", "country_short", "ntwk"}));
    EXPECT_EQ(empty["event_count"], 0);
    EXPECT_EQ(empty["platform"], "APME");
    EXPECT_EQ(empty["bv"], "1.2");
    EXPECT_EQ(empty["dv_t"], "1700000000000");
    EXPECT_EQ(empty["key_identifier"], empty["idfv"]);
    EXPECT_EQ(empty["tracking_limited"], "no");
    for (auto& [key, value] : empty.items()) {
        EXPECT_TRUE(key == "event_count" || value.is_string()) << key;
    }

    ASSERT_TRUE(store.registerEvent("Jump", nullptr));
    host::Value params = host::Value::MakeDictionary();
    params.set("Coins", host::Value::String("Forty"));
    ASSERT_TRUE(store.registerEvent("Run_End", params, nullptr));
    ASSERT_TRUE(store.registerEvent("Level", std::string("Two"), nullptr));
    ordered_json full = render(store);
    EXPECT_EQ(full.size(), 20u);
    EXPECT_EQ(full["event_count"], 3);
    ASSERT_TRUE(full["l"].is_array());
    EXPECT_EQ(full["l"][0]["e"], "jump");
    EXPECT_FALSE(full["l"][0].contains("p"));
    EXPECT_EQ(full["l"][1]["p"], (ordered_json{{"coins", "Forty"}}));
    EXPECT_EQ(full["l"][2]["p"], "Two");
    EXPECT_EQ(full["l"][2]["t"], "1700000000000");
}

TEST_F(EnvelopeTest, BadEventsAreRefusedWithTheirMessages) {
    TelemetryDebugChannel* channel = TelemetryLogging::createLogChannel("Metrics", true);
    TelemetryEvent store;
    m_Log.clear();
    EXPECT_FALSE(store.registerEvent("", channel));
    EXPECT_FALSE(store.registerEvent("a", std::string(), channel));
    EXPECT_FALSE(store.registerEvent("a", host::Value::MakeDictionary(), channel));
    EXPECT_EQ(TelemetryError::lastError(), 1);
    EXPECT_FALSE(store.eventsRegistered());
    EXPECT_EQ(m_Log,
              "metrics: A null or 0 length event name has been passed\n"
              "metrics: A null or 0 length value has been passed\n"
              "metrics: A null or 0 length parameter list has been passed\n");
}

TEST_F(EnvelopeTest, CustomKeysReachEveryInstanceAndAdditionalDataWins) {
    EXPECT_TRUE(TelemetryRegistration::registerKey("Player_Tier", "Gold"));
    EXPECT_FALSE(TelemetryRegistration::registerKey("Session_ID", "x"));
    EXPECT_EQ(TelemetryError::lastError(), 1);
    EXPECT_FALSE(TelemetryRegistration::registerKey("k", ""));
    TelemetryEvent first, second;
    EXPECT_EQ(render(first)["player_tier"], "Gold");
    host::Value extra = host::Value::MakeDictionary();
    extra.set("platform", host::Value::String("other"));
    std::string postfix = "PING";
    ordered_json pinged = render(second, &extra, &postfix);
    EXPECT_EQ(pinged["player_tier"], "Gold");
    EXPECT_EQ(pinged["platform"], "other");
    EXPECT_EQ(pinged["session_id"], *TelemetrySession::identifier() + "-PING");
    EXPECT_EQ(render(first)["platform"], "APME");
    TelemetryEvent::registerReservedKeyList({"ping"});
    EXPECT_FALSE(first.setCustomEventData("Ping", "1"));
}

TEST_F(EnvelopeTest, IdentifierCallbackNamesTheUser) {
    TelemetryRegistration::registerGameId("0000000001", [](std::string& id, bool& limited) {
        id = "ad-id";
        limited = true;
        return true;
    });
    ordered_json given = render(TelemetryEvent());
    EXPECT_EQ(given["key_identifier"], "ad-id");
    EXPECT_EQ(given["tracking_limited"], "yes");
    TelemetryRegistration::registerGameId("0000000001", [](std::string& id, bool& limited) {
        id = "ignored";
        limited = true;
        return false;
    });
    ordered_json refused = render(TelemetryEvent());
    EXPECT_EQ(refused["key_identifier"], refused["idfv"]);
    EXPECT_EQ(refused["tracking_limited"], "no");
    EXPECT_FALSE(TelemetryRegistration::registerGameId("12345", nullptr));
    EXPECT_FALSE(TelemetryRegistration::instance().gameId().has_value());
}

TEST_F(EnvelopeTest, NoSessionRendersNothing) {
    TelemetrySession::clearInterestedObjects();
    EXPECT_FALSE(TelemetryEvent().generateEventData("0000000001", nullptr, nullptr).has_value());
}

}  // namespace
