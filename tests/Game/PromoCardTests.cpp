// The promo cards: the chooser's draw lists, item index, slot passes and
// rests (keyed by the card's text key), its bounded re-picks, the schedule
// path, the show and hide conditions splitting the candidates, and the
// panel's bundle layout and buy button.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunCounterLabel.h"
#include "Game/Progress/SessionState.h"
#include "Game/Store/Offers/LinkCard.h"
#include "Game/Store/Offers/PromoCards.h"
#include "Game/Store/Offers/PromoCardPanel.h"
#include "Game/Store/Offers/PromoCardChooser.h"
#include "Game/Store/Offers/PromoSchedule.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreOverrides.h"
#include "tests/Game/StoreTestSupport.h"

namespace {

using namespace gametest;
using Game::PromoCard;
using Game::PromoCardCategory;
using Game::PromoCardChooser;
using Game::PromoCardPanel;
using CardList = PromoCardChooser::CardList;

sr::Ref<PromoCard> Card(const char* key, PromoCardCategory category = PromoCardCategory::General,
                        std::vector<const char*> ids = {}) {
    auto card = sr::New<PromoCard>();
    card->textKey = sr::Str(key);
    card->category = category;
    card->enabled = true;
    for (size_t i = 0; i < ids.size(); ++i) (*card->itemIds)[int32_t(i)] = sr::Str(ids[i]);
    return card;
}

std::string Key(const sr::Ref<PromoCard>& card) { return card != nullptr ? card->textKey->ToUtf8() : "null"; }

std::vector<std::string> Keys(const sr::Ref<CardList>& list) {
    std::vector<std::string> keys;
    for (const auto& card : *list) keys.push_back(Key(card));
    return keys;
}

class PromoCardTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        restoreReachable = Game::LinkCard::internetReachable;
        Game::LinkCard::internetReachable = [this] { return online; };
        const auto object = Make("Chooser");
        object->SetActive(false);
        chooser = Add<PromoCardChooser>(object);
    }
    void TearDown() override {
        Game::LinkCard::internetReachable = restoreReachable;
        StoreTest::TearDown();
    }
    // The chooser over these cards, started.
    void Start(std::initializer_list<sr::Ref<PromoCard>> cards) {
        for (const auto& card : cards) chooser->cards->Add(card);
        chooser->get_gameObject()->SetActive(true);
        Frame();
    }

    sr::Ref<PromoCardChooser> chooser;
    bool online = true;
    std::function<bool()> restoreReachable;
};

TEST_F(PromoCardTest, ADrawChoosesThePoolTheGeneralOrThePromotedListFallingBackWhenOneIsEmpty) {
    Start({Card("a")});
    auto pool = CardList::New(), general = CardList::New(), priority = CardList::New(), none = CardList::New();
    pool->Add(Card("p"));
    general->Add(Card("g"));
    priority->Add(Card("r"));
    struct Case {
        int32_t draw;
        bool priorityEmpty, generalEmpty;
        const char* list;
    };
    const Case cases[] = {{0, false, false, "p"},  {15, false, false, "p"}, {16, false, false, "g"},
                          {45, false, false, "g"}, {46, false, false, "r"}, {99, false, false, "r"},
                          {50, true, false, "g"},  {50, true, true, "p"},   {30, false, true, "p"}};
    for (const Case& c : cases) {
        const auto list = chooser->ListForDraw(c.draw, pool, c.generalEmpty ? none : general,
                                               c.priorityEmpty ? none : priority);
        EXPECT_EQ(Key((*list)[0]), c.list) << "draw " << c.draw;
    }
}

TEST_F(PromoCardTest, TheItemIndexIsOneOfTheValidIdsOnlyForACardShowingAnItem) {
    MakeStore({NewItem("pack_a"), NewItem("pack_b")});
    Start({Card("a")});
    const auto second = Card("second", PromoCardCategory::General, {"", "pack_b", "", ""});
    second->offerKind = 1;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(PromoCardChooser::GetItemIndex(second), 1);
    const auto unknown = Card("unknown", PromoCardCategory::General, {"no_such_item"});
    unknown->offerKind = 1;
    EXPECT_EQ(PromoCardChooser::GetItemIndex(unknown), -1);
    const auto plain = Card("plain", PromoCardCategory::General, {"pack_a"});
    EXPECT_EQ(PromoCardChooser::GetItemIndex(plain), -1);
    EXPECT_TRUE(PromoCardChooser::IsShowable(plain));
    // The only item hidden: the card cannot be shown.
    const auto hidden = Card("hidden", PromoCardCategory::General, {"pack_a"});
    hidden->offerKind = 1;
    Game::Store::GetItem(sr::Str("pack_a"))->Set(Game::StoreItemFlags::Hidden, true);
    EXPECT_FALSE(PromoCardChooser::IsShowable(hidden));
}

