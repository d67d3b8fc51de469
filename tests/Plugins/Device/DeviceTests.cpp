#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Plugins/Ads/AdsPlugin.h"
#include "Plugins/Bridge/LaunchUrl.h"
#include "Plugins/Analytics/AnalyticsServices.h"
#include "Plugins/Device/DeviceQueries.h"
#include "Plugins/Device/DeviceServices.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/PhotoLibrary.h"
#include "Platform/Services/CloudAccount.h"
#include "Platform/Services/Pasteboard.h"
#include "Platform/Services/PhotoLibrary.h"
#include "Platform/Services/SystemAlerts.h"
#include "Plugins/Push/PushClient.h"
#include "tests/Plugins/Social/PictureServer.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "tests/Plugins/PluginTestSupport.h"

namespace {

using host::Value;
using plugintest::TakeText;

// 2026-01-02 03:04:05 UTC in seconds since 2001.
constexpr double kFireDate = 1767323045.0 - host::kSecondsFrom1970To2001;

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetDeviceServicesForTesting();
        ResetAdsPluginForTesting();
    }
    void TearDown() override {
        ResetDeviceServicesForTesting();
        ResetAdsPluginForTesting();
    }
    std::vector<host::LocalNotification> Scheduled() {
        host.app().cancelAllLocalNotifications();
        DeviceScheduleLocalNotifications();
        return host.app().scheduledLocalNotifications();
    }
    static Value Payload(const std::string& alert) {
        return Value::MakeDictionary(
            {{"aps", Value::MakeDictionary({{"alert", Value::String(alert)}})}, {"button", Value::String("Go")}});
    }
    plugintest::HostApplication host;
};

TEST_F(DeviceTest, NotificationTextsQueueByMode) {
    struct Case {
        const char* text;
        int mode;
        std::vector<std::string> bodies;
        std::vector<bool> dated;
    };
    const Case cases[] = {
        {"T|One|2026-01-02 03:04:05", 1, {"One"}, {true}},
        {"T|One|2026-01-02 03:04:05", 2, {"One"}, {true}},
        {"A|One|2026-01-02 03:04:05*B|Two|2026-01-02 03:04:05", 2, {"One", "Two"}, {true, true}},
        // One record: its date runs on into the second and does not read.
        {"A|One|2026-01-02 03:04:05*B|Two|2026-01-02 03:04:05", 1, {"One"}, {false}},
        // An empty last record and one without a date field are skipped.
        {"A|One|2026-01-02 03:04:05*B|Two*", 2, {"One"}, {true}},
        {"A|One|tomorrow", 2, {"One"}, {false}},
    };
    for (const Case& c : cases) {
        localNotificationsQueue(c.text, c.mode);
        std::vector<host::LocalNotification> got = Scheduled();
        ASSERT_EQ(got.size(), c.bodies.size()) << c.text << " mode " << c.mode;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].alertBody, c.bodies[i]) << c.text;
            EXPECT_EQ(got[i].fireDate.has_value(), c.dated[i]) << c.text;
        }
    }
    EXPECT_EQ(DeviceQueuedNotificationCount(), 0u);  // scheduling empties the queue
}

TEST_F(DeviceTest, AQueueIsKeptByModeZeroAndEmptyTextsAndTakesTheBadge) {
    host.app().setApplicationIconBadgeNumber(4);
    localNotificationsQueue("T|Kept|2026-01-02 03:04:05", 2);
    localNotificationsQueue("T|Lost|2026-01-02 03:04:05", 0);
    localNotificationsQueue("", 2);
    localNotificationsQueue(nullptr, 2);
    std::vector<host::LocalNotification> got = Scheduled();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].alertBody, "Kept");
    EXPECT_EQ(got[0].alertTitle, "T");
    EXPECT_EQ(got[0].fireDate, kFireDate);
    EXPECT_EQ(got[0].applicationIconBadgeNumber, 4);
    localNotificationsQueue("T|Cleared|2026-01-02 03:04:05", 2);
    localNotificationsClearQueue();
    EXPECT_TRUE(Scheduled().empty());
}

