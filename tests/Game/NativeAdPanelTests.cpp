// The native advert's card and its manager: the card's cut texts, its
// rating bar, what a missing title or body leaves, closing once; the
// manager's field parsing, the show asked for with and without fields kept,
// the address rule and the choice of layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Online/NativeAds.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Online/Ads/NativeAdManager.h"
#include "Game/Online/Ads/NativeAdPanel.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "ScriptAPI/Application.h"
#include "tests/Game/FrameTestSupport.h"

namespace gametest {
namespace {

using Game::NativeAdManager;
using Game::NativeAdPanel;
using FieldTable = NativeAdPanel::FieldTable;
namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> PanelTaken(sr::Ref<System::Collections::Generic::List<sr::Ref<System::String>>>& list) {
    std::vector<std::string> out;
    if (list.get() != nullptr)
        for (const auto& line : *list) out.push_back(line->ToUtf8());
    list = nullptr;
    return out;
}

sr::Ref<FieldTable> Fields(std::initializer_list<std::pair<std::string, std::string>> pairs) {
    auto table = FieldTable::New();
    for (const auto& [key, value] : pairs) table->Add(sr::Str(key), sr::Str(value));
    return table;
}

class NativeAdPanelTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        Add<Game::FeatureRestrictions>(Make("Restrictions"));
        Game::FeatureRestrictions::SetRestrictionsEnabled(false);
    }
    template<class T>
    sr::Ref<T> Part(const sr::Ref<OrvanEngine::GameObject>& parent, const char* name) {
        const auto object = Make(name);
        object->get_transform()->set_parent(parent->get_transform());
        return Add<T>(object);
    }
    // A card with every part; the rating bar 100 wide for five stars.
    sr::Ref<NativeAdPanel> Card(bool usesIcon) {
        const auto object = Make("Card");
        object->SetActive(false);
        const auto root = Make("Root");
        root->get_transform()->set_parent(object->get_transform());
        const auto card = Add<NativeAdPanel>(object);
        card->usesIcon = usesIcon;
        card->root = root;
        card->titleLabel = Part<Panelkit::UILabel>(root, "Title");
        card->bodyLabel = Part<Panelkit::UILabel>(root, "Body");
        card->actionLabel = Part<Panelkit::UILabel>(root, "Action");
        card->imageWidget = Part<Panelkit::UITexture>(root, "Image");
        card->iconWidget = Part<Panelkit::UITexture>(root, "Icon");
        card->ratingBar = Part<Panelkit::UIWidget>(root, "Stars");
        card->ratingBar->set_width(100);
        card->ratingRoot = card->ratingBar->get_gameObject();
        card->buttonA = Make("ButtonA");
        card->buttonB = Make("ButtonB");
        object->SetActive(true);
        Frame();  // its start takes the bar's width
        return card;
    }
    static sr::Ref<OrvanEngine::Texture2D> Picture() { return OrvanEngine::Texture2D::Create(4, 4); }
};

TEST_F(NativeAdPanelTest, TheCardCutsLongTextsAndSizesTheStarsByTheInvariantRating) {
    const auto card = Card(false);
    EXPECT_EQ(card->fullStarWidth, 100);
    EXPECT_FALSE(card->root->get_activeSelf());  // closed until an advert comes
    struct Case {
        std::string title, body, rating;
        std::string shownTitle, shownBody;
        bool stars;
        int32_t width;
    };
    const std::string t26(26, 't'), b133(133, 'b');
    const Case cases[] = {
        {t26 + "x", b133 + "x", "4.5", std::string(23, 't') + "...", std::string(130, 'b') + "...", true, 90},
        {t26, b133, "5", t26, b133, true, 100},
        {"T", "B", "4,5", "T", "B", false, 100},  // not a number in the invariant culture
        {"T", "B", "", "T", "B", false, 100},
    };
    for (const Case& c : cases) {
        auto fields = Fields({{"title", c.title}, {"body", c.body}, {"button", "install"}});
        if (!c.rating.empty()) fields->Add(sr::Str("rating"), sr::Str(c.rating));
        card->ratingBar->set_width(100);
        ASSERT_TRUE(card->Show(fields, Picture(), nullptr)) << c.title;
        EXPECT_EQ(card->titleLabel->get_text()->ToUtf8(), c.shownTitle);
        EXPECT_EQ(card->bodyLabel->get_text()->ToUtf8(), c.shownBody);
        EXPECT_EQ(card->ratingRoot->get_activeSelf(), c.stars) << c.rating;
        EXPECT_EQ(card->ratingBar->get_width(), c.width) << c.rating;
        EXPECT_EQ(card->actionLabel->get_text()->ToUtf8(), "Learn more");
        EXPECT_TRUE(card->buttonB->get_activeSelf());
        EXPECT_FALSE(card->buttonA->get_activeSelf());
        EXPECT_TRUE(card->root->get_activeSelf());
    }
    EXPECT_EQ(PanelTaken(Game::NativeAnalytics::logged).size(), 4u);  // one opening report a show
}

