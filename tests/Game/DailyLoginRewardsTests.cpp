// The daily login calendar and its screen: a reward available once the
// clock runs on server time and a new day has begun since the last claim,
// the claim granting the entry of the day and moving on (only while one is
// available), an owned character granting its price in the fallback
// currency and never doubled, the doubling offer only with a video ready,
// the saved state read back; the screen's claimed, pulsing and special
// slots, the claim at the pulse's end and the countdown to the next reward.
#include <algorithm>
#include <string>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/Analytics/AnalyticsEvents.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/NativeAds.h"
#include "Game/Daily/DailyLoginRewards.h"
#include "Game/Daily/DailyLoginRewardsScreen.h"
#include "Game/Daily/DailyNames.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreOverrides.h"
#include "tests/Game/AnalyticsTestSupport.h"
#include "tests/Game/VideoAdSupport.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/DailyTestSupport.h"
#include "tests/Game/RewardTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using Game::DailyLoginRewards;
using Game::DailyLoginRewardsScreen;
using OrvanEngine::Vector3;

class DailyLoginRewardsTest : public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        Item five = NewItem("character_05", Game::StoreItemKind::Character, 30, Game::StoreCurrency::Premium);
        five->character = 5;
        Item gift = NewItem("gift", Game::StoreItemKind::Flag);
        gift->flags = Game::StoreItemFlags::OwnedListed;
        Item owned = NewItem("owned_gift", Game::StoreItemKind::Flag);
        owned->flags = Game::StoreItemFlags::OwnedListed | Game::StoreItemFlags::Owned;
        MakeStore({NewItem("coins"), NewItem("gem"), five, gift, owned});
        Add<Game::PurchaseFlow>(Make("Purchases"));
        gametest::MakeNoticeService([&](const char* name) { return Make(name); });
        Game::CharacterSelection::unlocked = sr::Array<bool>::New(20);
    }
    // The calendar: entry i is coins unless told, special at 10.
    sr::Ref<DailyLoginRewards> MakeCalendar(std::initializer_list<std::pair<int, const char*>> items = {}) {
        const auto object = Make("Calendar");
        object->SetActive(false);
        const auto calendar = Add<DailyLoginRewards>(object);
        for (int32_t i = 0; i < DailyLoginRewards::DailyLoginCycleLength; ++i) {
            auto entry = sr::New<Game::DailyLoginRewardEntry>();
            entry->itemId = sr::Str("coins");
            entry->isSpecial = i == 10;
            calendar->entries->Add(entry);
        }
        for (const auto& [day, id] : items) (*calendar->entries)[day]->itemId = sr::Str(id);
        object->SetActive(true);
        return calendar;
    }
    // The notices shown so far, each "kind id count mode".
    std::vector<std::string> Notices() {
        for (std::string notice : gametest::TakeNotices()) {
            notice = notice.substr(7, notice.size() - 8);  // inside "Notice(...)"
            for (size_t at = notice.find(", "); at != std::string::npos; at = notice.find(", ", at))
                notice.replace(at, 2, " ");
            notices.push_back(notice);
        }
        return notices;
    }
    int32_t Grants() { return int32_t(Notices().size()); }
    std::string LastGrant() { return Notices().back(); }
    std::vector<std::string> notices;
    // Rewarded videos answered by the game's provider, ready or not.
    void VideosReady(bool ready) {
        if (!restrictionsMade) Add<Game::FeatureRestrictions>(Make("Restrictions"));
        restrictionsMade = true;
        Game::FeatureRestrictions::SetRestrictionsEnabled(false);
        if (Game::VideoAdProvider::get_Instance() == nullptr) StartVideoProvider(Make("Videos"), ready);
        Game::VideoAdProvider::get_Instance()->videoReady = ready;
        // Offers are open: the server overrides count as applied.
        if (Game::StoreOverrides::instance == nullptr) {
            const auto overrides = Make("Overrides");
            overrides->SetActive(false);
            Game::StoreOverrides::instance = Add<Game::StoreOverrides>(overrides);
        }
        Game::StoreOverrides::instance->state = Game::StoreOverridesState::Applied;
    }

    bool restrictionsMade = false;
};

