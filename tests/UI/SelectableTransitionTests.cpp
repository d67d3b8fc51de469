// A control's sprite-swap and animation transitions: the state's sprite on
// the target image, and the state's trigger on the animator beside it.
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/GameObject.h"
#include "UI/Controls/Image.h"
#include "UI/Controls/Selectable.h"
#include "UI/Controls/StateColors.h"
// The scene's descriptions leave members to their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "tests/Runtime/Animation/AnimatorTestScene.h"
#pragma GCC diagnostic pop
#include "tests/Runtime/Core/Logging/LogCapture.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;
using State = Selectable::SelectionState;

namespace uilib {
namespace {

class Transitions : public UILibraryTest {
protected:
    void TearDown() override {
        UILibraryTest::TearDown();
        for (::Object* object : natives) DestroySingleObject(object);
    }
    sr::Ref<OrvanEngine::Sprite> MakeSprite() {
        auto* sprite = static_cast<::Sprite*>(::Object::CreateByClassID(kClassSprite));
        sprite->Reset();
        natives.push_back(sprite);
        return sr::Ref<OrvanEngine::Sprite>(static_cast<OrvanEngine::Sprite*>(GetOrCreateScriptingWrapper(sprite)));
    }
    std::vector<::Object*> natives;
};

TEST_F(Transitions, SpriteSwapShowsEachStatesSpriteAndTheImagesOwnWhenNormal) {
    sr::Ref<GameObject> canvas = MakeCanvas("canvas");
    sr::Ref<GameObject> go = Make("control", canvas);
    sr::Ref<Image> image = Add<Image>(go);
    const sr::Ref<OrvanEngine::Sprite> own = MakeSprite();
    image->set_sprite(own);
    sr::Ref<Selectable> control = Add<Selectable>(go);
    control->set_targetGraphic(image);
    SpriteState sprites;
    sprites.set_highlightedSprite(MakeSprite());
    sprites.set_pressedSprite(MakeSprite());
    sprites.set_disabledSprite(MakeSprite());
    control->set_spriteState(sprites);
    control->set_transition(Selectable::Transition::SpriteSwap);

    const struct {
        State state;
        sr::Ref<OrvanEngine::Sprite> shown;
    } cases[] = {{State::Highlighted, sprites.get_highlightedSprite()},
                 {State::Pressed, sprites.get_pressedSprite()},
                 {State::Disabled, sprites.get_disabledSprite()},
                 {State::Normal, own}};
    for (const auto& c : cases) {
        control->DoStateTransition(c.state, false);
        EXPECT_EQ(image->get_overrideSprite().get(), c.shown.get()) << int(c.state);
    }
    control->DoStateTransition(State::Pressed, false);
    control->set_enabled(false);  // the state is cleared at once
    EXPECT_EQ(image->get_overrideSprite().get(), own.get());
}

// The animator runs a controller whose trigger "Go" moves it from "Bob" to
// "Slide" (the root's x from 0 to 5).
TEST_F(Transitions, AnAnimationTransitionSetsTheStatesTriggerOnAnUsableAnimatorOnly) {
    struct Case {
        const char* what;
        const char* pressedTrigger;
        bool animatorEnabled, withController, slides;
    } cases[] = {
        {"the state's trigger", "Go", true, true, true},
        {"an empty trigger name", "", true, true, false},
        {"a disabled animator", "Go", false, true, false},
        {"no controller", "Go", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        animatortest::Scene scene({1, 1, 1}, c.withController);
        sr::Ref<GameObject> go(static_cast<GameObject*>(GetOrCreateScriptingWrapper(scene.cube)));
        sr::Ref<Selectable> control = Add<Selectable>(go);
        sr::Ref<StateTriggerNames> names = control->get_animationTriggers();
        for (auto set : {&StateTriggerNames::set_normalTrigger, &StateTriggerNames::set_highlightedTrigger,
                         &StateTriggerNames::set_disabledTrigger})
            ((*names).*set)(sr::Str("Go"));  // reset before the pressed one is set
        names->set_pressedTrigger(sr::Str(c.pressedTrigger));
        control->set_transition(Selectable::Transition::Animation);
        scene.animator->Update(0);  // bound, so that it takes triggers
        scene.animator->SetEnabled(c.animatorEnabled);
        logtest::LogCapture log;
        control->DoStateTransition(State::Pressed, false);
        scene.animator->SetEnabled(true);
        scene.animator->Update(0.1f);
        scene.animator->Update(0.1f);
        EXPECT_EQ(scene.CubePosition().x >= 5.0f, c.slides) << scene.CubePosition().x;
        EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
        OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(control));
    }
}

}  // namespace
}  // namespace uilib
