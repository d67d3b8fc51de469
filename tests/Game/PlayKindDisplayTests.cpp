// The label and the sprite that follow the tutorial state's kind of play.
#include <string>

#include "Game/Tutorial/PlayKindDisplays.h"
#include "Game/Tutorial/PlayKindLabel.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "ScriptAPI/OrvanException.h"
#include "tests/Game/RewardTestSupport.h"

namespace gametest {
namespace {

class PlayKindTest : public RewardScreenTest {};

// Each kind picks its key or sprite name; a kind outside 0..2 keeps the
// label's key; an empty sprite name hides the sprite; a missing key
// leaves the label's text alone.
TEST_F(PlayKindTest, TheLabelAndTheSpriteFollowThePlayKind) {
    UseTexts({{"KindZero", "RUN"}, {"KindOne", "RACE"}, {"KindTwo", "CHASE"}});
    const auto tutorial = Add<Game::TrackTutorial>(Make("Tutorial"));
    struct Case {
        int32_t kind;
        const char* text;    // the label's text afterwards
        const char* sprite;  // null: hidden
    } cases[] = {{0, "RUN", "Zero"}, {1, "RACE", nullptr}, {2, "CHASE", "Two"}, {7, "RUN", "Zero"}};
    for (const Case& c : cases) {
        tutorial->playKind = c.kind;
        const auto object = Make(("Kind" + std::to_string(c.kind)).c_str());
        object->SetActive(false);
        auto label = Add<Panelkit::UILabel>(object);
        label->text = sr::Str("-");
        auto shown = Add<Game::PlayKindLabel>(object);
        shown->CurrentKey = sr::Str("KindZero");
        shown->KeyForKind0 = sr::Str("KindZero");
        shown->KeyForKind1 = sr::Str("KindOne");
        shown->KeyForKind2 = sr::Str("KindTwo");
        auto sprite = Add<Panelkit::UISprite>(object);
        auto picture = Add<Game::PlayKindSprite>(object);
        picture->NameForKind0 = sr::Str("Zero");
        picture->NameForKind2 = sr::Str("Two");
        object->SetActive(true);
        Frame();
        EXPECT_EQ(TextOf(label), c.text) << "kind " << c.kind;
        EXPECT_EQ(sprite->get_enabled(), c.sprite != nullptr) << "kind " << c.kind;
        if (c.sprite != nullptr) EXPECT_EQ(sprite->spriteName->ToUtf8(), c.sprite) << "kind " << c.kind;
    }

    tutorial->playKind = 1;
    const auto bare = Make("NoKey");
    auto label = Add<Panelkit::UILabel>(bare);
    label->text = sr::Str("kept");
    Add<Game::PlayKindLabel>(bare)->Refresh();  // no key for kind 1
    EXPECT_EQ(TextOf(label), "kept");
}

TEST_F(PlayKindTest, ALabelWithoutALabelWidgetIsAnError) {
    const auto object = Make("Bare");
    object->SetActive(false);
    auto shown = Add<Game::PlayKindLabel>(object);
    EXPECT_THROW(shown->EnsureLabel(), sr::Error<OrvanEngine::OrvanException>);
}

}  // namespace
}  // namespace gametest