TEST_F(NativeAdPanelTest, AnAdvertWithoutTitleOrBodyLeavesTheCardClosedAndUnreported) {
    const auto card = Card(false);
    for (const auto& fields : {Fields({{"body", "B"}}), Fields({{"title", "T"}})}) {
        EXPECT_FALSE(card->Show(fields, Picture(), nullptr));
        EXPECT_FALSE(card->root->get_activeSelf());
    }
    EXPECT_TRUE(PanelTaken(Game::NativeAnalytics::logged).empty());
    card->StartImpressionRoutine();  // nothing opened: the manager starts none then
}

TEST_F(NativeAdPanelTest, ClosingTwiceLoadsTheNextAdvertOnceAndOneImpressionAnOpening) {
    const auto card = Card(true);
    const auto picture = Picture();
    ASSERT_TRUE(card->Show(Fields({{"title", "T"}, {"body", "B"}}), picture, Picture()));
    card->StartImpressionRoutine();
    card->StartImpressionRoutine();
    Frames(12);  // over a second
    ASSERT_TRUE(card->Show(Fields({{"title", "T2"}, {"body", "B2"}}), picture, Picture()));  // replaced, no new impression
    card->StartImpressionRoutine();
    Frames(12);
    card->CloseByPlayer();
    card->CloseByPlayer();
    EXPECT_FALSE(card->root->get_activeSelf());
    const std::vector<std::string> calls = PanelTaken(Game::NativeAds::calls);
    EXPECT_EQ(calls, (std::vector<std::string>{"adsNativeAdImpression", "adsLoadNativeAd"}));
}

// Beside a halted screen (the results, the game's clock stopped) the card's
// second on screen is counted in real time.
TEST_F(NativeAdPanelTest, TheImpressionComesAfterASecondOfRealTimeWhileTheGamesClockStandsStill) {
    const auto card = Card(false);
    OrvanEngine::Time::set_timeScale(0.f);
    ASSERT_TRUE(card->Show(Fields({{"title", "T"}, {"body", "B"}}), Picture(), nullptr));
    card->StartImpressionRoutine();
    Frames(9);
    EXPECT_TRUE(PanelTaken(Game::NativeAds::calls).empty());
    Frames(2);
    EXPECT_EQ(PanelTaken(Game::NativeAds::calls), (std::vector<std::string>{"adsNativeAdImpression"}));
    OrvanEngine::Time::set_timeScale(1.f);
}

TEST_F(NativeAdPanelTest, TheFieldsSplitAtBarsAndTheFirstEqualsAndTheFirstValueOfAKeyCounts) {
    const auto fields = NativeAdManager::ParseAdFields(sr::Str("a=1|b=2=3|c|a=9"));
    ASSERT_NE(fields.get(), nullptr);
    EXPECT_EQ(fields->get_Count(), 2);
    EXPECT_EQ(fields->get_Item(sr::Str("a").get())->ToUtf8(), "1");
    EXPECT_EQ(fields->get_Item(sr::Str("b").get())->ToUtf8(), "2=3");
    EXPECT_EQ(NativeAdManager::ParseAdFields(sr::Str("")).get(), nullptr);
    EXPECT_EQ(NativeAdManager::ParseAdFields(nullptr).get(), nullptr);

    const std::string raw = OrvanEngine::Application::get_streamingAssetsPath()->ToUtf8();
    struct Case {
        std::string address;
        bool taken;
    } cases[] = {{"https://ads.example/a.png", true},
                 {"http://ads.example/a.png", false},
                 {"file://" + raw + "/ad/a.png", true},
                 {"file://" + raw + "/../save.txt", false},
                 {"file:///etc/passwd", false}};
    for (const Case& c : cases)
        EXPECT_EQ(NativeAdManager::IsAllowedAddress(sr::Str(c.address)), c.taken) << c.address;
}

