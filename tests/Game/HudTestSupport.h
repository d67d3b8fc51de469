#pragma once
// The in-run HUD over frames: a HUD object with its host, panel and
// animated panel, every element setting filled with objects that count the
// HUD's toggle message, the three singletons the host waits for, and the
// flow's state set by the test; when asked, the effect pool with clips of
// its own and objects with a one-second animation.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Tutorial/SequenceStep.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/HUD/HudServices.h"
#include "Game/HUD/InRunHud.h"
#include "Game/HUD/InRunHudPanel.h"
#include "Game/HUD/PickupPopups.h"
#include "Game/HUD/RivalTracker.h"
#include "Game/Framework/Names.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Kits/Panelkit/UITexture.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationClip.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/AudioTestSupport.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/TestClasses.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"

namespace gametest {

// A sequencer on an object of its own whose steps have the given kinds.
inline sr::Ref<Game::TutorialSequencer> SequencerWithStepKinds(std::initializer_list<int32_t> kinds) {
    const sr::Ref<OrvanEngine::GameObject> holder = OrvanEngine::GameObject::Create(sr::Str("Sequencer"));
    const sr::Ref<Game::TutorialSequencer> sequencer = holder->AddComponent<Game::TutorialSequencer>();
    for (const int32_t kind : kinds) {
        auto step = sr::New<Game::SequenceStep>();
        step->kind = Game::StepKind(kind);
        sequencer->steps->Add(step);
    }
    return sequencer;
}

// Counts the HUD's toggle message on its object.
class HudToggleCounter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HudToggleCounter, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, toggles) = 0;
    SR_METHOD(OnHudToggle);
    void OnHudToggle() { ++toggles; }
};

// Notes the HUD's own events, in order.
class HudEventLog : public System::Object {
    SR_CLASS(HudEventLog, System::Object);

public:
    static std::vector<std::string>& Events() {
        static std::vector<std::string> events;
        return events;
    }
    SR_METHOD(OnAnyEvent);
    void OnAnyEvent(sr::Ref<System::String> name) { Events().push_back(name->ToUtf8()); }
    static void Listen(std::initializer_list<std::string_view> names) {
        Events().clear();
        const sr::Ref<System::Object> log = sr::New<HudEventLog>();
        for (std::string_view name : names) Game::EventBus::AddListener(name, log);
    }
    static int Count(const std::string& name) {
        int n = 0;
        for (const std::string& e : Events()) n += e == name;
        return n;
    }
};

class HudFrameTest : TestClassesOf<HudToggleCounter, HudEventLog>, public GameFrameTest {
protected:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;

    void SetUp() override {
        GameFrameTest::SetUp();
        Game::InRunHud::currentState = [this] { return flowState; };
        Game::InRunHudPanel::HudEnabled = true;
        Game::NumberFormatter::numberFormat = sr::Str(",");  // the string tables' group separator
        Game::RivalTracker::localUserAuthenticated = [this] { return signedIn; };
    }
    void TearDown() override {
        GameFrameTest::TearDown();
        soundClips.DestroyAll();
        popClip.reset();
    }

    // The game's effect pool, its sources answered by the audio fake.
    void StartEffects() {
        FakeAudio::Install();
        Add<Game::GameAudioManager>(Make("GameServices"));
    }
    sr::Ref<OrvanEngine::AudioClip> SoundClip() { return soundClips.Make(); }

    // An object with a legacy animation whose default clip, "Pop", lasts a second.
    sr::Ref<OrvanEngine::Animation> Animated(const char* name, const GameObjectRef& parent = nullptr) {
        if (popClip == nullptr) popClip = AnimationTest::NewNamedClip("Pop");
        const auto clip = sr::Ref<OrvanEngine::AnimationClip>(
            static_cast<OrvanEngine::AnimationClip*>(GetOrCreateScriptingWrapper(popClip.get())));
        GameObjectRef go = Make(name);
        if (parent != nullptr) go->get_transform()->set_parent(parent->get_transform());
        const auto animation = go->AddComponent<OrvanEngine::Animation>();
        animation->AddClip(clip, sr::Str("Pop"));
        animation->set_clip(clip);
        return animation;
    }
    static float PopTime(const sr::Ref<OrvanEngine::Animation>& animation) {
        return animation->get_Item(sr::Str("Pop"))->get_time();
    }

    // An object that counts the toggle message.
    GameObjectRef Target(const char* name, const GameObjectRef& parent = nullptr) {
        GameObjectRef go = Make(name);
        if (parent != nullptr) go->get_transform()->set_parent(parent->get_transform());
        Add<HudToggleCounter>(go);
        return go;
    }
    static int Toggles(const GameObjectRef& go) { return go->GetComponent<HudToggleCounter>()->toggles; }
    template<class T>
    sr::Ref<T> Widget(const char* name, const GameObjectRef& parent = nullptr) {
        return Add<T>(Target(name, parent));
    }
    sr::Ref<Panelkit::UILabel> Label(const char* name) { return Widget<Panelkit::UILabel>(name); }
    static std::string Text(const sr::Ref<Panelkit::UILabel>& label) {
        return label->get_text().get() == nullptr ? std::string() : label->get_text()->ToUtf8();
    }

