// The loading pages: start with and without the delay, fades that land on
// their ends, the held last page, the backdrop between the pages, the age
// gate's hold, the events' indices and the widget page's alpha.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Menus/PageSequence.h"
#include "Game/Menus/PresentationServices.h"
#include "Game/Settings/GameSettingsServices.h"
#include "Kits/Panelkit/UISprite.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/PageTestSupport.h"

namespace {

using Game::PageSequence;

class PageSequenceTest : public gametest::GameFrameTest {
protected:
    // Pages made in reverse order of their `order`, so the sort shows.
    void Begin(int pages, float fade, float hold) {
        sequence = gametest::AddPageSequence(Make("Pages"), pages, fade, hold, [this](const char* name) { return Make(name); });
        const auto record = [this](const char* what) {
            return PageSequence::PageCallback::FromCallable(
                [this, what](int32_t index, int32_t last) { events.push_back(std::string(what) + " " + std::to_string(index) + "/" + std::to_string(last)); });
        };
        sequence->set_OnPageBegin(record("begin"));
        sequence->set_OnPageShown(record("shown"));
        sequence->set_OnPageHiding(record("hiding"));
        sequence->set_OnPageHidden(record("hidden"));
    }
    sr::Ref<PageSequence> sequence;
    std::vector<std::string> events;
};

TEST_F(PageSequenceTest, WithoutTheDelayTheFirstPageBeginsAtOnceWithItHalfASecondLater) {
    Begin(2, 0.2f, 0.2f);
    sequence->Play(false);
    EXPECT_EQ(events, std::vector<std::string>{"begin 0/1"});
    events.clear();
    sequence->Play(true);
    Frames(4);  // 0.4 s
    EXPECT_TRUE(events.empty());
    Frames(2);
    EXPECT_EQ(events, std::vector<std::string>{"begin 0/1"});
}

TEST_F(PageSequenceTest, PagesPlayInOrderAndTheLastHoldsUntilTheSequenceMayFinish) {
    Begin(2, 0.5f, 0.2f);
    sequence->Play(false);
    Frames(4);
    EXPECT_LT(sequence->get_Alpha(), 1.f);
    Frames(1);  // five steps of 0.1 s land exactly on 1
    EXPECT_EQ(sequence->get_Alpha(), 1.f);
    Frames(60);
    const std::vector<std::string> held = {"begin 0/1", "shown 0/1", "hiding 0/1", "hidden 0/1", "begin 1/1", "shown 1/1"};
    EXPECT_EQ(events, held);  // the last page never fades while it may not finish
    EXPECT_TRUE(sequence->get_IsPlaying());
    sequence->set_FinishAfterLastPage(true);
    Frames(20);
    std::vector<std::string> finished = held;
    finished.insert(finished.end(), {"hiding 1/1", "hidden 1/1"});
    EXPECT_EQ(events, finished);
    EXPECT_FALSE(sequence->get_IsPlaying());
    EXPECT_FALSE(sequence->get_gameObject()->get_transform()->GetChild(1)->get_gameObject()->get_activeSelf());
}

// The backdrop comes in with the first page and stays up between the pages
// (the screen behind never shows through); it leaves with the last page, and
// a sequence played again while it is up keeps it up.
TEST_F(PageSequenceTest, TheFinalWidgetCoversTheGapsBetweenThePagesAndLeavesWithTheLast) {
    Begin(2, 0.2f, 0.1f);
    const auto backdrop = Make("Backdrop")->AddComponent<Panelkit::UISprite>();
    backdrop->set_alpha(0.f);
    sequence->finalWidget = backdrop;
    sequence->Play(false);
    Frame();
    EXPECT_EQ(backdrop->get_alpha(), sequence->get_Alpha());
    Frames(2);
    ASSERT_EQ(backdrop->get_alpha(), 1.f);
    sequence->set_FinishAfterLastPage(true);
    float lowest = 1.f;
    while (events.back() != "hiding 1/1") {
        Frame();
        lowest = std::min(lowest, backdrop->get_alpha());
        ASSERT_LT(events.size(), 20u);
    }
    EXPECT_EQ(lowest, 1.f);  // through page 0's fade-out and page 1's fade-in
    Frames(3);
    EXPECT_EQ(events.back(), "hidden 1/1");
    EXPECT_EQ(backdrop->get_alpha(), 0.f);
    sequence->set_FinishAfterLastPage(false);
    sequence->Play(false);
    Frames(8);  // page 1 held
    sequence->Play(false);
    Frame();
    EXPECT_EQ(backdrop->get_alpha(), 1.f);
}

TEST_F(PageSequenceTest, APageWithoutFadeTimeReachesItsEndsInOneStep) {
    Begin(1, 0.f, 0.f);
    sequence->set_FinishAfterLastPage(true);
    sequence->Play(false);
    Frame();
    EXPECT_EQ(sequence->get_Alpha(), 1.f);
    Frames(3);  // hold begin, hold, fade-out begin
    Frame();
    EXPECT_EQ(sequence->get_Alpha(), 0.f);
    EXPECT_EQ(events.back(), "hidden 0/0");
}

TEST_F(PageSequenceTest, WhileTheAgeGateShowsAPageHoldsAndThenGoesOnCounting) {
    Begin(2, 0.1f, 1.f);
    sequence->Play(false);
    Frames(3);  // shown, hold begun, 0.1 s held
    Game::AgeGateScreen::isShowing = true;
    Frames(30);
    EXPECT_EQ(events.back(), "shown 0/1");
    const float held = sequence->get_HoldTimer();
    EXPECT_GT(held, 3.f);  // the count went on, only the fade-out waited
    Game::AgeGateScreen::isShowing = false;
    Frame();
    EXPECT_EQ(events.back(), "shown 0/1");
    Frame();
    EXPECT_EQ(events.back(), "hiding 0/1");
}

TEST_F(PageSequenceTest, ThePagesAreSortedByTheirOrderAndEachHiddenPageIsReported) {
    const auto host = Make("Pages");
    for (int order : {2, 0, 1}) {
        const auto page = Make(("Page" + std::to_string(order)).c_str());
        page->get_transform()->SetParent(host->get_transform(), false);
        page->AddComponent<Game::WidgetFadePage>();
        const auto timing = page->AddComponent<Game::PageTiming>();
        timing->order = order;
        timing->fadeTime = timing->holdTime = 0.1f;
        timing->analyticsId = order;
    }
    sequence = host->AddComponent<PageSequence>();
    ASSERT_EQ(sequence->get_PageCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*sequence->pages)[i]->get_name(), "Page" + std::to_string(i));
        EXPECT_FALSE((*sequence->pages)[i]->get_gameObject()->get_activeSelf());
    }
    sequence->set_FinishAfterLastPage(true);
    sequence->Play(false);
    Frames(40);
    // Each hidden page's step goes to analytics; the final one only once
    // until the application resumes.
    sequence->Play(false);
    Frames(40);
    ASSERT_NE(Game::NativeAnalytics::logged.get(), nullptr);
    std::vector<std::string> reported;
    for (const auto& text : *Game::NativeAnalytics::logged) {
        const std::string line = text->ToUtf8();
        if (line.rfind("SequenceStep(", 0) == 0) reported.push_back(line.substr(0, line.find(",stepSeconds=")));
    }
    EXPECT_EQ(reported, (std::vector<std::string>{"SequenceStep(stepKind=Step1,stepCode=1",
                                                  "SequenceStep(stepKind=Step2,stepCode=2",
                                                  "SequenceStep(stepKind=Step3,stepCode=3",
                                                  "SequenceStep(stepKind=Step1,stepCode=1",
                                                  "SequenceStep(stepKind=Step2,stepCode=2"}));
}

TEST_F(PageSequenceTest, AWidgetPageChangesOnlyTheAlphaOfItsWidgetsAndThoseUnderItsRoot) {
    const auto pageObject = Make("Page");
    const auto page = pageObject->AddComponent<Game::WidgetFadePage>();
    const auto own = pageObject->AddComponent<Panelkit::UISprite>();
    const auto child = Make("Child");
    child->get_transform()->SetParent(pageObject->get_transform(), false);
    const auto under = child->AddComponent<Panelkit::UISprite>();
    own->set_color(OrvanEngine::Color(0.2f, 0.4f, 0.6f, 1.f));
    under->set_color(OrvanEngine::Color(0.1f, 0.3f, 0.5f, 1.f));
    page->sprite = own;
    page->SetAlpha(0.25f);
    EXPECT_EQ(own->get_color(), OrvanEngine::Color(0.2f, 0.4f, 0.6f, 0.25f));
    EXPECT_EQ(under->get_alpha(), 1.f);  // no root: the children keep theirs
    page->root = pageObject->get_transform();
    page->SetAlpha(0.5f);
    EXPECT_EQ(under->get_color(), OrvanEngine::Color(0.1f, 0.3f, 0.5f, 0.5f));
}

}  // namespace
