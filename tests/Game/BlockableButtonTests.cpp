// The blockable button's look over frames: label colours, look objects.
#include "Game/Panels/BlockableButton.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest::blockable {
namespace {

using Game::BlockableButton;
using OrvanEngine::Color;
using OrvanEngine::GameObject;
using gametest::GameFrameTest;

constexpr Color kLabelColour{0.9f, 0.2f, 0.1f, 1.f};
constexpr Color kLabelEffect{0.1f, 0.1f, 0.3f, 0.5f};

void ExpectColour(const Color& actual, const Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

class BlockableButtonLook : public GameFrameTest {
protected:
    // A button whose label has the colours above when it wakes; the look
    // objects carry sprites when asked for.
    void Build(bool normalLook, bool blockedLook) {
        label = Add<Panelkit::UILabel>(Make("Label"));
        label->set_color(kLabelColour);
        label->set_effectColor(kLabelEffect);
        sr::Ref<GameObject> object = Make("Button");
        object->SetActive(false);
        button = Add<BlockableButton>(object);
        button->label = label;
        if (normalLook) button->normalLook = (normal = Add<Panelkit::UISprite>(Make("Normal")))->get_gameObject();
        if (blockedLook) button->blockedLook = (dimmed = Add<Panelkit::UISprite>(Make("Dimmed")))->get_gameObject();
        object->SetActive(true);  // wakes
    }

    sr::Ref<Panelkit::UILabel> label;
    sr::Ref<Panelkit::UISprite> normal, dimmed;
    sr::Ref<BlockableButton> button;
};

TEST_F(BlockableButtonLook, BlockingDimsTheLabelAtTheNextUpdateAndClearingRestoresTheWakeUpColours) {
    Build(true, true);
    Frame();
    ExpectColour(label->get_color(), kLabelColour, "nothing applied while free");

    button->set_Blocked(true);
    ExpectColour(label->get_color(), kLabelColour, "not before the update");
    Frame();
    ExpectColour(label->get_color(), Color(0.42745f, 0.63137f, 0.84314f, 1.f), "dimmed");
    ExpectColour(label->get_effectColor(), Color(0.f, 0.15686f, 0.46275f, 1.f), "dimmed effect");
    EXPECT_EQ(normal->get_alpha(), 0.f);
    EXPECT_EQ(dimmed->get_alpha(), 1.f);

    button->set_Blocked(false);
    Frame();
    ExpectColour(label->get_color(), kLabelColour, "restored");
    ExpectColour(label->get_effectColor(), kLabelEffect, "restored effect");
    EXPECT_EQ(normal->get_alpha(), 1.f);
    EXPECT_EQ(dimmed->get_alpha(), 0.f);
}

TEST_F(BlockableButtonLook, WithOneLookObjectOnlyTheLabelChanges) {
    for (bool normalSet : {true, false}) {
        Build(normalSet, !normalSet);
        sr::Ref<Panelkit::UISprite> look = normalSet ? normal : dimmed;
        look->set_alpha(0.5f);
        button->set_Blocked(true);
        Frame();
        EXPECT_EQ(look->get_alpha(), 0.5f) << normalSet;
        ExpectColour(label->get_color(), BlockableButton::kDimmedColour, "label");
    }
}

TEST_F(BlockableButtonLook, AFlagThatEndsTheFrameAsItWasAppliedChangesNothing) {
    Build(true, true);
    Frame();
    // Colours set by others stay while the flag does not change.
    label->set_color(Color(0.f, 1.f, 0.f, 1.f));
    normal->set_alpha(0.25f);
    button->set_Blocked(false);
    Frame();
    button->set_Blocked(true);
    button->set_Blocked(false);
    Frame();
    ExpectColour(label->get_color(), Color(0.f, 1.f, 0.f, 1.f), "untouched");
    EXPECT_EQ(normal->get_alpha(), 0.25f);
}

}  // namespace
}  // namespace gametest::blockable