TEST_F(PromoCardTest, APassHoldsOneVideoSlotAndAtLeastOneOtherAndAChosenCardRestsForTwoChoices) {
    for (const int32_t slotCount : {2, 0}) {
        SCOPED_TRACE(slotCount);
        chooser->slotCount = slotCount;
        chooser->slots.clear();
        if (!chooser->get_gameObject()->get_activeSelf()) Start({Card("a"), Card("b"), Card("c")});
        chooser->Refresh(false);
        for (int i = 0; i < 30; ++i) {
            const auto before = chooser->cooldowns;
            const std::string pick = Key(chooser->PickFromRotation(false));
            const size_t expected = slotCount == 0 ? 2 : 3;
            ASSERT_EQ(chooser->slots.size(), expected);
            EXPECT_EQ(std::count(chooser->slots.begin(), chooser->slots.end(), PromoCardCategory::Video), 1);
            const bool video = chooser->slots[chooser->slotIndex + 1] == PromoCardCategory::Video;
            // Three active cards: the chosen one rests for two choices; the
            // others' rests count down on the non-video choices only.
            for (const char* key : {"a", "b", "c"}) {
                const int32_t was = before.count(key) ? before.at(key) : 0;
                const int32_t now = chooser->cooldowns[key];
                if (key == pick)
                    EXPECT_EQ(now, (video || was == 0 ? was : was - 1) + 2) << i;
                else
                    EXPECT_EQ(now, video || was == 0 ? was : was - 1) << i;
            }
        }
    }
}

TEST_F(PromoCardTest, ACardEnabledLaterRestsByItsKeyAndADisabledFirstCardRestsNothing) {
    const auto first = Card("first");
    first->enabled = false;
    const auto hiddenA = Card("hidden a"), hiddenB = Card("hidden b");
    hiddenA->hideWhen = hiddenB->hideWhen = 16384;  // never in the pool
    const auto later = Card("later");
    later->enabled = false;
    Start({first, hiddenA, hiddenB, later});
    // Every active card is excluded: the pool falls back to the disabled
    // first card, which rests nothing.
    EXPECT_EQ(Key(chooser->PickFromRotation(false)), "first");
    EXPECT_EQ(chooser->cooldowns.count("first"), 0u);
    // Enabled after the first choice, with no refresh since, the card takes
    // part and rests by its key; switched off again, it drops out.
    later->enabled = true;
    EXPECT_EQ(Key(chooser->PickFromRotation(false)), "later");
    EXPECT_EQ(chooser->cooldowns["later"], 2);
    later->enabled = false;
    EXPECT_EQ(Key(chooser->PickFromRotation(false)), "first");
}

TEST_F(PromoCardTest, WithNoShowableCardTheRotationEndsOnTheFirstCard) {
    MakeStore({NewItem("pack_a")});
    Game::Store::GetItem(sr::Str("pack_a"))->Set(Game::StoreItemFlags::Hidden, true);
    const auto a = Card("a", PromoCardCategory::General, {"pack_a"});
    const auto b = Card("b", PromoCardCategory::General, {"pack_a"});
    a->offerKind = b->offerKind = 1;
    Start({a, b});
    EXPECT_EQ(Key(chooser->PickFromRotation(false)), "a");
}

TEST_F(PromoCardTest, ADueScheduleIsShownAndCountedUnlessItsItemIsUnavailable) {
    MakeStore({NewItem("pack_a")});
    const auto scheduled = Card("scheduled", PromoCardCategory::General, {"pack_a"});
    scheduled->offerKind = 1;
    scheduled->isStoreCard = true;
    const auto other = Card("other");
    auto schedule = sr::New<Game::PromoSchedule>();
    schedule->name = sr::Str("Sale");
    schedule->card = scheduled;
    schedule->minRuns = 2;
    chooser->schedules->Add(schedule);
    Start({other});
    Game::PlayerStats::SetStat(0, 2);
    EXPECT_EQ(Key(PromoCardChooser::PickCard()), "scheduled");
    EXPECT_EQ(schedule->shown, 1);
    // The item hidden: the rotation answers instead.
    schedule->shown = 0;
    Game::Store::GetItem(sr::Str("pack_a"))->Set(Game::StoreItemFlags::Hidden, true);
    EXPECT_EQ(Key(PromoCardChooser::PickCard()), "other");
    EXPECT_EQ(schedule->shown, 0);
}