TEST_F(DailyLoginRewardsTest, WithoutASaveTheFirstRewardIsAvailableOnceTheClockIsReady) {
    EXPECT_FALSE(DailyLoginRewards::IsRewardAvailable());  // no calendar
    const auto calendar = MakeCalendar();
    calendar->Load(Saved({}));
    EXPECT_EQ(DailyLoginRewards::GetLastClaimDate(), DateTime(2000, 1, 1));
    EXPECT_EQ(DailyLoginRewards::GetDay(), 0);
    ClockAt(At(1, 12), false);
    EXPECT_FALSE(DailyLoginRewards::IsRewardAvailable());
    EXPECT_FALSE(DailyLoginRewards::ClaimReward());  // not on device time
    EXPECT_EQ(Grants(), 0);
    ClockAt(At(1, 12), true);
    EXPECT_TRUE(DailyLoginRewards::IsRewardAvailable());
    EXPECT_TRUE(DailyLoginRewards::IsDayMissed());
}

TEST_F(DailyLoginRewardsTest, AClaimGrantsTheDaysEntryAndTheNextIsAvailableFromTheNextMidnight) {
    MakeCalendar({{1, "gem"}});
    ClockAt(At(1, 23, 59), true);
    ASSERT_TRUE(DailyLoginRewards::ClaimReward());
    EXPECT_EQ(LastGrant(), "20 coins 1 0");
    EXPECT_EQ(DailyLoginRewards::GetDay(), 1);
    EXPECT_EQ(DailyLoginRewards::GetLastClaimDate(), At(1, 0));
    ClockAt(At(1, 23, 59, 50), true);
    EXPECT_FALSE(DailyLoginRewards::IsRewardAvailable());
    EXPECT_FALSE(DailyLoginRewards::ClaimReward());  // opened again the same day: nothing
    EXPECT_EQ(Grants(), 1);
    EXPECT_EQ(DailyLoginRewards::GetDay(), 1);
    ClockAt(At(2, 0, 1), true);
    EXPECT_TRUE(DailyLoginRewards::instance->IsNextDay());
    EXPECT_FALSE(DailyLoginRewards::IsDayMissed());

    // Two days without play: still the next entry, no reset.
    ClockAt(At(4, 9), true);
    EXPECT_TRUE(DailyLoginRewards::IsDayMissed());
    ASSERT_TRUE(DailyLoginRewards::ClaimReward());
    EXPECT_EQ(LastGrant(), "20 gem 1 0");
    EXPECT_EQ(DailyLoginRewards::GetDay(), 2);
    DailyLoginRewards::SetDay(27);
    ClockAt(At(5, 9), true);
    ASSERT_TRUE(DailyLoginRewards::ClaimReward());
    EXPECT_EQ(DailyLoginRewards::GetDay(), 0);
}

TEST_F(DailyLoginRewardsTest, AnOwnedCharacterGrantsItsPriceInTheFallbackCurrencyAndIsNeverDoubled) {
    const auto calendar = MakeCalendar({{0, "character_05"}, {1, "character_05"}, {2, "gift"}, {3, "owned_gift"}});
    VideosReady(true);
    calendar->pendingDoubleItemId = sr::Str("earlier");
    const struct {
        const char* name;
        bool unlocked;
        std::string grant;
        bool canDouble;
        std::string pending;
    } cases[] = {
        {"a locked character", false, "20 character_05 1 0", false, "earlier"},
        {"an owned character", true, "20 gem 30 0", false, "earlier"},
        {"only in the owned list", false, "20 gift 1 0", false, ""},
        {"owned and in the owned list", false, "20 owned_gift 1 1", true, "owned_gift"},
    };
    int day = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (*Game::CharacterSelection::unlocked)[5] = c.unlocked;
        ClockAt(At(++day, 9), true);
        ASSERT_TRUE(DailyLoginRewards::ClaimReward());
        EXPECT_EQ(LastGrant(), c.grant);
        EXPECT_EQ(calendar->canDouble, c.canDouble);
        EXPECT_EQ(calendar->pendingDoubleItemId->ToUtf8(), c.pending);
    }
    EXPECT_EQ(DailyLoginRewards::TakePendingDoubleReward()->ToUtf8(), "owned_gift");
    EXPECT_EQ(DailyLoginRewards::TakePendingDoubleReward()->ToUtf8(), "");
}

