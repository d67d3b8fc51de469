// The menus' social parts: the five local top scores and their save keys,
// the share button's texts and its offline page, the friend invitation from
// a row, the object the further social features gate, the anchor layout it
// refreshes and the login label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Progress/SessionState.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Framework/EventBus.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Menus/InfoPageScreen.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/ScreenShortcuts.h"
#include "Game/Panels/AnchorLayout.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Progress/LocalTopScores.h"
#include "Game/Online/Social/SocialButtons.h"
#include "Game/Online/Social/SocialLoginLabel.h"
#include "Game/Online/Social/FeatureGatedObject.h"
#include "Game/Online/Social/ShareScoreButton.h"
#include "Game/Online/Social/SocialHub.h"
#include "Game/Store/StoreNames.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/UILabel.h"
#include "Plugins/Device/ShareAndWebView.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/RunSummaryStub.h"
#include "tests/Game/SocialTestSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {
namespace {

using Game::LocalTopScores;
using OrvanEngine::Vector3;

class TopScoresTest : public GameFrameTest {
protected:
    sr::Ref<LocalTopScores> Started() {
        const auto top = Add<LocalTopScores>(Make("TopScores"));
        Frame();
        return top;
    }
    static std::vector<int64_t> Kept() {
        const auto scores = LocalTopScores::ToArray();
        return std::vector<int64_t>(scores->begin(), scores->end());
    }
};

TEST_F(TopScoresTest, TheFiveHighestAreKeptEachUnderItsOwnKeyAsA64BitValue) {
    Game::SaveData::isLoaded = true;
    const auto top = Started();
    for (int64_t score : {300, 100, 500, 200, 400, 600}) top->AddScore(0, score);
    EXPECT_EQ(Kept(), (std::vector<int64_t>{600, 500, 400, 300, 200}));
    top->AddScore(0, 5000000000);
    EXPECT_EQ(Game::SaveData::get_Root()->GetString(sr::Str("TopScore_P0"))->ToUtf8(), "5000000000");
    EXPECT_EQ(Game::SaveData::get_Root()->GetLong(sr::Str("TopScore_P4")), 300);
    EXPECT_FALSE(Game::SaveData::get_Root()->HasKey(sr::Str("TopScore_P5")));
}

TEST_F(TopScoresTest, AZeroStaysUntilTheNextLaunchAndAScoreBeforeTheSaveDataIsDropped) {
    auto top = Started();
    top->AddScore(0, 700);
    EXPECT_TRUE(Kept().empty()) << "the save data is not usable yet";
    Game::SaveData::isLoaded = true;
    top->AddScore(0, 0);
    top->AddScore(0, 900);
    EXPECT_EQ(Kept(), (std::vector<int64_t>{900, 0}));
    // The next launch reads the saved positions: the 0 is an empty one.
    top = Started();
    Game::InteractionBlocker::Dispatch(Game::SaveData::get_Root());
    EXPECT_EQ(Kept(), (std::vector<int64_t>{900}));
}

// A string table of the share and login texts, and the menus' info-page
// screen that shows the offline page.
class ShareButtonTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        UseTexts({{"SHARE_SCORE", "I ran {0}!"}, {"SHARE_INVITE", "Come and run"}, {"SOCIAL_LOGGED_IN", "SIGNED IN"},
                  {"SOCIAL_LOGGED_OUT", "SIGN IN"}, {"INVITE_TITLE", "Run with me"}, {"INVITE_MESSAGE", "Join me"}});
        session = Add<Game::SessionState>(Make("Session"));
        button = Add<Game::ShareScoreButton>(Make("Share"));
        ShareSheets::shared().clear();
        ShareSheets::shared().available = true;
    }
    void TearDown() override {
        ShareSheets::shared().clear();
        SocialTest::TearDown();
    }
    static std::vector<std::string> Shared() {
        std::vector<std::string> texts;
        for (const ShareSheet& sheet : ShareSheets::shared().shown()) texts.push_back(sheet.items[0]);
        ShareSheets::shared().clear();
        return texts;
    }

    sr::Ref<Game::SessionState> session;
    sr::Ref<Game::ShareScoreButton> button;
};