// The picture of a download: an animated image's first frame or nothing (no
// fall-back to the plain texture), by the address's extension in any case
// and before a query; other pictures by their texture up to 4096 a side.
TEST_F(NativeAdPanelTest, AnAnimatedImageCountsByItsFirstFrameOnlyAndPlainOnesUpToTheCap) {
    const std::string gif = ReadBytes(fs::path(ORVAN_SOURCE_DIR) / "Data" / "Game" / "Raw" / "ads" / "native-card.gif");
    auto bytes = sr::Array<uint8_t>::New(int32_t(gif.size()));
    for (size_t i = 0; i < gif.size(); ++i) (*bytes)[int32_t(i)] = uint8_t(gif[i]);
    auto junk = sr::Array<uint8_t>::New(3);
    const auto plain = Picture();
    const auto plainTexture = [&plain] { return plain; };
    const auto decoded = NativeAdManager::PictureOf(sr::Str("https://ads.example/a.GIF?x=1"), bytes, plainTexture);
    ASSERT_NE(decoded, nullptr);
    EXPECT_NE(decoded, plain);
    EXPECT_EQ(decoded->get_width(), 8);
    EXPECT_EQ(NativeAdManager::PictureOf(sr::Str("https://ads.example/a.gif"), junk, plainTexture), nullptr);
    EXPECT_EQ(NativeAdManager::PictureOf(sr::Str("https://ads.example/a.png"), junk, plainTexture), plain);
    const auto huge = [] { return OrvanEngine::Texture2D::Create(4097, 2); };
    EXPECT_EQ(NativeAdManager::PictureOf(sr::Str("https://ads.example/a.png"), junk, huge), nullptr);
}

class NativeAdManagerTest : public NativeAdPanelTest {
protected:
    void SetUp() override {
        NativeAdPanelTest::SetUp();
        manager = Add<NativeAdManager>(Make("Manager"));
        // The two layouts' prefabs: a card each, the icon one using its icon.
        manager->panelPrefab = Card(false)->get_gameObject();
        manager->iconPanelPrefab = Card(true)->get_gameObject();
        host = Make("Menu");
    }
    sr::Ref<NativeAdManager> manager;
    sr::Ref<OrvanEngine::GameObject> host;
};

TEST_F(NativeAdManagerTest, AShowAskedForRunsWithTheKeptFieldsAndPicksThePlainLayoutWithoutAnIcon) {
    // Nothing kept: a show asked for does nothing.
    manager->OnNativeAdShow(sr::Str("REFRESH"));
    EXPECT_FALSE(manager->loading);

    NativeAdManager::Show(host, true);
    EXPECT_TRUE(manager->showRequested);
    EXPECT_EQ(PanelTaken(Game::NativeAds::calls), (std::vector<std::string>{"adsShowNativeAd"}));
    // The fields without images: loaded at once, no main image, no card.
    manager->OnNativeAdReceived(sr::Str("title=T|body=B"));
    manager->OnNativeAdShow(sr::Str(""));
    Frames(2);
    EXPECT_EQ(manager->currentPanel, nullptr);
    EXPECT_TRUE(manager->showRequested);  // still standing for the next refresh

    // A main image and no icon though the icon layout is wanted: the plain one.
    manager->mainTexture = Picture();
    manager->PresentWhenReady();
    ASSERT_NE(manager->currentPanel, nullptr);
    EXPECT_EQ(manager->currentPanel, manager->panel);
    EXPECT_FALSE(manager->currentPanel->usesIcon);
    EXPECT_EQ(manager->currentPanel->get_transform()->get_parent(), host->get_transform());
    EXPECT_TRUE(manager->currentPanel->root->get_activeSelf());
    // With an icon the icon layout replaces it, the plain card closed.
    manager->iconTexture = Picture();
    manager->PresentWhenReady();
    EXPECT_EQ(manager->currentPanel, manager->iconPanel);
    EXPECT_FALSE(manager->panel->root->get_activeSelf());

    NativeAdManager::Hide();
    EXPECT_FALSE(manager->showRequested);
    EXPECT_EQ(manager->currentPanel, nullptr);
    EXPECT_FALSE(manager->iconPanel->root->get_activeSelf());
}

TEST_F(NativeAdManagerTest, RefusedImageAddressesAndAnInactiveHostLeaveNoCard) {
    host->SetActive(false);
    NativeAdManager::Show(host, false);
    EXPECT_FALSE(manager->showRequested);
    host->SetActive(true);
    NativeAdManager::Show(host, false);
    manager->OnNativeAdReceived(sr::Str("title=T|body=B|image=http://ads.example/a.png|icon=file:///etc/x.png"));
    manager->OnNativeAdShow(sr::Str("REFRESH"));
    Frames(3);
    EXPECT_FALSE(manager->loading);
    EXPECT_EQ(manager->mainTexture, nullptr);
    EXPECT_EQ(manager->currentPanel, nullptr);
    EXPECT_TRUE(manager->showRequested);
}

}  // namespace
}  // namespace gametest