    // A popup template: root → mover → label with its colour holder, and an icon.
    GameObjectRef PopupTemplate() {
        GameObjectRef root = Target("Popup");
        GameObjectRef mover = Make("Mover");
        mover->get_transform()->set_parent(root->get_transform());
        const sr::Ref<Panelkit::UILabel> text = Widget<Panelkit::UILabel>("Text", mover);
        Add<Game::HudLabelColour>(text->get_gameObject())->label = text;
        Widget<Panelkit::UISprite>("Icon", mover);
        return root;
    }

    void MakeSingletons() {
        session = Add<Game::SessionState>(Make("Session"));
        meter = Add<Game::MeterState>(Make("Meter"));
        Add<Game::EffectRegistry>(Make("Effects"));
    }

    // The HUD object with every setting the host passes on.
    void MakeHud() {
        hudObject = Make("Hud");
        Add<HudToggleCounter>(hudObject);
        panel = Add<Game::AnimatedPanel>(hudObject);
        panel->panelObject = hudObject;
        panel->animationTime = 0.f;  // no busy period that would keep a hide back
        hud = Add<Game::InRunHud>(hudObject);
        FillTally();
        FillElements();
        hudPanel = Add<Game::InRunHudPanel>(hudObject);
    }

    void FillTally() {
        hud->counterLabel = Label("Counter");
        hud->tallyLabel = Label("Tally");
        hud->tallyMultiplierLabel = Label("TallyMultiplier");
        hud->tallyStartObject = Target("TallyStart");
        hud->flourishObjectA = Target("FlourishA");
        hud->flourishObjectB = Target("FlourishB");
        hud->tallyBadgeObject = Target("TallyBadge");
        hud->tallyHintObject = Target("TallyHint");
        hud->scoreLabel = Label("Score");
        hud->scoreMultiplierLabel = Label("ScoreMultiplier");
        hud->newBestObject = Target("NewBest");
        hud->highlightObjectA = Target("HighlightA");
        hud->highlightObjectB = Target("HighlightB");
        hud->scoreBadgeObject = Target("ScoreBadge");
    }

    void FillElements() {
        hud->meterPanelObject = Target("MeterPanel");
        hud->meterBar = Target("MeterBar")->get_transform();
        hud->meterFullGraphic = Target("MeterFull")->get_transform();
        hud->popupTemplate = PopupTemplate();
        hud->flightTemplateA = Widget<Panelkit::UITexture>("FlightA")->get_gameObject();
        hud->flightTemplateB = Widget<Panelkit::UISprite>("FlightB")->get_gameObject();
        hud->flightTargetA = Make("TargetA");
        hud->flightTargetB = Make("TargetB");
        hud->bannerObject = Target("Banner");
        hud->badge1 = Target("Badge1");
        hud->badge2 = Target("Badge2");
        hud->badge3 = Target("Badge3");
        hud->badge4 = Target("Badge4");
        hud->rivalPromptObject = Target("RivalPrompt");
        hud->rivalRootObject = Make("RivalRoot");
        hud->noticeObject = Target("Notice");
        hud->packLabelObject = Target("PackLabel");
        hud->unlockPromptObject = Target("UnlockPrompt");
        hud->tokenPromptObject = Target("TokenPrompt");
        hud->missionPageObject = Target("MissionPage");
        hud->challengesPageObject = Target("ChallengesPage");
    }

    // The singletons, the HUD, and the frames until its elements exist; the
    // HUD's settings may still be changed before those frames.
    void BuildHud(const std::function<void()>& beforeBuild = nullptr) {
        MakeSingletons();
        MakeHud();
        if (beforeBuild) beforeBuild();
        ASSERT_TRUE(FramesUntil([&] { return hud->get_Initialised(); }, 10));
    }

    template<class T>
    sr::Ref<T> Element(int32_t index) {
        return sr::Ref<T>(dynamic_cast<T*>(hud->GetElement(index).get()));
    }

    TestAudioClips soundClips;
    AnimationTest::ClipPtr popClip;
    Game::GameFlowState flowState = Game::GameFlowState::Menu;
    bool signedIn = false;
    sr::Ref<Game::SessionState> session;
    sr::Ref<Game::MeterState> meter;
    GameObjectRef hudObject;
    sr::Ref<Game::AnimatedPanel> panel;
    sr::Ref<Game::InRunHud> hud;
    sr::Ref<Game::InRunHudPanel> hudPanel;
};

}  // namespace gametest