TEST(DeviceOldSystemTest, NotificationsOnOldSystemsHaveNoTitle) {
    plugintest::HostApplication host("8.1");
    ResetDeviceServicesForTesting();
    localNotificationsQueue("T|Body|2026-01-02 03:04:05", 1);
    DeviceScheduleLocalNotifications();
    ASSERT_EQ(host.app().scheduledLocalNotifications().size(), 1u);
    EXPECT_FALSE(host.app().scheduledLocalNotifications()[0].alertTitle.has_value());
}

TEST_F(DeviceTest, ADeferredRemoteAlertWaitsForTheAdsConfiguration) {
    host.app().setApplicationIconBadgeNumber(3);
    DeviceHandleRemoteNotification(Payload("first"));
    DeviceHandleRemoteNotification(Payload("second"));  // one is kept already: dropped
    pushSetAlertsEnabled(1);
    pushShowDeferredAlert();  // the ads plugin is not configured yet
    EXPECT_TRUE(services::SystemAlerts::shared().shown().empty());
    adsConfigure(64, 0, 64, 0, 0, 0, 0);
    pushShowDeferredAlert();
    pushShowDeferredAlert();  // shown once
    ASSERT_EQ(services::SystemAlerts::shared().shown().size(), 1u);
    const services::SystemAlert& alert = services::SystemAlerts::shared().shown()[0];
    EXPECT_EQ(alert.title, "Notice");
    EXPECT_EQ(alert.message, "first");
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Go"}));
    EXPECT_EQ(host.app().applicationIconBadgeNumber(), 0);
}

TEST_F(DeviceTest, RemoteAlertsShowTextsAndDictionaryBodiesOnly) {
    pushSetAlertsEnabled(1);
    Value titled = Value::MakeDictionary({{"aps", Value::MakeDictionary({{"alert", Value::MakeDictionary(
                                                                                      {{"title", Value::String("Hi")},
                                                                                       {"body", Value::String("B")}})}})}});
    Value bodiless = Value::MakeDictionary(
        {{"aps", Value::MakeDictionary({{"alert", Value::MakeDictionary({{"title", Value::String("x")}})}})}});
    Value numeric = Value::MakeDictionary({{"aps", Value::MakeDictionary({{"alert", Value::Int32(5)}})}});
    host.app().setApplicationIconBadgeNumber(2);
    for (const Value& payload : {titled, bodiless, numeric, Value::MakeDictionary()}) DeviceHandleRemoteNotification(payload);
    ASSERT_EQ(services::SystemAlerts::shared().shown().size(), 1u);
    EXPECT_EQ(services::SystemAlerts::shared().shown()[0].title, "Hi");
    EXPECT_EQ(services::SystemAlerts::shared().shown()[0].message, "B");
    EXPECT_EQ(services::SystemAlerts::shared().shown()[0].buttons, (std::vector<std::string>{"Ok"}));
    EXPECT_EQ(host.app().applicationIconBadgeNumber(), 0);
}

TEST_F(DeviceTest, ThePrePermissionAlertAsksForPermissionOnlyFromItsAcceptButton) {
    PushClient::resetForTesting();
    PushClient::AgeBlockFeature(false);
    notificationShowPermissionMessage("Stay tuned", "Allow alerts?", "Later", "Yes");
    auto& alerts = services::SystemAlerts::shared();
    ASSERT_EQ(alerts.shown().size(), 1u);
    EXPECT_EQ(alerts.shown()[0].buttons, (std::vector<std::string>{"Later", "Yes"}));
    EXPECT_TRUE(alerts.tap(0, 0));
    EXPECT_EQ(host.app().registeredNotificationTypes(), 0);
    EXPECT_FALSE(alerts.tap(0, 2));
    EXPECT_TRUE(alerts.tap(0, 1));
    EXPECT_EQ(host.app().registeredNotificationTypes(), 7);  // badge, sound and alert
    PushClient::resetForTesting();
}