TEST_F(ShareButtonTest, ANoScoreSharesTheInvitationAScoreItsFormattedText) {
    button->ShareScoreOrInvite();
    session->BestScore = 1500;
    button->ShareScoreOrInvite();
    EXPECT_EQ(Shared(), (std::vector<std::string>{"Come and run", "I ran " + Game::NumberFormatter::Format(1500)->ToUtf8() + "!"}));
    ShareSheets::shared().available = false;
    button->ShareScoreOrInvite();
    EXPECT_TRUE(Shared().empty());
}

TEST_F(ShareButtonTest, OfflineSharingShowsTheOfflinePageInstead) {
    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
    RunSummaryStub::Install();
    Add<Game::UnscaledTime>(Make("Clock"));
    const auto menus = Make("Menus");
    const auto backdrop = Make("MenuBackdrop");
    Add<Game::MenuToggleRelay>(backdrop);
    Add<Game::MenuScreenManager>(menus)->toggleTarget = backdrop;
    const auto screen = Make(std::string(Game::MenuNames::InfoPageScreenName).c_str());
    screen->get_transform()->SetParent(menus->get_transform(), false);
    const auto content = Make("Content");
    content->get_transform()->SetParent(screen->get_transform(), false);
    content->SetActive(false);
    Add<Game::AnimatedPanel>(screen)->panelObject = content;
    const auto info = Add<Game::InfoPageScreen>(content);
    Frame();

    session->BestScore = 1500;
    platform.reachability.reachable = true;
    button->ShareScore();
    EXPECT_EQ(Shared().size(), 1u);
    EXPECT_EQ(info->PendingPages(), 0);
    platform.reachability.reachable = false;
    button->ShareScore();
    EXPECT_TRUE(Shared().empty());
    ASSERT_EQ(info->PendingPages(), 1);
    EXPECT_EQ(info->pages->Peek().get(), Game::ScreenShortcuts::GetPage(21).get());
}

TEST_F(ShareButtonTest, ARowsFriendIsInvitedByTheIdOfHisProfileAndOneWithoutAnIdIsNot) {
    const auto hub = Add<Game::SocialHub>(Make("Community"));
    const auto profile = [&](const char* id, const char* name) {
        auto friendProfile = sr::New<Game::SocialFriendProfile>();
        friendProfile->SetUserID(sr::Str(id));
        friendProfile->SetUserName(sr::Str(name));
        bridge->profiles->Set(sr::Str(name), friendProfile);
    };
    profile("F:1", "Cy");
    profile("", "Di");
    const auto rowFor = [&](const char* name) {
        const auto row = Make("Row");
        const auto label = Make(std::string(Game::SocialNames::FriendRowLabelName).c_str());
        label->get_transform()->SetParent(row->get_transform(), false);
        Add<Panelkit::UILabel>(label)->set_text(sr::Str(name));
        const auto control = Make("Invite");
        Add<Game::FriendRowLink>(control)->row = row;
        return control;
    };
    user->SetSocialLoggedIn(true, nullptr);
    ScriptedSocialPlugin::Take();
    button->InviteFriendFromRow(rowFor("Di"));
    button->InviteFriendFromRow(rowFor("Eve"));
    button->InviteFriendFromRow(Make("NoLink"));
    EXPECT_TRUE(ScriptedSocialPlugin::Take().empty());
    button->InviteFriendFromRow(rowFor("Cy"));
    EXPECT_EQ(ScriptedSocialPlugin::Take(), (std::vector<std::string>{"Invite F:1|Run with me|Join me"}));
    EXPECT_FALSE(hub->pendingInvite);
}

TEST_F(ShareButtonTest, TheLoginLabelShowsEitherTextAndNothingHappensWithoutOne) {
    Game::SocialLoginLabel::Refresh();  // no label yet
    const auto object = Make("Login");
    Add<Panelkit::UILabel>(object);
    const auto localized = Add<Game::LocalizedLabel>(object);
    localized->EnsureLabel();
    const auto label = Add<Game::SocialLoginLabel>(object);
    label->label = localized;
    Frame();
    label->RefreshOnce();
    EXPECT_EQ(object->GetComponent<Panelkit::UILabel>()->get_text()->ToUtf8(), "SIGN IN");
    user->SetSocialLoggedIn(true, nullptr);  // announced: the label follows
    EXPECT_EQ(object->GetComponent<Panelkit::UILabel>()->get_text()->ToUtf8(), "SIGNED IN");
}

