// The reward notices and their service: the amount sentences by kind and
// multiplier, which notices a panel takes, the stack and its pool of ten,
// the raw title, the template table, a service without its panels, and the
// doubling video's follow-up grant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Popups/ItemGrantedScreens.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Menus/MenuServices.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Popups/NoticeService.h"
#include "Game/Popups/RewardNoticePanel.h"
#include "Game/Popups/RewardNotices.h"
#include "Game/Popups/RewardServices.h"
#include "Game/Daily/DailyLoginRewards.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreNames.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/RewardTestSupport.h"

namespace gametest {
namespace {

using Game::NoticeService;
using Game::RewardNotice;
using Game::RewardNoticePanel;
using Game::StoreItemKind;
using Lines = std::vector<std::string>;

class RewardNoticeTest : public RewardScreenTest {
protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        UseTexts({{"grant_tokens", "{0} tokens"}, {"NoticeOneTokenGranted", "one token"},
                  {"grant_coins", "{0} coins"}, {"grant_coins_tokens", "{0} coins, {1} tokens"},
                  {"grant_one_item", "one {0}"}, {"grant_items", "{0} x {1}"}, {"grant_upgrade", "{0} up"},
                  {"grant_single_item", "{0} unlocked"}, {"grant_flag_item", "a picture"},
                  {"name_boost", "Boost"}, {"notice_title_0", "REWARD"}, {"notice_title_22", "PRIZE"},
                  {"notice_extra_1", "see you tomorrow"}, {"notice_post_run_value", "BONUS {0}"}});
    }
    // A panel on the notice screen's content, with its amount, title and
    // extra labels and its picture.
    sr::Ref<RewardNoticePanel> Panel(const GameObjectRef& content, int32_t acceptMode) {
        auto object = Child(content, "Panel");
        auto panel = Add<RewardNoticePanel>(object);
        panel->acceptMode = acceptMode;
        panel->amountLabel = Label(object, "Amount");
        panel->titleObject = Label(object, "Title", true)->get_gameObject();
        Add<Game::LocalizedLabelRefresher>(panel->titleObject)->localizedLabel =
            panel->titleObject->GetComponent<Game::LocalizedLabel>();
        panel->extraLabel = Label(object, "Extra", true)->get_gameObject()->GetComponent<Game::LocalizedLabel>();
        panel->pictureHolder = Texture(object, "Picture")->get_gameObject();
        return panel;
    }
    static std::string Amount(const Item& item, int32_t count, int32_t mode) {
        RewardNotice notice;
        notice.item = item;
        notice.count = count;
        notice.multiplierMode = mode;
        const auto text = RewardNoticePanel::AmountText(notice);
        return text.get() != nullptr ? text->ToUtf8() : "<none>";
    }
    static Item Pack(int32_t first, int32_t second) {
        Item pack = NewItem("pack", StoreItemKind::Pack);
        pack->amounts->amount = pack->amounts->currentAmount = first;
        pack->amounts->bonusAmount = pack->amounts->currentBonusAmount = second;
        return pack;
    }
};

TEST_F(RewardNoticeTest, TheAmountSentenceFollowsTheKindTheAmountsAndTheDoubling) {
    Item boost = Named(NewItem("boost", StoreItemKind::Counted), "name_boost");
    struct Case {
        Item item;
        int32_t count, mode;
        const char* text;
    } cases[] = {
        {Pack(0, 1), 1, 0, "one token"},         // exactly one second unit: no number
        {Pack(0, 5), 1, 0, "5 tokens"},
        {Pack(0, 1), 1, 2, "2 tokens"},          // doubled, it is two
        {Pack(10, 20), 1, 2, "20 coins, 40 tokens"},
        {Pack(7, 0), 3, 0, "21 coins"},
        {boost, 1, 0, "one Boost"},
        {boost, 1, 2, "2 x Boost"},              // one unit doubled is two
        {Named(NewItem("up", StoreItemKind::Upgrade), "name_boost"), 1, 0, "Boost up"},
        {Named(NewItem("hero", StoreItemKind::Character), "name_boost"), 1, 0, "Boost unlocked"},
        {NewItem("flag", StoreItemKind::Flag), 1, 0, "a picture"},
        {NewItem("act", StoreItemKind::Action), 1, 0, "<none>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Amount(c.item, c.count, c.mode), c.text) << c.item->id->ToUtf8();
}

TEST_F(RewardNoticeTest, APanelTakesTheNoticesOfItsModeAndShowsTheNewestWhenEnabled) {
    MakeStore({Pack(0, 5), Named(NewItem("boost", StoreItemKind::Counted), "name_boost")});
    const Item pack = Game::Store::GetItem(sr::Str("pack")), boost = Game::Store::GetItem(sr::Str("boost"));
    auto content = Screen("Notices");
    // Plain notices only: a doubled one is refused and hides the panel.
    auto plain = Panel(content, 0);
    plain->PushNotice(0, pack, 1, 2);
    EXPECT_EQ(plain->get_PendingCount(), 0);
    EXPECT_FALSE(plain->get_gameObject()->get_activeSelf());
    // Any mode: every notice; two pushed while disabled show the second first.
    auto any = Panel(content, 3);
    any->PushNotice(0, pack, 1, 0);
    any->PushNotice(22, boost, 1, 2);
    EXPECT_EQ(any->get_PendingCount(), 2);
    content->SetActive(true);
    Frames(2);
    EXPECT_EQ(TextOf(any->amountLabel), "2 x Boost");
    EXPECT_EQ(any->titleObject->GetComponent<Panelkit::UILabel>()->text->ToUtf8(), "PRIZE");
    EXPECT_EQ(Game::MenuRows::FirstTexture(any->pictureHolder)->mainTexture.get(),
              Game::Store::FindResourceForItem(boost).get());
    any->DismissNotice();
    content->SetActive(false);
    content->SetActive(true);
    Frames(2);
    EXPECT_EQ(TextOf(any->amountLabel), "5 tokens");
    // Nothing left: the panel hides itself.
    any->DismissNotice();
    content->SetActive(false);
    content->SetActive(true);
    Frames(2);
    EXPECT_FALSE(any->get_gameObject()->get_activeSelf());
}

TEST_F(RewardNoticeTest, TenNoticesWaitAtMostAndARecordLeavesNoOldExtraTextOrRawTitle) {
    MakeStore({Pack(0, 5)});
    const Item pack = Game::Store::GetItem(sr::Str("pack"));
    auto content = Screen("Notices");
    auto panel = Panel(content, 3);
    for (int i = 0; i < 11; ++i) panel->PushNotice(0, pack, 1, 0);
    EXPECT_EQ(panel->get_PendingCount(), RewardNoticePanel::kPoolSize);
    for (int i = 0; i < 10; ++i) panel->DismissNotice();

    // Kind 23's title is the post-run value's ready text, shown as it is.
    Add<Game::PostRunValue>(Make("PostRun"))->value = 3;
    panel->PushNotice(24, pack, 1, 0);  // with an extra key
    panel->PushNotice(23, pack, 1, 0);
    content->SetActive(true);
    Frames(2);
    const auto title = panel->titleObject->GetComponent<Game::LocalizedLabel>();
    EXPECT_EQ(TextOf(panel->titleObject->GetComponent<Panelkit::UILabel>()), "BONUS 3");
    EXPECT_EQ(title->key->ToUtf8(), "");
    // The record of kind 24 is reused by a kind without an extra key: the
    // extra label is left as it was, and the title looked up again.
    panel->DismissNotice();
    panel->DismissNotice();
    panel->PushNotice(24, pack, 1, 0);
    content->SetActive(false);
    content->SetActive(true);
    Frames(2);
    EXPECT_EQ(TextOf(panel->extraLabel->label), "see you tomorrow");
    panel->DismissNotice();
    panel->PushNotice(22, pack, 1, 0);
    content->SetActive(false);
    content->SetActive(true);
    Frames(2);
    EXPECT_EQ(TextOf(panel->extraLabel->label), "see you tomorrow");
    EXPECT_EQ(TextOf(panel->titleObject->GetComponent<Panelkit::UILabel>()), "PRIZE");
}

TEST_F(RewardNoticeTest, TheTemplateTableAndTheMadeTemplateOfKind23) {
    const auto& table = NoticeService::get_Templates();
    ASSERT_EQ(table.Length(), 27);
    const auto same = [&](int a, int b) {
        return table[a]->titleKey == table[b]->titleKey && table[a]->detailKey == table[b]->detailKey &&
               (table[a]->extraKey == table[b]->extraKey);
    };
    for (int kind : {9, 11, 12, 15, 16, 21}) EXPECT_TRUE(same(0, kind)) << kind;
    EXPECT_FALSE(same(0, 1));
    EXPECT_TRUE(table[25]->extraKey == table[26]->extraKey);
    EXPECT_EQ(table[0]->extraKey.get(), nullptr);
    EXPECT_THROW(NoticeService::GetTemplate(27), sr::Error<System::IndexOutOfRangeException>);
    EXPECT_THROW(NoticeService::GetTemplate(23), sr::Error<System::NullReferenceException>);
    Add<Game::PostRunValue>(Make("PostRun"))->value = 1.5f;
    const auto first = NoticeService::GetTemplate(23), second = NoticeService::GetTemplate(23);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->titleKey->ToUtf8(), "BONUS 1.5");
}

TEST_F(RewardNoticeTest, ShowPushesOnBothPanelsAndOpensTheScreenOnceAndWithoutPanelsTheGrantGoesOn) {
    MakeStore({Pack(0, 5)});
    const Item pack = Game::Store::GetItem(sr::Str("pack"));
    // Without a service or a panel: null, nothing raised.
    EXPECT_EQ(NoticeService::Show(22, pack, 1, 0).get(), nullptr);
    auto service = Add<NoticeService>(Make("Service"));
    EXPECT_EQ(NoticeService::Show(22, pack, 1, 0).get(), nullptr);

    auto content = Screen(Game::RewardNames::RewardNoticeScreenName);
    service->panelA = Panel(content, 0);
    service->panelB = Panel(content, 1);
    EXPECT_NE(NoticeService::Show(22, pack, 1, 0).get(), nullptr);
    EXPECT_EQ(manager->QueuedCount(), 1);
    EXPECT_EQ(service->panelA->get_PendingCount(), 1);
    EXPECT_EQ(service->panelB->get_PendingCount(), 0);  // the offer panel takes modes 1 and 2
    EXPECT_EQ(TakeNotices(), (Lines{"Notice(22, pack, 1, 0)"}));
    Settle();
    EXPECT_EQ(TextOf(service->panelA->amountLabel), "5 tokens");
    EXPECT_FALSE(service->panelB->get_gameObject()->get_activeSelf());
}

TEST_F(RewardNoticeTest, OnlyTheDoublingVideoClosesTheFrontScreenAndGrantsTheDayRewardDoubledLater) {
    Item doubling = NewItem("double_reward", StoreItemKind::Action, 0, Game::StoreCurrency::Unavailable);
    MakeStore({Pack(0, 5), NewItem("other_video", StoreItemKind::Action), doubling});
    Add<Game::PurchaseFlow>(Make("Flow"));
    auto service = MakeNoticeService([this](const char* name) { return Make(name); });
    Game::EventBus::Send<Game::Events::StoreReady>();
    Frame();
    Screen("SomeScreen");
    Game::MenuScreenManager::FindScreen(sr::Str("SomeScreen"));
    Settle();
    Add<Game::DailyLoginRewards>(Make("Daily"))->pendingDoubleItemId = sr::Str("pack");

    Game::EventBus::Send<Game::Events::ActionItemAwarded>(Game::Store::GetItem(sr::Str("other_video")));
    Frames(20);
    EXPECT_TRUE(Game::MenuScreenManager::get_IsScreenOpen());
    EXPECT_EQ(TakeNotices(), Lines{});

    Game::EventBus::Send<Game::Events::ActionItemAwarded>(Game::Store::GetItem(sr::Str("double_reward")));
    Frames(8);
    EXPECT_FALSE(Game::MenuScreenManager::get_IsScreenOpen());  // closed at once, hidden since
    EXPECT_EQ(TakeNotices(), Lines{});
    Frames(5);  // 1.1 s of game time in all
    EXPECT_EQ(TakeNotices(), (Lines{"Notice(25, pack, 1, 2)"}));
    EXPECT_EQ(service->panelB->get_PendingCount(), 1);
    // The pending reward was taken: a second doubling video grants nothing.
    Game::EventBus::Send<Game::Events::ActionItemAwarded>(Game::Store::GetItem(sr::Str("double_reward")));
    Frames(15);
    EXPECT_EQ(TakeNotices(), Lines{});
}

// A grant whose reply comes while a run is played (a video's reward that
// arrives after PLAY) is granted at once, but its notice would open a screen
// over the run and stop it: it waits, in order, for the home menu. At the
// home the same grant opens its notice at once.
TEST_F(RewardNoticeTest, AGrantDuringARunTellsOfItselfOnlyOnceTheFlowIsBackHome) {
    MakeStore({Pack(0, 5), NewItem("rings", StoreItemKind::Pack)});
    Add<Game::PurchaseFlow>(Make("Flow"));
    auto service = Add<NoticeService>(Make("Service"));
    auto content = Screen(Game::RewardNames::RewardNoticeScreenName);
    service->panelA = Panel(content, 0);
    service->panelB = Panel(content, 1);
    auto flow = Add<Game::GameFlowManager>(Make("GameFlow"));
    Frame();
    const auto grant = [](const char* id) {
        Game::EventBus::Send<Game::Events::GrantRequested>(sr::Str(id), sr::Str(""), sr::Str(""), int32_t(1), int32_t(0),
                                                           int32_t(22), int32_t(0), sr::Ref<System::Object>(sr::Str("video")));
    };
    for (const auto state : {Game::GameFlowState::Playing, Game::GameFlowState::Menu}) {
        // Asked for and not yet there counts as under way too.
        flow->currentState = Game::GameFlowState::Menu;
        flow->requestedState = state;
        grant("pack");
        flow->currentState = state;
        grant("rings");
        Settle();
        // Granted at once all the same.
        EXPECT_EQ(Game::PurchaseFlow::get_LastAwarded().get(), Game::Store::GetItem(sr::Str("rings")).get());
        if (state == Game::GameFlowState::Playing) {
            EXPECT_EQ(manager->QueuedCount(), 0);
            EXPECT_EQ(service->panelA->get_PendingCount(), 0);
            EXPECT_EQ(TakeNotices(), Lines{});
            // A settle in another state than the menu keeps them.
            Game::EventBus::Send<Game::Events::GameFlowStateSettled>(Game::GameFlowState::Paused);
            Settle();
            EXPECT_EQ(TakeNotices(), Lines{});
            flow->currentState = flow->requestedState = Game::GameFlowState::Menu;
            Game::EventBus::Send<Game::Events::GameFlowStateSettled>(Game::GameFlowState::Menu);
            Settle();
        }
        EXPECT_EQ(TakeNotices(), (Lines{"Notice(22, pack, 1, 0)", "Notice(22, rings, 1, 0)"})) << int(state);
        EXPECT_EQ(service->panelA->get_PendingCount(), 2) << int(state);
        while (service->panelA->get_PendingCount() > 0) service->panelA->DismissNotice();
        Game::MenuScreenManager::CloseScreen();
        Settle();
        // Nothing more comes at the next return home.
        Game::EventBus::Send<Game::Events::GameFlowStateSettled>(Game::GameFlowState::Menu);
        Settle();
        EXPECT_EQ(TakeNotices(), Lines{});
    }
}

TEST_F(RewardNoticeTest, TheHandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(RewardNoticePanel::StaticClass(),
                                   {MessageReceiver("OnEnable"), MessageReceiver("DismissNotice"),
                                    MessageReceiver("StartAcceptOffer"), MessageReceiver("DeclineOffer"),
                                    CoroutineByName("AcceptOffer")}));
    EXPECT_TRUE(MethodsFoundByName(NoticeService::StaticClass(),
                                   {BusHandler("StoreReady"), BusHandler("ActionItemAwarded"),
                                    BusHandler("GameFlowStateSettled")}));
}

}  // namespace
}  // namespace gametest
