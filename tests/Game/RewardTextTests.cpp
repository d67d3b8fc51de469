// The upgrade texts with their numbers, the download pop-ups' progress,
// the event progress screens' states, the character loader's pop-up, and
// the small parts: the configuration probe's pairs, the counter label and
// the tournament check.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Game/Characters/CharacterModelLoader.h"
#include "Game/Boosts/Loadout.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Online/Downloads/DownloadPopups.h"
#include "Game/Online/Downloads/DownloadPopup.h"
#include "Game/Popups/EventProgressScreens.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Popups/RewardServices.h"
#include "Game/Menus/RemoteConfigProbe.h"
#include "Game/Menus/SmallMenuParts.h"
#include "Game/Store/UpgradeTexts.h"
#include "Game/Store/UpgradeInfoScreen.h"
#include "Game/Daily/GameClock.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UISprite.h"
#include "Runtime/Core/Web/WebStream.h"
#include "tests/Game/ContentPackTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/RewardTestSupport.h"
#include "tests/Game/TournamentTestSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {
namespace {

namespace R = Game::RewardNames;

class RewardTextTest : public RewardScreenTest {
protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        UseTexts({{"upgrade_title_", "UPGRADE"}, {"upgrade_text_", "An upgrade"}, {"upgrade_title_bonus", "BONUS"},
                  {"upgrade_text_bonus", "{0:F0}% more"}, {"upgrade_title_boost", "BOOST"},
                  {"upgrade_text_boost", "{0} s"}, {"upgrade_description_11", "Magnet"},
                  {"upgrade_description_14", "{0:F0}% more coins"}, {"upgrade_description_15", "{0} seconds"},
                  {"event_done", "UNLOCKED"}, {"event_complete", "all {0}"}, {"event_progress", "{0} so far"},
                  {"records_done", "ALL DONE"}, {"records_remaining", "{0} to go"}, {"name_hero", "Hero"},
                  {"counter", "{0} left"}, {"plain", "no number here"}});
    }
};

TEST_F(RewardTextTest, TheUpgradeTextsCarryTheLoadoutsNumbersAndAnUnknownIdKeepsThePreviousKey) {
    const auto loadout = Add<Game::Loadout>(Make("Loadout"));
    loadout->Row14Base = 1.25f;  // at level 1: a bonus of 25 %
    loadout->Row15Base = 3.f;
    Game::Loadout::Instance = loadout;  // as its start makes it
    MakeStore({NewItem("coin_bonus", Game::StoreItemKind::Upgrade), NewItem("boost_length", Game::StoreItemKind::Upgrade),
               NewItem("mystery", Game::StoreItemKind::Upgrade)});
    auto content = Screen(R::UpgradeInfoScreenName);
    auto screen = Add<Game::UpgradeInfoScreen>(content);
    screen->titleLabel = Label(content, "Title");
    screen->descriptionLabel = Label(content, "Description");
    struct Case {
        const char* id;
        const char* title;
        const char* description;
    } cases[] = {
        {"mystery", "UPGRADE", "An upgrade"},  // the empty key at first
        {"coin_bonus", "BONUS", "25% more"},
        {"mystery", "BONUS", "25% more"},      // the previous key stays
        {"boost_length", "BOOST", "3 s"},
    };
    for (const Case& c : cases) {
        Game::UpgradeInfoScreen::Open(Game::Store::GetItem(sr::Str(c.id)));
        Settle();
        EXPECT_EQ(TextOf(screen->titleLabel), c.title) << c.id;
        EXPECT_EQ(TextOf(screen->descriptionLabel), c.description) << c.id;
        CloseFront();
    }

    // The five descriptions: kinds 14 and 15 with their numbers, their keys dropped.
    auto labels = Make("Descriptions");
    labels->SetActive(false);
    auto descriptions = Add<Game::UpgradeDescriptionLabels>(labels);
    descriptions->labelA = Label(labels, "TextA", true);
    descriptions->labelD = Label(labels, "TextD", true);
    descriptions->labelE = Label(labels, "TextE", true);
    labels->SetActive(true);
    Frame();
    EXPECT_EQ(descriptions->labelA->GetComponent<Game::LocalizedLabel>()->key->ToUtf8(), "upgrade_description_11");
    EXPECT_EQ(TextOf(descriptions->labelD), "25% more coins");
    EXPECT_EQ(descriptions->labelD->GetComponent<Game::LocalizedLabel>()->key.get(), nullptr);
    EXPECT_EQ(TextOf(descriptions->labelE), "3 seconds");
}

