// The small menu components: the centred row's layout when its shown
// buttons change, the highlight's offset and panel triggers, and the blink
// on real time that never scales beyond its authored scale; the social
// mirror and the loadout sentence.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Boosts/Loadout.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Menus/BlinkScaler.h"
#include "Game/Menus/CentredRow.h"
#include "Game/Menus/SmallUi.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/UISprite.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/RewardTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {
namespace smallui {

using Game::BlinkScaler;
using Game::CentredRow;
using Game::HighlightToggle;
using OrvanEngine::Vector3;

// Counts the "Trigger" messages it gets.
class TriggerCounter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TriggerCounter, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, triggers) = 0;
    SR_METHOD(Trigger);
    void Trigger() { ++triggers; }
};

class SmallUiTest : TestClassesOf<TriggerCounter>, public GameFrameTest {
protected:
    // A row whose buttons, each `width` wide, stand at the given x.
    sr::Ref<OrvanEngine::GameObject> Row(const std::vector<float>& xs, int32_t width = 100) {
        const auto row = Make("Row");
        for (float x : xs) {
            const auto button = Make("Button");
            button->get_transform()->SetParent(row->get_transform(), false);
            button->get_transform()->set_localPosition(Vector3(x, 5, 0));
            Add<Panelkit::UISprite>(button)->set_width(width);
        }
        return row;
    }
    static std::vector<float> Xs(const sr::Ref<OrvanEngine::GameObject>& row) {
        std::vector<float> xs;
        const auto t = row->get_transform();
        for (int32_t i = 0; i < t->get_childCount(); ++i) xs.push_back(t->GetChild(i)->get_localPosition().x);
        return xs;
    }
    static void Show(const sr::Ref<OrvanEngine::GameObject>& row, int32_t child, bool shown) {
        row->get_transform()->GetChild(child)->get_gameObject()->SetActive(shown);
    }
};

TEST_F(SmallUiTest, TheRowCentresItsShownButtonsOnlyWhenTheShownSetChanges) {
    // Three buttons 100 wide, 20 apart (given out of x order): centred at start.
    const auto row = Row({120, -120, 0});
    Add<CentredRow>(row);
    Frame();
    EXPECT_EQ(Xs(row), (std::vector<float>{120, -120, 0}));  // already centred
    EXPECT_FLOAT_EQ(row->GetComponent<CentredRow>()->gap, 20);

    Show(row, 1, false);  // the left one hides: the other two close up
    Frame();
    EXPECT_EQ(Xs(row), (std::vector<float>{60, -120, -60}));

    Show(row, 0, false);  // one shown: at the middle
    Frame();
    EXPECT_EQ(Xs(row), (std::vector<float>{60, -120, 0}));

    Show(row, 0, true);  // hidden and shown within a frame: no new layout
    Show(row, 0, false);
    row->get_transform()->GetChild(2)->set_localPosition(Vector3(7, 5, 0));
    Frame();
    EXPECT_EQ(Xs(row)[2], 7);

    Show(row, 2, false);  // all hidden: the positions stay
    Frame();
    EXPECT_EQ(Xs(row), (std::vector<float>{60, -120, 7}));
    EXPECT_EQ(row->get_transform()->GetChild(2)->get_localPosition().y, 5);
}

TEST_F(SmallUiTest, ARowOfOneButtonIsNeverLaidOut) {
    const auto row = Row({35});
    Add<CentredRow>(row);
    Frames(2);
    EXPECT_EQ(Xs(row), (std::vector<float>{35}));
}

TEST_F(SmallUiTest, TheHighlightMovesItsTargetAndTriggersThePanelTwice) {
    const auto highlight = Make("Highlight");
    const auto target = Make("Target");
    const auto panelObject = Make("Panel");
    const auto counter = Add<TriggerCounter>(panelObject);
    const auto panel = Add<Game::AnimatedPanel>(Make("Animator"));
    panel->panelObject = panelObject;
    const auto toggle = Add<HighlightToggle>(Make("Toggle"));
    toggle->highlight = highlight;
    toggle->offsetTarget = target->get_transform();
    toggle->restOffset = Vector3(0, -12, 0);
    toggle->panel = panel;

    toggle->SetHighlighted(false);
    EXPECT_FALSE(highlight->get_activeSelf());
    EXPECT_EQ(target->get_transform()->get_localPosition().y, -12);
    toggle->SetHighlighted(true);
    EXPECT_TRUE(highlight->get_activeSelf());
    EXPECT_EQ(target->get_transform()->get_localPosition().y, 0);
    EXPECT_EQ(counter->triggers, 4);  // twice for each call

    panel->set_enabled(false);
    toggle->offsetTarget = nullptr;  // without a target nothing further happens
    toggle->SetHighlighted(true);
    EXPECT_EQ(counter->triggers, 4);
}