TEST_F(DeviceTest, ThePhotoLibraryAnswersItsStatusAndSavesOnlyWithAccess) {
    using services::PhotoAuthorization;
    services::PhotoLibrary& library = services::PhotoLibrary::shared();
    host::PhotoLibrary& album = host::PhotoLibrary::shared();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "device-test-album";
    std::filesystem::remove_all(folder);
    album.reset();
    album.setAlbumFolder(folder.string());
    const struct {
        PhotoAuthorization status;
        int32_t request;
        int32_t answer;
        int enumerations;
    } statuses[] = {
        {PhotoAuthorization::NotDetermined, 0, 0, 0}, {PhotoAuthorization::NotDetermined, 1, 0, 1},
        {PhotoAuthorization::NotDetermined, 2, 0, 0}, {PhotoAuthorization::Restricted, 1, 1, 0},
        {PhotoAuthorization::Denied, 1, 2, 0},        {PhotoAuthorization::Authorized, 1, 3, 0},
    };
    for (const auto& c : statuses) {
        library.reset();
        album.reset();
        library.setStatus(c.status);
        EXPECT_EQ(photoLibraryAuthorizationStatus(c.request), c.answer) << c.request;
        EXPECT_EQ(library.enumerations(), c.enumerations) << c.request;
        EXPECT_EQ(album.accessRequests(), c.enumerations) << "the system's question";
    }
    library.reset();
    library.offersStatusQuery = false;  // an old system: always authorised
    EXPECT_EQ(photoLibraryAuthorizationStatus(1), 3);

    const std::string png = pictest::TinyPng();
    const auto* bytes = reinterpret_cast<const uint8_t*>(png.data());
    const auto length = static_cast<int32_t>(png.size());
    auto& alerts = services::SystemAlerts::shared();
    library.reset();
    album.setAlbumFolder(folder.string());
    library.setStatus(PhotoAuthorization::Denied);
    EXPECT_EQ(photoLibrarySaveImage(bytes, length, "shot", 0, "T", "M", "B"), 0);
    EXPECT_TRUE(alerts.shown().empty());
    EXPECT_EQ(photoLibrarySaveImage(bytes, length, "shot", 1, "No access", "Allow photos", "OK"), 0);
    ASSERT_EQ(alerts.shown().size(), 1u);
    EXPECT_EQ(alerts.shown()[0].title, "No access");
    EXPECT_EQ(library.enumerations(), 0);  // it never asks by itself
    library.setStatus(PhotoAuthorization::Authorized);
    EXPECT_EQ(photoLibrarySaveImage(bytes, length, "shot", 1, "T", "M", "B"), 1);
    const uint8_t text[] = {'h', 'i'};
    EXPECT_EQ(photoLibrarySaveImage(text, 2, "shot", 1, "T", "M", "B"), 0);  // no picture, nothing saved
    album.setRefusedName("full");  // as a full album refuses it
    EXPECT_EQ(photoLibrarySaveImage(bytes, length, "full", 1, "T", "M", "B"), 0);
    ASSERT_EQ(library.saved().size(), 1u);
    EXPECT_EQ(library.saved()[0].width, 2);
    ASSERT_EQ(album.savedPaths().size(), 1u);
    EXPECT_EQ(std::filesystem::path(album.savedPaths()[0]).filename(), "IMG_0001.png");
    EXPECT_EQ(std::filesystem::file_size(album.savedPaths()[0]), png.size());
    EXPECT_EQ(alerts.shown().size(), 1u);
    album.reset();
    std::filesystem::remove_all(folder);
}