TEST_F(RewardTextTest, TheDownloadPopUpsHoldTheirProgressToZeroToOneAndTheContentOneTakesItOnlyWhenAsked) {
    auto popup = [&](std::string_view screenName, bool content) {
        auto object = Screen(screenName);
        sr::Ref<Game::DownloadPopup> shown =
            content ? sr::Ref<Game::DownloadPopup>(Add<Game::ContentDownloadPopup>(object))
                    : sr::Ref<Game::DownloadPopup>(Add<Game::CharacterDownloadPopup>(object));
        shown->progressBar = Add<Panelkit::UIProgressBar>(Child(object, "Bar"));
        shown->nameLabel = Label(object, "Name");
        shown->itemSprite = Add<Panelkit::UISprite>(Child(object, "Sprite"));
        return shown;
    };
    using Character = Game::CharacterDownloadPopup;
    using Content = Game::ContentDownloadPopup;
    for (const auto& [value, held] : {std::pair{-0.5f, 0.f}, {0.4f, 0.4f}, {1.7f, 1.f}}) {
        Character::SetProgress(value);
        EXPECT_FLOAT_EQ(Character::progress, held) << value;
    }
    auto character = popup(R::CharacterDownloadScreenName, false);
    MakeStore({Named(NewItem("hero", Game::StoreItemKind::Character), "name_hero")});
    Character::Open(Game::Store::GetItem(sr::Str("hero")));
    for (int i = 0; i < 10 && !Character::get_IsOpen(); ++i) Frame();
    ASSERT_TRUE(Character::get_IsOpen());
    EXPECT_FLOAT_EQ(character->progressBar->get_value(), 0.f);  // the bar starts at 0 as the pop-up opens
    Settle();
    EXPECT_TRUE(Character::get_IsOpen());
    EXPECT_FLOAT_EQ(character->progressBar->get_value(), 1.f);  // then follows the last value
    EXPECT_EQ(TextOf(character->nameLabel), "Hero");
    EXPECT_EQ(character->itemSprite->get_spriteName()->ToUtf8(), "hero");
    CloseFront();
    EXPECT_FALSE(Character::get_IsOpen());

    // The content pop-up: nothing while closed; once open, values only after
    // the downloader accepts them, unless forced.
    Content::SetProgress(true, 0.9f);
    EXPECT_FLOAT_EQ(Content::progress, 0.f);
    auto content = popup(R::ContentDownloadScreenName, true);
    Content::Open(nullptr);
    Settle();
    Content::SetProgress(false, 0.3f);
    EXPECT_FLOAT_EQ(Content::progress, 0.f);
    Content::SetProgress(true, 0.3f);
    EXPECT_FLOAT_EQ(Content::progress, 0.3f);
    Content::SetAcceptProgress(true);
    Content::SetProgress(false, 0.6f);
    Frame();
    EXPECT_FLOAT_EQ(content->progressBar->get_value(), 0.6f);
    EXPECT_EQ(TextOf(content->nameLabel), "");  // opened without an item: name and image as they were
}

TEST_F(RewardTextTest, TheCharacterLoaderFeedsItsPopUpWhileItShowsTheDownload) {
    MakeStore({});
    auto object = Screen(R::CharacterDownloadScreenName);
    Add<Game::CharacterDownloadPopup>(object)->progressBar = Add<Panelkit::UIProgressBar>(Child(object, "Bar"));
    auto loader = Add<Game::CharacterModelLoader>(Make("Loader"));
    loader->set_enabled(false);
    loader->ShowDownloadScreen(5, 0.25f);
    Settle();
    EXPECT_TRUE(Game::CharacterDownloadPopup::get_IsOpen());
    loader->ShowDownloadScreen(5, 0.5f);
    EXPECT_FLOAT_EQ(Game::CharacterDownloadPopup::progress, 0.5f);
    EXPECT_EQ(manager->QueuedCount(), 1);  // opened once
    loader->HideDownloadScreen();
    Frames(8);
    EXPECT_FALSE(Game::CharacterDownloadPopup::get_IsOpen());
}