TEST_F(DailyLoginRewardsTest, TheDoublingOfferIsMadeOnlyWithAVideoReadyElseItsPlacementIsLoaded) {
    MakeCalendar();
    VideosReady(false);
    ClockAt(At(1, 9), true);
    TakeLines(Game::NativeAnalytics::logged);
    ASSERT_TRUE(DailyLoginRewards::ClaimReward());
    EXPECT_EQ(LastGrant(), "20 coins 1 0");
    // The offer is reported (as its screen's action, keyed by the day) only
    // when it is made.
    const auto offers = [] {
        std::vector<std::string> lines;
        for (const std::string& line : TakeLines(Game::NativeAnalytics::logged))
            if (line.rfind("ScreenAction(", 0) == 0) lines.push_back(line.substr(0, line.find(",stat73=")));
        return lines;
    };
    EXPECT_TRUE(offers().empty());
    ASSERT_NE(Game::NativeAds::calls.get(), nullptr);
    EXPECT_TRUE(Game::NativeAds::calls->Contains(sr::Str("adsLoadAd")));
    VideosReady(true);
    ClockAt(At(2, 9), true);
    ASSERT_TRUE(DailyLoginRewards::ClaimReward());
    EXPECT_EQ(LastGrant(), "20 coins 1 1");
    EXPECT_EQ(offers(), (std::vector<std::string>{"ScreenAction(screenKey=day_1,screenTarget=DailyRewardDoubleOffer"}));
}

