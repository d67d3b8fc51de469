// The small presentation parts: the held orientation and its lock, the
// touch flags, the tint of labels no LocalizedLabel manages.
#include <string>
#include <vector>

#include "Game/Utilities/DeviceUtilities.h"
#include "Game/Utilities/OrientationLock.h"
#include "Runtime/Player/ScreenManager.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/UnlocalizedLabelHighlighter.h"
#include "Kits/Panelkit/UILabel.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace presentationtest {
namespace {

using Game::OrientationLock;
using OrvanEngine::DeviceOrientation;

class PresentationPartsTest : public gametest::GameTest {};

TEST_F(PresentationPartsTest, LyingTheDeviceFlatKeepsTheHeldOrientation) {
    const auto lock = Add<OrientationLock>(Make("Orientation"));
    lock->SetLocked(true);  // nothing seen yet: the portrait family
    EXPECT_FALSE(lock->landscapeAllowed);
    EXPECT_TRUE(lock->portraitAllowed);
    lock->Unlock();
    for (DeviceOrientation seen : {DeviceOrientation::LandscapeRight, DeviceOrientation::FaceUp,
                                   DeviceOrientation::FaceDown, DeviceOrientation::Unknown})
        lock->Follow(seen);
    EXPECT_EQ(lock->heldOrientation, DeviceOrientation::LandscapeRight);
    lock->SetLocked(true);
    EXPECT_TRUE(lock->landscapeAllowed);
    EXPECT_FALSE(lock->portraitAllowed);
    lock->LockFamily(DeviceOrientation::FaceUp);  // no family: unchanged
    EXPECT_FALSE(lock->portraitAllowed);
    lock->LockFamily(DeviceOrientation::PortraitUpsideDown);
    EXPECT_TRUE(lock->portraitAllowed);
    EXPECT_FALSE(lock->landscapeAllowed);
    lock->SetLocked(false);
    EXPECT_TRUE(lock->landscapeAllowed && lock->portraitAllowed);
    EXPECT_FALSE(OrientationLock::IsSystemRotationLocked());

    Game::TouchState::Follow(2);
    EXPECT_TRUE(Game::TouchState::anyTouch);
    EXPECT_FALSE(Game::TouchState::noTouch);
    Game::TouchState::Follow(0);
    EXPECT_FALSE(Game::TouchState::anyTouch);
    EXPECT_TRUE(Game::TouchState::noTouch);
}

// The game starts in landscape: locked to the landscape family, turning the
// device upright or laying it flat leaves the screen in landscape, and only
// the other landscape orientation turns it.
TEST_F(PresentationPartsTest, ALandscapeLockKeepsTheScreenInLandscape) {
    IPhoneScreenState& screen = GetIPhoneScreenState();
    const IPhoneScreenState saved = screen;
    GetScreenManager().RequestOrientation(orientationLandscapeLeft);
    const auto lock = Add<OrientationLock>(Make("Orientation"));
    lock->LockFamily(DeviceOrientation::LandscapeLeft);
    for (DeviceOrientation held : {DeviceOrientation::Portrait, DeviceOrientation::PortraitUpsideDown,
                                   DeviceOrientation::FaceUp}) {
        lock->Follow(held);
        lock->ApplyOrientation();
        EXPECT_EQ(screen.requestedOrientation, orientationLandscapeLeft) << int(held);
    }
    lock->Follow(DeviceOrientation::LandscapeRight);
    lock->ApplyOrientation();
    EXPECT_EQ(screen.requestedOrientation, orientationLandscapeRight);
    screen = saved;
}

TEST_F(PresentationPartsTest, OnlyWordsNoLocalizedLabelManagesAreTinted) {
    const auto highlighter = Add<Game::UnlocalizedLabelHighlighter>(Make("Highlighter"));
    EXPECT_EQ(Game::UnlocalizedLabelHighlighter::get_Instance().get(), highlighter.get());
    struct Case {
        const char* text;
        bool localized;
        bool tinted;
    };
    const Case cases[] = {
        {"Hard coded", false, true}, {"Hard coded", true, false}, {"1,234 - 56%", false, false},
        {"", false, false},          {"x2", false, true},
    };
    const OrvanEngine::Color plain(0.2f, 0.3f, 0.4f, 0.5f);
    std::vector<sr::Ref<Panelkit::UILabel>> labels;
    for (const Case& c : cases) {
        const auto object = Make("Label");
        const auto label = Add<Panelkit::UILabel>(object);
        if (c.localized) Add<Game::LocalizedLabel>(object);
        label->set_text(sr::Str(c.text));
        label->set_color(plain);
        labels.push_back(label);
    }
    highlighter->HighlightLabels();
    for (size_t i = 0; i < labels.size(); ++i) {
        const OrvanEngine::Color colour = labels[i]->get_color();
        EXPECT_EQ(colour.r == 1.f && colour.g == 0.f && colour.b == 1.f, cases[i].tinted) << cases[i].text;
        EXPECT_FLOAT_EQ(colour.a, 0.5f) << cases[i].text;
    }
    EXPECT_TRUE(gametest::MethodsFoundByName(Game::UnlocalizedLabelHighlighter::StaticClass(),
                                             {gametest::BusHandler("LabelHighlightToggled")}));
}

}  // namespace
}  // namespace presentationtest