TEST_F(PromoCardTest, TheConditionsPromoteAndExcludeCardsAndTheGatesFillTheGeneralList) {
    MakeStore({NewItem("pack_a")});
    const auto twice = Card("twice");
    twice->showWhen = 2 | 4;  // rows 1 and 2, both least upgraded in a new table
    const auto both = Card("both");
    both->showWhen = 2;
    both->hideWhen = 16384;
    const auto downloading = Card("downloading", PromoCardCategory::General, {"pack_a"});
    const auto gated = Card("gated", PromoCardCategory::RateGated);
    Start({twice, both, downloading, gated});
    Game::Store::GetItem(sr::Str("pack_a"))->Set(Game::StoreItemFlags::Downloading, true);

    const auto lists = [&](bool skipGated) {
        PromoCardChooser::IdList promoted, excluded;
        chooser->CollectConditionLists(promoted, excluded);
        sr::Ref<CardList> pool, general, priority, video;
        chooser->BuildCandidateLists(chooser->activeCards, pool, general, priority, video, promoted, excluded,
                                     skipGated);
        return std::vector<std::vector<std::string>>{Keys(pool), Keys(general), Keys(priority)};
    };
    using V = std::vector<std::string>;
    Game::RingRateTracker::set_RingsPerMinute(20.f);
    auto got = lists(false);
    EXPECT_EQ(got[0], (V{"twice", "downloading", "gated"}));
    EXPECT_EQ(got[1], (V{"gated", "twice", "downloading"}));
    EXPECT_EQ(got[2], (V{"twice", "twice"}));
    EXPECT_EQ(lists(true)[1], (V{"twice", "downloading"}));
    Game::RingRateTracker::set_RingsPerMinute(30.f);
    EXPECT_EQ(lists(false)[1], (V{"twice", "downloading"}));
    // Offline, the item whose content still downloads excludes its card.
    online = false;
    EXPECT_EQ(lists(false)[0], (V{"twice", "gated"}));
}