TEST_F(RewardTextTest, TheEventScreensShowTheirStateAndCount) {
    auto content = Screen(R::CharacterEventScreenName);
    auto screen = Add<Game::CharacterEventScreen>(content);
    screen->progressGroup = Child(content, "Progress");
    screen->doneGroup = Child(content, "Done");
    screen->doneExtra = Child(content, "Extra");
    screen->doneExtra->SetActive(false);
    screen->progressLabel = Label(screen->progressGroup, "Count");
    screen->doneLabel = Label(screen->doneGroup, "Message");
    screen->doneLabel->set_text(sr::Str("before"));
    // Mode 2: done, without the extra object, the label as it was.
    Game::CharacterEventScreen::Open(2);
    Settle();
    EXPECT_FALSE(screen->progressGroup->get_activeSelf());
    EXPECT_TRUE(screen->doneGroup->get_activeSelf());
    EXPECT_FALSE(screen->doneExtra->get_activeSelf());
    EXPECT_EQ(TextOf(screen->doneLabel), "before");
    CloseFront();
    // Mode 0 counts: 0 collected of a goal of 0 is complete.
    Game::CharacterEventScreen::Open(0);
    Settle();
    EXPECT_TRUE(screen->progressGroup->get_activeSelf());
    EXPECT_EQ(TextOf(screen->progressLabel), "all 0");
    CloseFront();
    Game::CharacterEventScreen::Open(1);
    Settle();
    EXPECT_TRUE(screen->doneExtra->get_activeSelf());
    EXPECT_EQ(TextOf(screen->doneLabel), "UNLOCKED");
    CloseFront();

    auto records = Screen(R::RemainingRecordsScreenName);
    auto remaining = Add<Game::RemainingRecordsScreen>(records);
    remaining->progressLabel = Label(records, "Count");
    Game::RemainingRecordsScreen::Open(0);
    Settle();
    EXPECT_EQ(TextOf(remaining->progressLabel), "0 to go");  // no record runs
}

TEST_F(RewardTextTest, TheCounterLabelFillsItsFormatAndTheTournamentNeedsItsManager) {
    Game::ProgressKeys::SetActivePack(ReadPack(Descriptor("Target = 7")));  // a pack of seven, none collected
    for (const auto& [key, shown] : {std::pair{"counter", "7 left"}, {"plain", "no number here"}}) {
        auto object = Make("Counter");
        object->SetActive(false);
        auto label = Label(object, "Label", true);
        label->GetComponent<Game::LocalizedLabel>()->key = sr::Str(key);
        Add<Game::LocalizedLabelRefresher>(label->get_gameObject())->localizedLabel =
            label->GetComponent<Game::LocalizedLabel>();
        Add<Game::ActiveCounterLabel>(object)->label = label;
        object->SetActive(true);
        EXPECT_EQ(TextOf(label), shown) << key;
        EXPECT_FALSE(label->GetComponent<Game::LocalizedLabelRefresher>()->get_enabled());
    }
    EXPECT_FALSE(Game::TournamentOfferCheck::IsAvailable());
    EXPECT_EQ(Game::TournamentManager::get_Instance(), nullptr);  // not made by the question
    // With a manager the answer is its own, asked afresh: an answer cached
    // a moment ago does not stand for a device the service does not support.
    gametest::TournamentServiceReset service;
    const auto manager = gametest::MakeTournament(Make("Tournament"), Game::TournamentState::Idle);
    ASSERT_EQ(Game::TournamentManager::get_Instance(), manager);
    Game::TournamentManager::cachedOffer = true;
    Game::TournamentManager::lastOfferCheck = Game::GameClock::GetNow();
    EXPECT_FALSE(Game::TournamentOfferCheck::IsAvailable());
    Game::TournamentManager::cachedOffer = false;
}

// A server that takes connections and never answers; whether one came.
struct SilentServer {
    SilentServer() {
        socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(socket, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(socket, 4);
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(socket); }
    std::string URL(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    bool Asked() const {
        const int connection = ::accept(socket, nullptr, nullptr);
        if (connection < 0) return false;
        ::close(connection);
        return true;
    }
    int socket = -1;
    int port = 0;
};

TEST_F(RewardTextTest, TheSecondAddressOfAPairIsAskedOnlyOnceTheFirstHasEndedAlsoAfterAFailure) {
    apptest::TempFolder files;
    const auto file = [&](const std::string& name, const std::string& text) {
        std::ofstream(files.path + "/" + name) << text;
        return sr::Str("file://" + files.path + "/" + name);
    };
    SilentServer first, second;
    auto& addresses = Game::RemoteConfigProbe::get_Addresses();
    for (int i : {0, 1, 6, 7, 8}) addresses[i] = file("single" + std::to_string(i), "section = Probe\n{\n\tkey = 1\n}\n");
    addresses[2] = sr::Str("file://" + files.path + "/missing");  // fails
    addresses[3] = file("empty", "");                            // parsed to nothing
    addresses[4] = sr::Str(first.URL("/5"));                      // never answers
    addresses[5] = sr::Str(second.URL("/6"));
    auto probe = Add<Game::RemoteConfigProbe>(Make("Probe"));
    for (int i = 0; i < 300 && probe->parsed < 6; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        UpdateAllWebStreams();
        Frame();
    }
    Frames(10);
    EXPECT_EQ(probe->parsed, 6);  // five singles and the failed pair's second
    EXPECT_TRUE(first.Asked());
    EXPECT_FALSE(second.Asked());  // its pair's first never ended
}

}  // namespace
}  // namespace gametest
