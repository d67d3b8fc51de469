// The notification service, its script classes and the controller's
// notification and tournament callbacks on the headless host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Notifications/NotificationServices.h"
#include "Classes/OrvanAppController.h"
#include "Classes/TournamentRouting.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/Clock.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/Services/TournamentService.h"
#include "Plugins/Shell/PluginServices.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Player/PluginMessageQueue.h"
#include "ScriptAPI/Notifications.h"
#include "ScriptAPI/OrvanEngineImage.h"

namespace {

using host::Value;
using System::Collections::ArrayList;
using System::Collections::Hashtable;
using namespace OrvanEngine;

std::vector<std::string>& Logged() {
    static std::vector<std::string> lines;
    return lines;
}
void RecordEntry(const char* text, int, const char*, int, int, int, int) { Logged().push_back(text ? text : ""); }

// What a script exception says.
template<class F>
std::string Thrown(F&& call) {
    try {
        call();
    } catch (const sr::ScriptError& e) {
        return e.what();
    } catch (...) {
        return "(other)";
    }
    return "";
}

class NotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetNotificationServicesForTesting();
        services::TournamentService::Shared().Reset();
        RegisterImage_OrvanEngine();
        RegisterNotificationBindings();
        Logged().clear();
        m_PreviousEntry = GetLogEntryCallback();
        SetLogEntryCallback(&RecordEntry);
    }
    void TearDown() override {
        SetLogEntryCallback(m_PreviousEntry);
        ResetNotificationServicesForTesting();
    }
    LogEntryCallback m_PreviousEntry = nullptr;
};

TEST_F(NotificationTest, ScriptValuesBecomePlatformValuesAndBack) {
    sr::Ref<Hashtable> table = Hashtable::New();
    table->Add(sr::Str("n"), sr::Box(int32_t(5)));
    sr::Ref<ArrayList> pair = ArrayList::New();
    pair->Add(sr::Box(int32_t(1)));
    pair->Add(sr::Box(int32_t(2)));
    table->Add(sr::Str("l"), pair);
    table->Add(sr::Str("s"), sr::Str("x"));
    table->Add(sr::Str("q"), sr::Box(int64_t(1) << 40));
    table->Add(sr::Str("f"), sr::Box(1.5f));
    table->Add(sr::Str("b"), sr::Box(true));
    table->Add(sr::Str("e"), ArrayList::New());
    const std::optional<Value> dictionary = ToPlatformObject(table.get());
    ASSERT_TRUE(dictionary && dictionary->isDictionary());
    EXPECT_EQ(dictionary->find("n")->numberTypeCode(), 'i');
    ASSERT_TRUE(dictionary->find("l")->isArray());
    EXPECT_EQ(dictionary->find("l")->arrayValue().size(), 2u);
    EXPECT_EQ(dictionary->find("l")->arrayValue()[1].intValue(), 2);
    EXPECT_EQ(dictionary->find("s")->stringValue(), "x");
    EXPECT_TRUE(dictionary->find("e")->isArray() && dictionary->find("e")->arrayValue().empty());

    // Back: 64-bit integers, floats and bools keep their types.
    sr::Ref<System::Object> back = ToScriptObject(*dictionary);
    auto* again = dynamic_cast<Hashtable*>(back.get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(sr::Unbox<int64_t>(again->get_Item(sr::Str("q").get())), int64_t(1) << 40);
    EXPECT_EQ(sr::Unbox<float>(again->get_Item(sr::Str("f").get())), 1.5f);
    EXPECT_EQ(sr::Unbox<bool>(again->get_Item(sr::Str("b").get())), true);
    EXPECT_EQ(sr::Unbox<int32_t>(again->get_Item(sr::Str("n").get())), 5);
}

TEST_F(NotificationTest, BytesDatesAndBadKeys) {
    sr::Ref<ArrayList> bytes = ArrayList::New();
    for (uint8_t b : {1, 2, 3}) bytes->Add(sr::Box(b));
    const std::optional<Value> data = ToPlatformObject(bytes.get());
    ASSERT_TRUE(data && data->isData());
    EXPECT_EQ(data->dataValue(), (std::vector<uint8_t>{1, 2, 3}));
    auto* list = dynamic_cast<ArrayList*>(ToScriptObject(*data).get());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->get_Count(), 3);
    EXPECT_EQ(sr::Unbox<uint8_t>(list->get_Item(2)), 3);

    const System::DateTime reference(2001, 1, 1, 0, 0, 0, System::DateTimeKind::Utc);
    const std::optional<Value> date = ToPlatformObject(sr::Box(reference).get());
    ASSERT_TRUE(date && date->isDate());
    EXPECT_EQ(date->dateValue() - host::kSecondsFrom1970To2001, 0.0);
    EXPECT_EQ(sr::Unbox<System::DateTime>(ToScriptObject(*date)).ticks, 631139040000000000);

    sr::Ref<Hashtable> badKey = Hashtable::New();
    badKey->Add(sr::Box(int32_t(1)), sr::Str("v"));
    sr::Ref<ArrayList> mixedBytes = ArrayList::New();
    mixedBytes->Add(sr::Box(uint8_t(1)));
    mixedBytes->Add(sr::Str("x"));
    for (System::Object* bad : {static_cast<System::Object*>(badKey.get()), static_cast<System::Object*>(mixedBytes.get()),
                                sr::Box(int16_t(1)).get()})
        EXPECT_NE(Thrown([&] { ToPlatformObject(bad); }).find("Invalid key/value type."), std::string::npos);
}