// Ratio-gated cards join the general list while the run's score is under
// three quarters of the score to beat; never with no score to beat yet, nor
// without a session, nor when the gates are skipped.
TEST_F(PromoCardTest, RatioGatedCardsJoinTheGeneralListOnlyWellShortOfTheScoreToBeat) {
    MakeStore({NewItem("pack_a")});
    Start({Card("general"), Card("ratio", PromoCardCategory::RatioGated)});
    Game::RingRateTracker::set_RingsPerMinute(60.f);
    const auto general = [&](bool skipGated) {
        PromoCardChooser::IdList promoted, excluded;
        sr::Ref<CardList> pool, list, priority, video;
        chooser->BuildCandidateLists(chooser->activeCards, pool, list, priority, video, promoted, excluded, skipGated);
        return Keys(list);
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(general(false), (V{"general"}));  // no session
    const auto session = Add<Game::SessionState>(Make("Session"));
    struct Case {
        int64_t score, best;
        bool joins;
    };
    for (const Case c : {Case{0, 0, false}, Case{50, 0, false}, Case{74, 100, true}, Case{75, 100, false},
                         Case{0, 100, true}, Case{300, 100, false}}) {
        session->Score = c.score;
        session->BestScore = c.best;
        EXPECT_EQ(general(false), c.joins ? (V{"ratio", "general"}) : (V{"general"})) << c.score << " of " << c.best;
    }
    EXPECT_EQ(general(true), (V{"general"}));
}

class PromoPanelTest : public PromoCardTest {
protected:
    sr::Ref<Panelkit::UILabel> LabelUnder(const sr::Ref<OrvanEngine::GameObject>& parent, const char* name) {
        auto child = Make(name);
        child->get_transform()->SetParent(parent->get_transform());
        return Add<Panelkit::UILabel>(child);
    }
    sr::Ref<OrvanEngine::GameObject> Layout(int32_t children, std::vector<sr::Ref<Panelkit::UILabel>>& labels) {
        auto layout = Make(("Layout" + std::to_string(children)).c_str());
        layout->get_transform()->SetParent(panel->get_transform());
        layout->SetActive(false);
        for (int32_t i = 0; i < children; ++i) labels.push_back(LabelUnder(layout, ("Row" + std::to_string(i)).c_str()));
        return layout;
    }
    void MakePanel() {
        auto object = Make("PromoPanel");
        object->SetActive(false);
        panel = Add<PromoCardPanel>(object);
        auto buy = Make("Buy");
        buy->get_transform()->SetParent(object->get_transform());
        panel->buyButton = buy;
        title = LabelUnder(object, "Title");
        description = LabelUnder(object, "Description");
        panel->titleObject = title->get_gameObject();
        panel->descriptionObject = description->get_gameObject();
    }
    void Show(const sr::Ref<PromoCard>& card, int32_t index) {
        PromoCardPanel::SetCard(card, index);
        panel->get_gameObject()->SetActive(true);
        Frames(2);
    }
    static sr::Ref<Game::StoreItem> Content(const char* id, const char* title) {
        auto item = NewItem(id);
        item->titleKey = sr::Str(title);
        return item;
    }

    sr::Ref<PromoCardPanel> panel;
    sr::Ref<Panelkit::UILabel> title, description;
};

TEST_F(PromoPanelTest, ABundleOfThreeFillsAFourChildLayoutAndNoLayoutOfAnotherShape) {
    auto bundle = NewItem("bundle");
    bundle->contents = Game::StoreItem::StringList::New();
    for (const char* id : {"c1", "c2", "c3"}) bundle->contents->Add(sr::Str(id));
    MakeStore({bundle, Content("c1", "One"), Content("c2", "Two"), Content("c3", "Three")});
    Start({Card("a")});
    const auto card = Card("bundle card", PromoCardCategory::General, {"bundle", "", "", ""});
    card->isStoreCard = true;
    card->offerKind = 1;

    for (const int32_t children : {4, 3}) {
        SCOPED_TRACE(children);
        MakePanel();
        std::vector<sr::Ref<Panelkit::UILabel>> labels;
        panel->bundleLayout3 = Layout(children, labels);
        Show(card, 0);
        EXPECT_EQ(panel->bundleLayout3->get_activeSelf(), children == 4);
        if (children == 4) {
            EXPECT_EQ(labels[0]->get_text()->ToUtf8(), "One");
            EXPECT_EQ(labels[2]->get_text()->ToUtf8(), "Three");
        }
        panel->get_gameObject()->SetActive(false);
        EXPECT_FALSE(panel->bundleLayout3->get_activeSelf());
    }
}

// A single offer's card: its price view shows the card's price data on its
// own label, and nothing for a card without one; the price goes with the
// offer, hidden on a bundle's card shown next on the same panel.
TEST_F(PromoPanelTest, ASingleOffersPriceViewShowsTheCardsPriceData) {
    MakeStore({NewItem("pack_a")});
    Start({Card("a")});
    MakePanel();
    auto price = Make("Price");
    price->get_transform()->SetParent(panel->get_transform());
    panel->priceObject = price;
    auto tag = Make("Tag");
    tag->get_transform()->SetParent(price->get_transform());
    const auto tagLabel = Add<Panelkit::UILabel>(tag);
    const auto priceTag = Add<Game::PriceTag>(tag);
    ASSERT_NE(priceTag.get(), nullptr);
    const auto card = Card("offer card", PromoCardCategory::General, {"pack_a", ""});
    card->isStoreCard = true;
    card->offerKind = 3;  // a single offer, with an item
    card->priceData = sr::Str("250");
    Show(card, 0);
    ASSERT_NE(priceTag->priceData.get(), nullptr);
    EXPECT_EQ(priceTag->priceData->ToUtf8(), "250");
    EXPECT_EQ(sr::ToUtf8(tagLabel->get_text().get()), "250");
    // No price on an offer without one.
    panel->get_gameObject()->SetActive(false);
    card->priceData = nullptr;
    Show(card, 0);
    EXPECT_EQ(sr::ToUtf8(tagLabel->get_text().get()), "");
    EXPECT_TRUE(price->get_activeSelf());
    panel->get_gameObject()->SetActive(false);
    const auto bundle = Card("bundle card", PromoCardCategory::General, {"pack_a", ""});
    bundle->isStoreCard = true;
    bundle->offerKind = 1;
    Show(bundle, 0);
    EXPECT_FALSE(price->get_activeSelf());
}

TEST_F(PromoPanelTest, TheBuyButtonFollowsOwnershipAndWithNoItemOnlyTheOfferSuppression) {
    auto owned = NewItem("pack_a");
    owned->Set(Game::StoreItemFlags::OwnedListed, true);
    MakeStore({owned});
    Start({Card("a")});
    MakePanel();
    auto icon = Make("Icon");
    icon->get_transform()->SetParent(panel->get_transform());
    panel->itemIcon = Add<Panelkit::UITexture>(icon);
    const auto card = Card("store card", PromoCardCategory::General, {"pack_a"});
    card->isStoreCard = true;
    // The store's overrides not yet resolved: offers are suppressed.
    Show(card, -1);
    EXPECT_FALSE(icon->get_activeSelf());
    EXPECT_FALSE(panel->buyButton->get_activeSelf());
    const auto overrides = Add<Game::StoreOverrides>(Make("Overrides"));
    overrides->state = int32_t(Game::StoreOverridesState::Applied);
    Frame();
    EXPECT_TRUE(panel->buyButton->get_activeSelf());
    panel->get_gameObject()->SetActive(false);

    Show(card, 0);
    EXPECT_TRUE(icon->get_activeSelf());
    EXPECT_TRUE(panel->buyButton->get_activeSelf());
    Game::StoreHelper::MarkOwned(Game::Store::GetItem(sr::Str("pack_a")));
    Frame();
    EXPECT_FALSE(panel->buyButton->get_activeSelf());
}

}  // namespace