// The gated object and the anchor layout of its own object.
class GatedLayoutTest : public GameFrameTest {
protected:
    sr::Ref<OrvanEngine::GameObject> At(const char* name, float x) {
        const auto object = Make(name);
        object->get_transform()->set_position(Vector3(x, 0.f, 0.f));
        return object;
    }
    static float X(const sr::Ref<OrvanEngine::GameObject>& object) { return object->get_transform()->get_position().x; }
    sr::Ref<Game::AnchorLayout> Layout(const sr::Ref<OrvanEngine::GameObject>& host,
                                       std::initializer_list<sr::Ref<OrvanEngine::GameObject>> anchors,
                                       std::initializer_list<sr::Ref<OrvanEngine::GameObject>> items) {
        const auto layout = Add<Game::AnchorLayout>(host);
        layout->anchors = Game::AnchorLayout::ObjectList::New();
        for (const auto& anchor : anchors) layout->anchors->Add(anchor);
        layout->items = Game::AnchorLayout::ObjectList::New();
        for (const auto& item : items) layout->items->Add(item);
        return layout;
    }
};

TEST_F(GatedLayoutTest, ActiveItemsTakeTheAnchorsInOrderAndEmptyAnchorsTakeNone) {
    const auto a = At("A", 1.f), b = At("B", 2.f), c = At("C", 3.f);
    a->SetActive(false);
    Layout(Make("Row"), {At("Anchor0", 10.f), nullptr, At("Anchor1", 20.f), At("Anchor2", 30.f)}, {a, b, nullptr, c});
    Frame();  // the layout waits a frame
    Frame();
    EXPECT_EQ(X(a), 1.f);
    EXPECT_EQ(X(b), 10.f);
    EXPECT_EQ(X(c), 20.f);
}

TEST_F(GatedLayoutTest, TheGateFollowsTheFurtherSocialFeaturesInItsModesAndLaysItsRowOutAgain) {
    const auto restrictions = Add<Game::FeatureRestrictions>(Make("Restrictions"));
    restrictions->restrictionsEnabled = false;
    const auto share = At("Share", 0.f), login = At("Login", 0.f);
    const auto row = Make("Row");
    row->SetActive(false);
    Layout(row, {At("Anchor0", 10.f), At("Anchor1", 20.f)}, {share, login});
    const auto gate = Add<Game::FeatureGatedObject>(row);
    gate->target = share;
    gate->mode = 1;
    gate->condition = 3;
    row->SetActive(true);
    Frames(2);
    EXPECT_FALSE(share->get_activeSelf()) << "mode 1 waits for its allowance";
    EXPECT_EQ(X(login), 10.f);
    gate->AllowInMode1();
    Frames(2);
    EXPECT_TRUE(share->get_activeSelf());
    EXPECT_EQ(X(share), 10.f);
    EXPECT_EQ(X(login), 20.f);

    restrictions->restrictionsEnabled = true;  // feature 7 blocked now
    gate->mode = 2;
    gate->Apply();
    EXPECT_TRUE(share->get_activeSelf()) << "mode 2 leaves the target alone";
    gate->mode = 0;
    Game::EventBus::Send<Game::Events::FeatureRestrictionsChanged>();
    EXPECT_FALSE(share->get_activeSelf());
}

TEST_F(GatedLayoutTest, WithAGridTheRefreshRepositionsTheGridAndNoItemMovesToAnAnchor) {
    const auto item = At("Item", 1.f);
    const auto host = Make("Grid");
    const auto layout = Layout(host, {At("Anchor0", 10.f)}, {item});
    layout->grid = Add<Panelkit::UIGrid>(host);
    layout->grid->set_repositionPending(true);
    layout->Refresh();
    EXPECT_FALSE(layout->grid->get_repositionPending());
    Frames(2);
    EXPECT_EQ(X(item), 1.f);
}

}  // namespace
}  // namespace gametest