TEST_F(DailyLoginRewardsTest, TheCalendarReadsBackWhatItSaved) {
    const auto calendar = MakeCalendar();
    const struct {
        const char* date;
        const char* day;
        DateTime lastClaim;
        int32_t dayIndex;
    } cases[] = {
        {"01/03/2026 00:00:00", "5", At(3, 0), 5},
        {"yesterday", "5", DateTime(2000, 1, 1), 5},
        {"01/03/2026 00:00:00", "28", At(3, 0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        calendar->Load(Saved({{"LoginLastClaimDate", c.date}, {"LoginDayIndex", c.day}}));
        EXPECT_EQ(calendar->lastClaimDate, c.lastClaim);
        EXPECT_EQ(calendar->dayIndex, c.dayIndex);
    }
    calendar->lastClaimDate = At(3, 0);
    calendar->dayIndex = 12;
    calendar->OnSaveRequested();
    EXPECT_EQ(SavedText("LoginLastClaimDate"), "01/03/2026 00:00:00");
    calendar->Load(Saved({}));  // no key: the values stay
    calendar->Load(Game::SaveData::get_Root());
    EXPECT_EQ(calendar->lastClaimDate, At(3, 0));
    EXPECT_EQ(calendar->dayIndex, 12);
    EXPECT_TRUE(MethodsFoundByName(DailyLoginRewards::StaticClass(),
                                   {BusHandler("SaveRequested"), MessageReceiver("OnSaveDataLoaded")}));
}

class DailyLoginScreenTest : public DailyLoginRewardsTest {
protected:
    // The screen over 28 slots in a row, with its marker and countdown.
    sr::Ref<DailyLoginRewardsScreen> MakeScreen() {
        screenObject = Make("CalendarScreen");
        screenObject->SetActive(false);
        const auto slots = Make("Slots");
        slots->get_transform()->set_parent(screenObject->get_transform());
        for (int32_t i = 0; i < DailyLoginRewards::DailyLoginCycleLength; ++i) {
            const auto slot = Make("Slot");
            Add<Panelkit::UITexture>(slot);
            slot->get_transform()->set_parent(slots->get_transform());
            slot->get_transform()->set_position(Vector3(float(i), 0, 0));
        }
        const auto screen = Add<DailyLoginRewardsScreen>(screenObject);
        screen->marker = Make("Marker");
        const auto countdown = Make("Countdown");
        Add<Panelkit::UILabel>(countdown);
        countdown->get_transform()->set_parent(screen->marker->get_transform());
        screen->placeholderIcon = OrvanEngine::Texture2D::Create(2, 2);
        screen->claimedIcon = OrvanEngine::Texture2D::Create(2, 2);
        screen->specialIcon = OrvanEngine::Texture2D::Create(2, 2);
        screen->specialEffectPrefab = Make("Sparkle");
        screen->finishedObject = Make("Finished");
        return screen;
    }
    sr::Ref<OrvanEngine::Texture> IconOf(const sr::Ref<DailyLoginRewardsScreen>& screen, int32_t slot) {
        return (*screen->slots)[slot]->GetComponent<Panelkit::UITexture>()->get_mainTexture();
    }

    sr::Ref<OrvanEngine::GameObject> screenObject;
};

TEST_F(DailyLoginScreenTest, OpenedOnDayFiveItPulsesTodaysSlotThenClaimsAndCountsDownToTheNextMidnight) {
    MakeCalendar();
    DailyLoginRewards::instance->lastClaimDate = At(1, 0);
    DailyLoginRewards::SetDay(5);
    ClockAt(At(2, 12), true);
    const auto screen = MakeScreen();
    screenObject->SetActive(true);
    Frame();  // the sequence waits a frame
    Frame();
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(IconOf(screen, i).get(), screen->claimedIcon.get()) << i;
    EXPECT_EQ(IconOf(screen, 6).get(), screen->placeholderIcon.get());
    EXPECT_EQ(IconOf(screen, 10).get(), screen->specialIcon.get());
    EXPECT_FALSE(screen->marker->get_activeSelf());
    float widest = 0, narrowest = 2;
    for (int frame = 0; frame < 19; ++frame) {  // 2.1 s of pulse at 0.1 s a frame
        const float width = (*screen->slots)[5]->get_transform()->get_localScale().x;
        widest = std::max(widest, width);
        narrowest = std::min(narrowest, width);
        EXPECT_EQ(Grants(), 0) << frame;
        Frame();
    }
    EXPECT_GT(widest, 1.3f);
    EXPECT_LT(narrowest, 0.9f);
    ASSERT_TRUE(FramesUntil([&] { return screen->marker->get_activeSelf(); }, 5));
    EXPECT_EQ(Grants(), 1);
    EXPECT_EQ(DailyLoginRewards::GetDay(), 6);
    EXPECT_EQ((*screen->slots)[5]->get_transform()->get_localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(IconOf(screen, 5).get(), screen->claimedIcon.get());
    EXPECT_TRUE(screen->marker->get_activeSelf());
    EXPECT_EQ(screen->marker->get_transform()->get_position(), Vector3(6, 0, 0));
    EXPECT_EQ(screen->countdownLabel->get_text()->ToUtf8(), "12:00:00");  // to Jan 3 midnight
    EXPECT_TRUE(screen->finishedObject->get_activeSelf());

    // Hidden and shown again the same day: the sequence plays, nothing more is granted.
    screenObject->SetActive(false);
    EXPECT_EQ(IconOf(screen, 0), nullptr);
    EXPECT_FALSE(screen->finishedObject->get_activeSelf());
    screenObject->SetActive(true);
    Frames(30);
    EXPECT_EQ(Grants(), 1);
    EXPECT_EQ(DailyLoginRewards::GetDay(), 6);
    EXPECT_TRUE(screen->marker->get_activeSelf());
}

TEST_F(DailyLoginScreenTest, ASpecialEntryGetsOneEffectHoweverOftenTheSlotsAreRefreshed) {
    MakeCalendar();
    const auto screen = MakeScreen();
    screenObject->SetActive(true);
    screen->RefreshSlots(false);
    screen->RefreshSlots(true);
    EXPECT_EQ(screen->spawnedEffects->get_Count(), 1);
    EXPECT_EQ((*screen->slots)[10]->get_transform()->get_childCount(), 1);
    screenObject->SetActive(false);  // hidden: the effects go
    EXPECT_EQ(screen->spawnedEffects->get_Count(), 0);
}

}  // namespace
}  // namespace gametest