TEST_F(NotificationTest, FireDatesOutsideTheTickRangeRaiseLikeDatesOutsideTheDateRange) {
    EXPECT_EQ(LocalNotification::FireDateFromSeconds(0).ticks, 631139040000000000);
    EXPECT_EQ(LocalNotification::FireDateFromSeconds(1.5).ticks, 631139040000000000 + 15000000);
    EXPECT_EQ(LocalNotification::SecondsFromFireDate(System::DateTime(2001, 1, 1, 0, 0, 1, System::DateTimeKind::Utc)), 1.0);
    for (double seconds : {1e300, -1e300, std::nan(""), 1e12})
        EXPECT_NE(Thrown([&] { LocalNotification::FireDateFromSeconds(seconds); }).find("ArgumentOutOfRangeException"),
                  std::string::npos)
            << seconds;
}

TEST_F(NotificationTest, RemotePayloads) {
    struct Case {
        const char* name;
        Value payload;
        const char* alert;
        bool showView;
        int badge;
        const char* sound;
        std::vector<std::string> userInfoKeys;
    };
    Value aps = Value::MakeDictionary({{"alert", Value::String("Hello")}, {"badge", Value::Int32(3)},
                                       {"sound", Value::String("ding")}});
    Value alertDictionary = Value::MakeDictionary(
        {{"alert", Value::MakeDictionary({{"body", Value::String("Body")}, {"show-view", Value::Bool(false)}})}});
    const Case cases[] = {
        {"aps with alert text", Value::MakeDictionary({{"aps", aps}, {"other", Value::Int32(1)}}), "Hello", true, 3, "ding",
         {"other"}},
        {"alert dictionary", Value::MakeDictionary({{"aps", alertDictionary}}), "Body", false, 0, "", {}},
        {"no aps", Value::MakeDictionary({{"a", Value::Int32(1)}, {"b", Value::String("x")}}), "", true, 0, "", {"a", "b"}},
    };
    for (const Case& c : cases) {
        const RemoteNotificationRecord r = ParseRemotePayload(c.payload);
        EXPECT_EQ(r.alertBody, c.alert) << c.name;
        EXPECT_EQ(r.showView, c.showView) << c.name;
        EXPECT_EQ(r.badge, c.badge) << c.name;
        EXPECT_EQ(r.soundName, c.sound) << c.name;
        EXPECT_EQ(r.userInfo.keys(), c.userInfoKeys) << c.name;
    }
}