TEST_F(SmallUiTest, TheBlinkRunsOnRealTimeAndNeverScalesBeyondItsBase) {
    const auto art = Make("Eye");
    const auto blink = Add<BlinkScaler>(art);
    blink->baseScale = Vector3(2, 3, 4);
    blink->openWaitMin = blink->openWaitMax = 0.5f;
    blink->closedWaitMin = blink->closedWaitMax = 0.5f;
    Game::UnscaledTime::DeltaTime = 0.1f;
    Frame();  // started: open, waiting 0.5 s
    EXPECT_EQ(blink->state, 0);
    ASSERT_TRUE(FramesUntil([&] { return blink->state == 1; }, 8));
    float lastHeight = 3;
    while (blink->state == 1) {
        Frame();
        const Vector3 scale = art->get_transform()->get_localScale();
        EXPECT_LE(scale.y, lastHeight);
        EXPECT_EQ(scale.x, 2);
        EXPECT_EQ(scale.z, 4);
        lastHeight = scale.y;
    }
    EXPECT_EQ(blink->state, 2);
    EXPECT_EQ(lastHeight, 0);

    Game::UnscaledTime::DeltaTime = 30;  // a long pause: the wait ends and the opening clamps
    Frames(2);
    EXPECT_EQ(blink->state, 0);
    EXPECT_EQ(blink->openness, 1);
    EXPECT_EQ(art->get_transform()->get_localScale().y, 3);
    Game::UnscaledTime::DeltaTime = 0;
}

// Feature 1 allowed: available; blocked, feature 7 decides against it or
// leaves it to the sign-in (none here). Without restrictions every feature
// counts as blocked.
TEST_F(SmallUiTest, TheSocialMirrorFollowsTheFeaturesAndTouchesItsTargetOnlyOnAChange) {
    const auto target = Make("Invite");
    const auto mirror = Add<Game::SocialStateMirror>(Make("Mirror"));
    mirror->target = target;
    Frame();
    EXPECT_FALSE(mirror->lastState) << "no restrictions yet: blocked";
    EXPECT_FALSE(target->get_activeSelf());

    const auto restrictions = Add<Game::FeatureRestrictions>(Make("Restrictions"));
    Game::FeatureRestrictions::instance = restrictions;
    const auto entry = [](int32_t id, bool blocked) {
        auto e = sr::New<Game::FeatureEntry>();
        e->id = id;
        e->blocked = blocked;
        return e;
    };
    struct Case {
        bool enabled;
        bool block1, block7;
        bool available;
    };
    for (const Case& c : {Case{false, true, true, true}, Case{true, false, true, true}, Case{true, true, true, false},
                          Case{true, true, false, false}, Case{true, false, false, true}}) {
        restrictions->restrictionsEnabled = c.enabled;
        restrictions->features = Game::FeatureRestrictions::EntryList::New();
        restrictions->features->Add(entry(1, c.block1));
        restrictions->features->Add(entry(7, c.block7));
        EXPECT_EQ(Game::SocialAvailability::IsAvailable(), c.available) << c.enabled << c.block1 << c.block7;
        Frame();
        EXPECT_EQ(target->get_activeSelf(), c.available) << c.enabled << c.block1 << c.block7;
    }
    // Hidden by hand while available: the mirror leaves it, as nothing changed.
    target->SetActive(false);
    Frame();
    EXPECT_FALSE(target->get_activeSelf());
}

class LoadoutLabelTest : public RewardScreenTest {};

TEST_F(LoadoutLabelTest, TheSentenceTakesTheLoadoutsScaledValueAtEachRefresh) {
    UseTexts({{"ShieldTime", "SHIELD {0} S"}});
    const auto screen = Make("Loadout");
    screen->SetActive(false);
    const auto label = Label(screen, "Value", true);
    label->get_gameObject()->GetComponent<Game::LocalizedLabel>()->key = sr::Str("ShieldTime");
    const auto value = Add<Game::LoadoutValueLabel>(screen);
    value->label = label;
    screen->SetActive(true);  // the screen shows: the label fills
    EXPECT_EQ(TextOf(label), "SHIELD 2 S") << "no loadout: base 2, level 1";

    const auto loadout = Add<Game::Loadout>(Make("Loadout"));
    Game::Loadout::Instance = loadout;
    loadout->Row15Base = 1.5f;
    value->Refresh();
    EXPECT_EQ(TextOf(label), "SHIELD 1.5 S");

    // A key without text leaves the label as it stands.
    label->get_gameObject()->GetComponent<Game::LocalizedLabel>()->key = sr::Str("");
    label->set_text(sr::Str("kept"));
    value->Refresh();
    EXPECT_EQ(TextOf(label), "kept");
}

}  // namespace smallui
}  // namespace
}  // namespace gametest