TEST_F(DeviceTest, SmallEntryPoints) {
    pasteboardSetString("RUN-1234");
    EXPECT_EQ(services::Pasteboard::general().string(), "RUN-1234");
    EXPECT_EQ(iCloudIsAccountAvailable(), 0);
    services::CloudAccount::shared().identityToken = "token";
    EXPECT_EQ(iCloudIsAccountAvailable(), 1);
    storeLaunchUrl("runner://open");
    EXPECT_EQ(TakeText(takeLaunchUrl()), "runner://open");
    EXPECT_EQ(TakeText(takeLaunchUrl()), "");
    storeOpenAppPage("123456");
    EXPECT_EQ(host.app().openedURLs().back(), "http://store.example.com/us/app/id123456");
    host::Device::current().setOrientation(3);
    EXPECT_EQ(deviceIsNotLandscape(), 0);
    host::Device::current().setOrientation(5);  // face up
    EXPECT_EQ(deviceIsNotLandscape(), 1);
    EXPECT_EQ(TakeText(getVendorIdentifier()), host::Device::current().identifierForVendor());
}

}  // namespace

namespace {

TEST(LocaleMappingTest, LanguagesAndCountriesByWholeText) {
    const struct {
        const char* id;
        int32_t language, country;
    } cases[] = {
        {"en_GB", 0, 38}, {"en_US", 1, 120}, {"zh_TW", 5, 117}, {"zh-Hans_CN", 0, 22}, {"en_US_POSIX", 0, 0},
        {"es_419", 0, 0}, {"fr", 0, 0},      {"en_us", 0, 0},   {"AF", 0, 1},          {"xx_ZW", 0, 126},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocaleLanguageNumber(c.id), c.language) << c.id;
        EXPECT_EQ(LocaleCountryNumber(c.id), c.country) << c.id;
    }
}

// The game's queries read the device's region format, not its preferred
// languages: "en_US" by default, and what the device is set to.
TEST(LocaleMappingTest, TheQueriesReadTheDevicesRegionFormat) {
    host::Device& device = host::Device::current();
    device.reset();
    EXPECT_EQ(getLocaleLanguage(), 1);
    EXPECT_EQ(getLocaleCountry(), 120);
    device.setLocaleIdentifier("pt_BR");
    EXPECT_EQ(getLocaleLanguage(), 2);
    EXPECT_EQ(getLocaleCountry(), 17);
    device.setLocaleIdentifier("az_AZ");
    EXPECT_EQ(getLocaleLanguage(), 0);
    EXPECT_EQ(getLocaleCountry(), 8);
    device.reset();
}

TEST_F(DeviceTest, UrlsTheAdvertisingIdentifierAndTheMusicPlayer) {
    EXPECT_EQ(canOpenUrl("runner-nobody://x"), 0);
    EXPECT_EQ(openUrlIfPossible("runner-nobody://x"), 0);
    EXPECT_TRUE(host.app().openedURLs().empty());
    EXPECT_EQ(canOpenUrl("https://a.example/"), 1);
    EXPECT_EQ(openUrlIfPossible("https://a.example/"), 1);
    EXPECT_EQ(host.app().openedURLs(), (std::vector<std::string>{"https://a.example/"}));
    SetAdvertisingIdentifierSource(nullptr);
    EXPECT_EQ(getAdvertisingIdentifier(), nullptr);  // none on this system, not an empty text
    SetAdvertisingIdentifierSource([] { return AdvertisingIdentifier{"AD-1", true}; });
    EXPECT_EQ(TakeText(getAdvertisingIdentifier()), "AD-1");
    SetAdvertisingIdentifierSource(nullptr);
    SystemMusicPlayer::shared().state = SystemMusicPlayer::State::Paused;
    EXPECT_EQ(isMusicPlayerPlaying(), 0);
    SystemMusicPlayer::shared().state = SystemMusicPlayer::State::Playing;
    EXPECT_EQ(isMusicPlayerPlaying(), 1);
    SystemMusicPlayer::shared().state = SystemMusicPlayer::State::Stopped;
}

}  // namespace