TEST_F(NotificationTest, RegistrationWarningsTokensAndErrors) {
    host::HostOptions options;
    host::Application app(options, nullptr);
    const std::string warning = "Warning: NotificationServices.RegisterForLocalNotificationTypes() and "
                                "NotificationServices.RegisterForRemoteNotificationTypes() were requested with "
                                "different notification types. Registered types used in the last call will be used "
                                "for both local and remote notifications.";
    EXPECT_EQ(NotificationServices::get_deviceToken(), nullptr);
    NotificationServices::RegisterForRemoteNotificationTypes(RemoteNotificationType(3));
    NotificationServices::RegisterForLocalNotificationTypes(LocalNotificationType(7));
    NotificationServices::RegisterForLocalNotificationTypes(LocalNotificationType(3));
    size_t warnings = 0;
    for (const std::string& line : Logged()) warnings += line.rfind(warning, 0) == 0;
    EXPECT_EQ(warnings, 1u);
    NotificationServices::UnregisterForRemoteNotifications();
    Logged().clear();
    NotificationServices::RegisterForLocalNotificationTypes(LocalNotificationType(1));
    EXPECT_TRUE(Logged().empty());

    OrvanAppController controller;
    controller.didFailToRegisterForRemoteNotifications(app, host::NotificationError{});
    EXPECT_EQ(NotificationServices::get_registrationError()->ToUtf8(), "unknown error");
    EXPECT_FALSE(services::TournamentService::Shared().Token().has_value());
    controller.didRegisterForRemoteNotifications(app, {0xde, 0xad, 0x0b, 0x1f});
    EXPECT_EQ(services::TournamentService::Shared().Token(), std::optional<std::string>("dead0b1f"));
    ASSERT_NE(NotificationServices::get_deviceToken(), nullptr);
    EXPECT_EQ(NotificationServices::get_deviceToken()->Length(), 4);
}

// Hands the controller only the notification callbacks, so that life-cycle
// events leave the engine alone.
struct NotificationForwarder final : host::ApplicationDelegate {
    OrvanAppController controller;
    void didReceiveLocalNotification(host::Application& app, const host::LocalNotification& n) override {
        controller.didReceiveLocalNotification(app, n);
    }
};

struct HookPlugins final : NullPluginServices {
    int localIds = 0;
    void pluginsNoteLocalNotificationId(const host::Value*) override { ++localIds; }
};

TEST_F(NotificationTest, ScriptCallsAndTheVirtualClock) {
    host::HostOptions options;
    NotificationForwarder forwarder;
    host::Application app(options, &forwarder);
    HookPlugins plugins;
    IPluginServices* previous = SetPluginServices(&plugins);

    EXPECT_EQ(NotificationServices::get_localNotifications()->Length(), 0);
    EXPECT_EQ(NotificationServices::get_remoteNotifications()->Length(), 0);
    for (int32_t index : {0, -1})
        EXPECT_NE(Thrown([&] { NotificationServices::GetLocalNotification(index); }).find("Index out of bounds."),
                  std::string::npos);
    for (auto call : {&NotificationServices::ScheduleLocalNotification, &NotificationServices::PresentLocalNotificationNow,
                      &NotificationServices::CancelLocalNotification}) {
        const std::string thrown = Thrown([&] { call(nullptr); });
        EXPECT_NE(thrown.find("NullReferenceException"), std::string::npos) << thrown;
        EXPECT_NE(thrown.find("(null)"), std::string::npos) << thrown;
    }

    // Received while active: listed, the plugins' hook not told.
    app.deliverAppEvent(host::AppEvent::Active);
    sr::Ref<LocalNotification> notification = LocalNotification::New();
    EXPECT_EQ(notification->get_fireDate().ticks, LocalNotification::kReferenceTicks);
    notification->set_alertBody(sr::Str("Soon"));
    notification->set_fireDate(LocalNotification::FireDateFromSeconds(app.currentDate() + 2));
    NotificationServices::ScheduleLocalNotification(notification);
    EXPECT_EQ(NotificationServices::get_scheduledLocalNotifications()->Length(), 1);
    auto& clock = static_cast<host::VirtualClock&>(app.runLoop().clock());
    clock.advance(1000000000);
    app.fireDueLocalNotifications(app.currentDate());
    EXPECT_EQ(NotificationServices::get_localNotificationCount(), 0);
    clock.advance(1500000000);
    app.fireDueLocalNotifications(app.currentDate());
    ASSERT_EQ(NotificationServices::get_localNotificationCount(), 1);
    EXPECT_EQ(NotificationServices::GetLocalNotification(0)->get_alertBody()->ToUtf8(), "Soon");
    EXPECT_EQ(NotificationServices::get_scheduledLocalNotifications()->Length(), 0);
    EXPECT_EQ(plugins.localIds, 0);

    // In the background the hook hears of it.
    app.deliverAppEvent(host::AppEvent::Background);
    NotificationServices::PresentLocalNotificationNow(notification);
    EXPECT_EQ(plugins.localIds, 1);
    EXPECT_EQ(NotificationServices::get_localNotificationCount(), 2);
    NotificationServices::ClearLocalNotifications();
    EXPECT_EQ(NotificationServices::get_localNotifications()->Length(), 0);
    SetPluginServices(previous);
}

TEST_F(NotificationTest, UserInfoCrossesTheScriptBoundary) {
    sr::Ref<LocalNotification> notification = LocalNotification::New();
    EXPECT_EQ(notification->get_userInfo()->get_Count(), 0);
    sr::Ref<Hashtable> info = Hashtable::New();
    info->Add(sr::Str("level"), sr::Box(int32_t(4)));
    notification->set_userInfo(info.get());
    EXPECT_EQ(sr::Unbox<int32_t>(notification->get_userInfo()->get_Item(sr::Str("level").get())), 4);
    sr::Ref<Hashtable> bad = Hashtable::New();
    bad->Add(sr::Box(int32_t(1)), sr::Str("v"));
    EXPECT_NE(Thrown([&] { notification->set_userInfo(bad.get()); }).find("Invalid key/value type."), std::string::npos);
    EXPECT_EQ(notification->get_userInfo()->get_Count(), 1);
}

TEST_F(NotificationTest, RemoteUserInfoAnswersWhetherItHoldsAKey) {
    AppQueueRemoteNotification(Value::MakeDictionary(
        {{"aps", Value::MakeDictionary({{"alert", Value::String("Hi")}})}, {"level", Value::Int32(4)}}));
    ASSERT_EQ(NotificationServices::get_remoteNotificationCount(), 1);
    sr::Ref<Hashtable> info = NotificationServices::GetRemoteNotification(0)->get_userInfo();
    ASSERT_NE(info.get(), nullptr);
    EXPECT_TRUE(info->Contains(sr::Str("level").get()));
    EXPECT_FALSE(info->Contains(sr::Str("aps").get()));
    EXPECT_FALSE(info->Contains(sr::Str("missing").get()));
}

TEST(TournamentRouting, EventsBecomePluginMessages) {
    host::HostOptions options;
    host::Application app(options, nullptr);
    OrvanAppController controller;
    services::TournamentService& service = services::TournamentService::Shared();
    struct Case {
        const char* event;
        Value userInfo;
        const char* method;  // null: nothing is sent
        const char* text;
    };
    const Case cases[] = {
        {services::kTournamentChallengeCountChanged, Value::MakeDictionary({{"count", Value::Int32(5)}}),
         "OnChallengeCountChanged", "5"},
        {services::kTournamentInfo, Value::MakeDictionary({{"name", Value::String("Cup & Go")}}), "OnTournamentInfo",
         "Cup%20%26%20Go&&&&&"},
        {services::kTournamentVirtualGoodsList,
         Value::MakeDictionary({{"transactionID", Value::String("t1")},
                                {"virtualGoods", Value::MakeArray({Value::MakeDictionary({{"goodId", Value::String("a")}}),
                                                                   Value::MakeDictionary({{"goodId", Value::String("b")}}),
                                                                   Value::String("c")})}}),
         "OnVirtualGoodsList", "t1&a&b"},
        {services::kTournamentVirtualGoodsRollback, Value::MakeDictionary({{"transactionID", Value::String("t 2")}}),
         "OnVirtualGoodsRollback", "t 2"},
        {services::kTournamentNotification, Value::MakeDictionary({{"count", Value::Int32(1)}}), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        GetPluginMessageQueue().TakeAllForTesting();
        service.Post(c.event, c.userInfo);
        std::vector<std::string> sent;
        for (const PluginMessage& m : GetPluginMessageQueue().TakeAllForTesting())
            sent.push_back(std::string(m.objectName.c_str()) + "." + m.methodName.c_str() + "(" + m.argument.text.c_str() +
                           ")");
        if (!c.method) {
            EXPECT_TRUE(sent.empty()) << c.event;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.event;
        EXPECT_EQ(sent[0], std::string(kTournamentServiceObject) + "." + c.method + "(" + c.text + ")") << c.event;
    }
    EXPECT_EQ(app.applicationIconBadgeNumber(), 5);
}

}  // namespace
