// The menus' small widgets over frames: the menu camera's focus, the
// spinners on real time, the revive prompt and its timeout, the screen fit,
// the sprite sheet, the loadout icons, the real-time clip player and the
// reflecting surface's mirror objects.
#include <functional>
#include <string>
#include <vector>

#include "Game/Boosts/Loadout.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Online/Social/LeaderboardListPanel.h"
#include "Game/Menus/MenuActions.h"
#include "Game/Menus/MenuButtons.h"
#include "Game/Online/LocalNotificationQueue.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuPanelServices.h"
#include "Game/Menus/MenuPanelWidgets.h"
#include "Game/Menus/OwnedItemLabel.h"
#include "Game/Menus/PagedSelector.h"
#include "Game/Menus/PanelVisibilityFilter.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Menus/MenuCameraFocus.h"
#include "Game/Cameras/MainCamera.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Menus/MenuWidgets.h"
#include "Game/Menus/RevivePrompt.h"
#include "Game/Menus/LoadoutIcons.h"
#include "Game/Menus/ObjectLogger.h"
#include "Game/Menus/SmallPresentation.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Scene/PlanarReflection.h"
#include "Game/Utilities/UnscaledClipPlayer.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/AnimationState.h"
#include "ScriptAPI/Time.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Kits/Panelkit/Tweens/TweenAlpha.h"
#include "Kits/Panelkit/UILabel.h"
#include "Game/Texts/NumberFormatter.h"
#include "ScriptAPI/Texture.h"
#include "Platform/Services/SystemAlerts.h"
#include "Platform/Services/Pasteboard.h"
#include "Game/Menus/DebugLogPanel.h"
#include "Game/Online/SessionInfo.h"
#include "Game/Store/StoreOfferPrompt.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Track/TemplateGenerator.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Hero/SpringFlightStates.h"
#include <algorithm>
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"
#include "tests/Game/SocialTestSupport.h"
#include "Game/Characters/CharacterSelection.h"
#include "Game/Audio/GameAudioManager.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Online/ContentPacks/BundleCharacterRecords.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Texts/LanguageInfo.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Kits/Panelkit/Controls/UIToggle.h"
#include "Game/Hero/SpringFlightStates.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest::menuwidgets {
namespace {

using OrvanEngine::Time;

// Hears the revive prompt's events.
class ReviveProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ReviveProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, timedOut) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, choices) = 0;
    SR_NONSERIALIZED_FIELD(bool, lastChoice) = false;

    SR_METHOD(OnReviveTimedOut);
    SR_METHOD(OnReviveVideoChoice);
    void OnReviveTimedOut() { ++timedOut; }
    void OnReviveVideoChoice(bool video) {
        ++choices;
        lastChoice = video;
    }
};

class MenuWidgetTest : TestClassesOf<ReviveProbe>, public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        Add<Game::UnscaledTime>(Make("Clock"));
        probe = Add<ReviveProbe>(Make("Probe"));
        for (std::string_view name : {Game::EventName(Game::Events::ReviveTimedOut), Game::EventName(Game::Events::ReviveVideoChoice)})
            Game::EventBus::AddListener(name, probe);
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        Time::set_timeScale(1.f);
        Game::ReviveOfferClock::accepted = false;
        GameFrameTest::TearDown();
        clips.clear();
    }
    static void Purchased(const char* id) {
        auto args = sr::NewArray<sr::Ref<System::Object>>(2);
        auto item = sr::New<Game::StoreItem>();
        item->id = sr::Str(id);
        (*args)[0] = item;
        (*args)[1] = sr::Box(1);
        Game::EventBus::SendWithArgs(sr::Str(Game::EventName(Game::Events::StorePurchaseCompleted)), args);
    }
    float ZAngle(const sr::Ref<OrvanEngine::GameObject>& object) {
        return object->get_transform()->get_localEulerAngles().z;
    }

    sr::Ref<ReviveProbe> probe;
    std::vector<AnimationTest::ClipPtr> clips;
};

TEST_F(MenuWidgetTest, TheWidgetsHandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(Game::RevivePrompt::StaticClass(),
                                   {BusHandler("RevivePromptToggle"), BusHandler("RunStarted"),
                                    BusHandler("StorePurchaseCompleted"), MessageReceiver("DeclineVideo"),
                                    MessageReceiver("ChooseVideo"), MessageReceiver("Dismiss"),
                                    InvokeTarget(std::string(Game::RevivePrompt::DelayedMethod))}));
    EXPECT_TRUE(MethodsFoundByName(Game::ReviveTimeout::StaticClass(), {BusHandler("TimeFreezeOn")}));
    EXPECT_TRUE(MethodsFoundByName(Game::MenuCameraFocus::StaticClass(), {BusHandler("GameFlowStateSettled")}));
    EXPECT_TRUE(MethodsFoundByName(Game::LoadoutIcons::StaticClass(), {BusHandler("RunStarted")}));
    EXPECT_TRUE(MethodsFoundByName(Game::PlanarReflection::StaticClass(),
                                   {MessageReceiver("OnWillRenderObject"), MessageReceiver("OnDisable")}));
}

TEST_F(MenuWidgetTest, SpinnersOnRealTimeTurnWhileTheGameIsStopped) {
    const auto real = Make("Real");
    Add<Game::Spinner>(real);
    const auto scaled = Make("Scaled");
    Add<Game::Spinner>(scaled)->UseUnscaledTime = false;
    const auto fixed = Make("Fixed");
    Add<Game::FixedSpinner>(fixed);
    Frame();
    Time::set_timeScale(0.f);
    const float realBefore = ZAngle(real), scaledBefore = ZAngle(scaled), fixedBefore = ZAngle(fixed);
    Frames(5);  // 0.5 s of real time: 30 degrees at 60 a second
    EXPECT_NEAR(ZAngle(real) - realBefore, 30.f, 1.f);
    EXPECT_FLOAT_EQ(ZAngle(scaled), scaledBefore);
    EXPECT_NEAR(fixedBefore - ZAngle(fixed), 30.f, 1.f);
}

TEST_F(MenuWidgetTest, TheFocusPointsTheMenuCameraAtItsStageOnlyInStateOne) {
    const auto camera = Add<Game::MenuCamera>(Make("MenuCamera"));
    const auto stage = Make("Stage");
    const auto from = Make("FocusFromHome");
    from->get_transform()->set_parent(stage->get_transform());
    const auto fromTarget = Add<Game::CameraFocusTarget>(from);
    auto focus = Add<Game::MenuCameraFocus>(Make("Focus"));
    focus->Stage = stage;
    Frame();

    for (auto state : {Game::GameFlowState::Playing, Game::GameFlowState::Paused}) {
        Game::EventBus::Send<Game::Events::GameFlowStateSettled>(state);
        EXPECT_FALSE(camera->active);
        EXPECT_EQ(camera->markersFor, -1);
    }
    Game::EventBus::Send<Game::Events::GameFlowStateSettled>(Game::GameFlowState::Menu);
    EXPECT_TRUE(camera->active);
    EXPECT_EQ(camera->markersFor, 0);
    EXPECT_EQ(camera->From, fromTarget);
    EXPECT_EQ(camera->To, nullptr) << "the stage has no focus named To";

    // A move waits for a camera, then blends and moves it along.
    camera->get_gameObject()->SetActive(false);
    Game::MenuCamera::Current = nullptr;
    focus->BlendTime = 0.5f;
    focus->StartFocus(stage, 14, 14, 1);
    Frames(2);
    EXPECT_EQ(camera->moves, 0);
    Game::MenuCamera::Current = camera;
    Frames(2);
    EXPECT_EQ(camera->moves, 1);
    EXPECT_FLOAT_EQ(camera->blendTime, 0.5f);
    EXPECT_EQ(camera->markersFor, 1);
}

// The menu camera's poses come from its targets' points (a target without
// children is one point); it stands the rig at its pose on the menu, moves
// it there over the blend (busy meanwhile, in real time) and leaves the
// rig alone outside the menu.
TEST_F(MenuWidgetTest, TheMenuCameraStandsAndMovesTheRigBetweenItsTargetsPoses) {
    using OrvanEngine::Vector3;
    const auto flow = Add<Game::GameFlowManager>(Make("Flow"));
    const auto rig = Add<Game::MainCamera>(Make("Rig"));
    const auto camera = Add<Game::MenuCamera>(Make("MenuCamera"));
    const auto point = [&](const char* name, Vector3 at, const sr::Ref<OrvanEngine::GameObject>& parent) {
        const auto object = Make(name);
        object->get_transform()->set_position(at);
        if (parent != nullptr) object->get_transform()->set_parent(parent->get_transform());
        return object;
    };
    const auto from = point("From", Vector3(0, 0, 0), nullptr);
    point("HomeEye", Vector3(0, 3, -6), from);
    point("StartEye", Vector3(0, 2, -4), from);
    const auto to = point("To", Vector3(0, 1, 6), nullptr);  // one point for every pose
    camera->SetTargets(Add<Game::CameraFocusTarget>(from), Add<Game::CameraFocusTarget>(to));
    Frame();
    const auto at = [&] { return rig->get_transform()->get_position(); };

    camera->PlaceMarkers(0);
    EXPECT_EQ(at(), Vector3(0, 0, 0)) << "not activated yet";
    Game::MenuCamera::Activate(camera);
    EXPECT_EQ(at(), Vector3(0, 3, -6));
    camera->PlaceMarkers(1);
    EXPECT_EQ(at(), Vector3(0, 3, -6)) << "the markers alone move no rig";
    camera->PlaceMarkers(0);
    camera->PlaceMarkers(5);  // past the from target's points: its marker stays
    EXPECT_EQ(camera->eyeMarker, Vector3(0, 3, -6));
    EXPECT_EQ(camera->lookMarker, Vector3(0, 1, 6));

    const auto near = [&](Vector3 expected) { return (at() - expected).get_magnitude() < 1e-3f; };

    // A linear move to pose 1 over half a second (the test's frames are a
    // tenth of a second each): two fifths of the way after two frames.
    camera->PlaceMarkers(1);
    camera->StartBlend(0.5f);
    camera->MoveAlong(1, 21, 21);
    EXPECT_TRUE(Game::MenuCamera::IsBusy());
    EXPECT_TRUE(near(Vector3(0, 3, -6)));
    Frames(2);
    EXPECT_TRUE(Game::MenuCamera::IsBusy());
    EXPECT_TRUE(near(Vector3(0, 2.6f, -5.2f))) << at().y << " " << at().z;
    Frames(4);
    EXPECT_FALSE(Game::MenuCamera::IsBusy());
    EXPECT_TRUE(near(Vector3(0, 2, -4)));

    // In a run the directors have the rig.
    flow->currentState = Game::GameFlowState::Playing;
    camera->PlaceMarkers(0);
    EXPECT_TRUE(near(Vector3(0, 2, -4)));
}

TEST_F(MenuWidgetTest, TheRevivePromptActsOnlyInItsStateAndWaitsForItsOwnItem) {
    const auto promptObject = Make("RevivePrompt");
    auto toggle = Add<Game::AnimatedToggle>(promptObject);
    auto timeout = Add<Game::ReviveTimeout>(promptObject);
    auto prompt = Add<Game::RevivePrompt>(promptObject);
    prompt->Toggle = toggle;
    prompt->Timeout = timeout;
    Frame();

    prompt->DeclineVideo();  // hidden: nothing
    EXPECT_EQ(probe->choices, 0);
    EXPECT_EQ(prompt->Flags, 0);
    Frames(60);
    EXPECT_EQ(probe->timedOut, 0) << "no timeout was started";

    Game::EventBus::Send<Game::Events::RevivePromptToggle>(true);
    EXPECT_EQ(prompt->Flags, Game::RevivePromptBits::Shown);
    prompt->DeclineVideo();
    EXPECT_EQ(probe->choices, 1);
    EXPECT_FALSE(probe->lastChoice);
    EXPECT_FALSE(toggle->shown);
    EXPECT_EQ(prompt->Flags, 0xB);

    // Another item's purchase changes nothing; the revive item's brings the
    // prompt back for coins half a second later.
    Purchased("magnet");
    EXPECT_EQ(prompt->Flags, 0xB);
    Purchased("revive");
    EXPECT_EQ(prompt->Flags, 0x9);
    Frames(7);
    EXPECT_TRUE(toggle->shown);
    EXPECT_FALSE(Game::RevivePrompt::VideoChosen);
}

TEST_F(MenuWidgetTest, AReviveTimeoutReportsOnceUnlessAnAdvertAcceptedTheOffer) {
    auto timeout = Add<Game::ReviveTimeout>(Make("Timeout"));
    timeout->Duration = 1.f;
    Frame();
    timeout->Restart();
    Frames(9);
    EXPECT_EQ(probe->timedOut, 0);
    Frames(3);
    EXPECT_EQ(probe->timedOut, 1);
    Frames(20);
    EXPECT_EQ(probe->timedOut, 1);

    timeout->Restart();
    Frames(5);
    Game::EventBus::Send<Game::Events::TimeFreezeOn>();
    EXPECT_TRUE(Game::ReviveOfferClock::accepted);
    Frames(20);
    EXPECT_EQ(probe->timedOut, 1);
}

TEST_F(MenuWidgetTest, TheTallScreenFitRaisesTheRootOnlyOnTallHighScreens) {
    struct Case {
        int32_t width, height, root, expected;
    } cases[] = {
        {640, 1136, 720, 720},    // exactly 1.775
        {640, 1138, 720, 1138},   // taller than 16:9 and higher than 1136
        {600, 1136, 720, 720},    // tall, but not higher than 1136
        {1080, 2400, 2560, 2560}, // never lowered
        {1136, 640, 720, 720},    // landscape
    };
    for (const Case& c : cases)
        EXPECT_EQ(Game::TallScreenFit::FittedHeight(c.width, c.height, c.root), c.expected) << c.width << "x" << c.height;
}

TEST_F(MenuWidgetTest, ASpriteSheetStepsThroughItsTilesRowByRow) {
    const auto object = Make("Sheet");
    auto texture = Add<Panelkit::UITexture>(object);
    auto sheet = Add<Game::SpriteSheetAnimator>(object);
    sheet->framesPerSecond = 10;  // a tile a frame
    Frame();
    while (sheet->frame != 5) Frame();
    const auto uv = texture->get_uvRect();
    EXPECT_FLOAT_EQ(uv.x, 0.25f);
    EXPECT_FLOAT_EQ(uv.y, 0.25f);
    EXPECT_FLOAT_EQ(uv.width, 0.25f);
    Frames(11);
    EXPECT_EQ(sheet->frame, 0) << "16 frames, then the first again";
}

TEST_F(MenuWidgetTest, LoadoutIconsHideAnEmptySlotAndReadTheLoadoutAtARunsStart) {
    const auto hud = Make("Icons");
    auto icons = Add<Game::LoadoutIcons>(hud);
    Game::LoadoutIcons::SpriteRef sprites[3];
    for (int i = 0; i < 3; ++i) sprites[i] = Add<Panelkit::UISprite>(Make(("Slot" + std::to_string(i)).c_str()));
    icons->slot0 = sprites[0];
    icons->slot1 = sprites[1];
    icons->slot2 = sprites[2];
    auto slots = Game::Loadout::GetSlots();
    (*slots)[0] = 12;
    (*slots)[1] = Game::Loadout::kEmpty;
    (*slots)[2] = 15;
    Frame();
    EXPECT_TRUE(sprites[0]->get_enabled());
    EXPECT_FALSE(sprites[0]->get_spriteName()->ToUtf8().empty());
    EXPECT_FALSE(sprites[1]->get_enabled());
    EXPECT_TRUE(sprites[2]->get_enabled());
    EXPECT_EQ(icons->IndexOf(15), 2);
    EXPECT_EQ(icons->IndexOf(13), -1);

    (*slots)[1] = 13;
    Frame();
    EXPECT_FALSE(sprites[1]->get_enabled()) << "read again only at a run's start";
    Game::EventBus::Send<Game::Events::RunStarted>();
    Frame();
    EXPECT_TRUE(sprites[1]->get_enabled());
    Game::Loadout::ClearEquipped();
}

TEST_F(MenuWidgetTest, TheClipPlayerEndsOnRealTimeAndALoopingClipNeverCallsBack) {
    Time::set_timeScale(0.f);
    for (bool loop : {false, true}) {
        const auto object = Make(loop ? "Looping" : "Once");
        auto animation = Add<OrvanEngine::Animation>(object);
        clips.push_back(AnimationTest::NewNamedClip("Open"));
        const auto clip = sr::Ref<OrvanEngine::AnimationClip>(
            static_cast<OrvanEngine::AnimationClip*>(GetOrCreateScriptingWrapper(clips.back().get())));
        animation->AddClip(clip, sr::Str("Open"));
        animation->set_clip(clip);
        if (loop) animation->get_Item(sr::Str("Open"))->set_wrapMode(OrvanEngine::WrapMode::Loop);
        int calls = 0;
        std::string argument;
        auto done = Game::UnscaledClipPlayer::Callback::FromCallable([&](sr::Ref<System::String> text) {
            ++calls;
            argument = text->ToUtf8();
        });
        probe->StartCoroutine(
            Game::UnscaledClipPlayer::PlayClip(animation, sr::Str(""), done, sr::Str("opened"), false));
        Frames(8);
        EXPECT_EQ(calls, 0) << loop;
        Frames(5);
        EXPECT_EQ(calls, loop ? 0 : 1) << "a one-second clip ends after about a second of real time";
        if (!loop) {
            EXPECT_EQ(argument, "opened");
        }
        Frames(30);
        EXPECT_EQ(calls, loop ? 0 : 1);
    }
}

TEST_F(MenuWidgetTest, AReflectingSurfaceKeepsOneMirrorCameraPerCameraAndRemakesItsTextureOnANewSize) {
    auto surface = Add<Game::PlanarReflection>(Make("Water"));
    auto first = Add<OrvanEngine::Camera>(Make("CameraA"));
    auto second = Add<OrvanEngine::Camera>(Make("CameraB"));

    const auto mirrorA = surface->CreateMirrorObjects(first);
    const auto texture = surface->ReflectionTexture;
    ASSERT_NE(mirrorA, nullptr);
    EXPECT_FALSE(mirrorA->get_enabled());
    EXPECT_EQ(surface->CreateMirrorObjects(first), mirrorA);
    EXPECT_EQ(surface->ReflectionTexture, texture);
    const auto mirrorB = surface->CreateMirrorObjects(second);
    EXPECT_NE(mirrorB, mirrorA);
    EXPECT_EQ(surface->ReflectionCameras->Count(), 2);

    surface->TextureSize = 128;
    surface->CreateMirrorObjects(first);
    EXPECT_NE(surface->ReflectionTexture, texture);
    EXPECT_EQ(surface->ReflectionTexture->get_width(), 128);

    surface->OnDisable();
    EXPECT_EQ(surface->ReflectionTexture, nullptr);
    EXPECT_EQ(surface->ReflectionCameras->Count(), 0);
}

TEST_F(MenuWidgetTest, ASurfaceSeenInAReflectionDrawsNoReflectionOfItsOwn) {
    GfxDeviceRecorder device;
    GfxDevice* previous = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
    SetGfxDevice(&device);
    Orvan::GameObject* native = CreateGameObjectWithComponents("Floor", {"Transform", "MeshRenderer"});
    made.push_back(native->GetInstanceID());
    auto floor = sr::Ref<OrvanEngine::GameObject>(
        static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
    auto* shader = static_cast<Shader*>(Object::CreateByClassID(kClassShader));
    shader->Reset();
    shader->SetScript(EngineString("Shader \"Test/Mirror\" { Properties { _ReflectionTex (\"R\", 2D) = \"white\" {} }"
                                   " SubShader { Pass { } } }"));
    const auto material = OrvanEngine::Material::Create(
        sr::Ref<OrvanEngine::Shader>(static_cast<OrvanEngine::Shader*>(GetOrCreateScriptingWrapper(shader))));
    floor->get_renderer()->set_sharedMaterial(material);
    auto surface = Add<Game::PlanarReflection>(floor);
    auto camera = Add<OrvanEngine::Camera>(Make("Viewer"));
    Game::PlanarReflection::currentCamera = [camera] { return camera; };

    Game::PlanarReflection::InsideRendering = true;  // another surface is drawing its reflection
    surface->OnWillRenderObject();
    EXPECT_EQ(surface->ReflectionTexture, nullptr);
    Game::PlanarReflection::InsideRendering = false;

    surface->OnWillRenderObject();
    EXPECT_FALSE(Game::PlanarReflection::InsideRendering);
    ASSERT_NE(surface->ReflectionTexture, nullptr);
    EXPECT_EQ(surface->ReflectionCameras->Count(), 1);
    EXPECT_EQ(material->GetTexture(sr::Str("_ReflectionTex")), surface->ReflectionTexture);
    surface->OnDisable();
    Game::PlanarReflection::currentCamera = &OrvanEngine::Camera::get_current;
    DestroySingleObject(shader);
    SetGfxDevice(previous);
}

TEST_F(MenuWidgetTest, TheReflectionMatrixMirrorsAboutItsPlane) {
    OrvanEngine::Matrix4x4 m;
    Game::PlanarReflection::CalculateReflectionMatrix(m, OrvanEngine::Vector4(0.f, 1.f, 0.f, -2.f));  // y = 2
    const auto mirrored = m.MultiplyPoint(OrvanEngine::Vector3(1.f, 5.f, 3.f));
    EXPECT_FLOAT_EQ(mirrored.x, 1.f);
    EXPECT_FLOAT_EQ(mirrored.y, -1.f);
    EXPECT_FLOAT_EQ(mirrored.z, 3.f);
}

}  // namespace
}  // namespace gametest::menuwidgets

namespace gametest::menuwidgets {
namespace {

class LeaderboardListTest : public MenuWidgetTest {
protected:
    void SetUp() override {
        MenuWidgetTest::SetUp();
        Game::LeaderboardListPanel::internetReachable = [this] { return online; };
        Game::LeaderboardListPanel::signedIn = [] { return true; };
        Game::LeaderboardListPanel::lastAnswer = nullptr;
        prefab = Make("RowPrefab");
        for (const char* part : {"Name", "Score", "Rank", "Highlight", "NoScore"}) {
            const auto child = Make(part);
            child->get_transform()->set_parent(prefab->get_transform());
            if (std::string(part) != "Highlight") Add<Panelkit::UILabel>(child);
        }
        prefab->SetActive(false);
        const auto object = Make("Leaderboard");
        object->SetActive(false);
        panel = Add<Game::LeaderboardListPanel>(object);
        panel->RowPrefab = prefab;
        panel->LoadingIndicator = Make("Loading");
        panel->LoadingIndicator->SetActive(false);
        object->SetActive(true);
        Frames(13);  // one row a frame
    }
    void TearDown() override {
        Game::LeaderboardListPanel::internetReachable = &Game::NetworkStatus::IsInternetReachable;
        Game::LeaderboardListPanel::signedIn = savedSignedIn;
        Game::LeaderboardListPanel::hasPermission = savedPermission;
        Game::LeaderboardListPanel::lastAnswer = nullptr;
        MenuWidgetTest::TearDown();
    }
    static sr::Ref<Game::LeaderboardEntryArray> Entries(int count, int localIndex) {
        auto entries = Game::LeaderboardEntryArray::New(count);
        for (int i = 0; i < count; ++i) {
            auto entry = sr::New<Game::LeaderboardEntry>();
            entry->isFilled = true;
            entry->isLocalPlayer = i == localIndex;
            entry->rank = i + 1;
            entry->userName = sr::Str("player" + std::to_string(i));
            entry->score = 1000 - i;
            (*entries)[i] = entry;
        }
        return entries;
    }
    int ActiveRows() const {
        int active = 0;
        for (const auto& row : *panel->Rows) active += row->get_activeSelf() ? 1 : 0;
        return active;
    }

    bool online = true;
    std::function<bool()> savedSignedIn = Game::LeaderboardListPanel::signedIn;
    std::function<bool(std::string_view)> savedPermission = Game::LeaderboardListPanel::hasPermission;
    sr::Ref<OrvanEngine::GameObject> prefab;
    sr::Ref<Game::LeaderboardListPanel> panel;
};

TEST_F(LeaderboardListTest, OfflineWithNoEarlierAnswerTheIndicatorStaysAndNoRowShows) {
    ASSERT_TRUE(panel->rowsReady);
    EXPECT_EQ(panel->Rows->Count(), 11);
    online = false;
    panel->Refresh();
    Frames(3);
    EXPECT_TRUE(panel->LoadingIndicator->get_activeSelf());
    EXPECT_EQ(ActiveRows(), 0);

    // With an answer kept, offline shows it.
    online = true;
    panel->ApplyAnswer(Entries(4, 1));
    online = false;
    panel->Refresh();
    Frames(2);
    EXPECT_FALSE(panel->LoadingIndicator->get_activeSelf());
    EXPECT_EQ(ActiveRows(), 3) << "a last entry filled and not the player's is not counted";
}

TEST_F(LeaderboardListTest, AShortAnswerLeavesTheRestInactiveAndTheTopPlayerScrollsToRowZero) {
    panel->ApplyAnswer(Entries(6, 5));
    EXPECT_EQ(ActiveRows(), 6) << "the player's own last entry counts";
    for (int i = 6; i < 11; ++i) EXPECT_FALSE((*panel->Rows)[i]->get_activeSelf()) << i;
    const auto first = (*panel->Rows)[0];
    EXPECT_EQ(first->get_transform()->Find(sr::Str("Name"))->GetComponent<Panelkit::UILabel>()->get_text()->ToUtf8(),
              "player0");
    EXPECT_EQ(first->get_transform()->Find(sr::Str("Rank"))->GetComponent<Panelkit::UILabel>()->get_text()->ToUtf8(),
              "1");
    EXPECT_TRUE((*panel->Rows)[5]->get_transform()->Find(sr::Str("Highlight"))->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Game::PlayerStats::GetStat(Game::LeaderboardListPanel::kLocalRankStat), 6);

    auto top = Entries(11, 0);
    (*top)[10]->isFilled = false;
    (*top)[0]->userName = sr::Str("leader");
    panel->ApplyAnswer(top);
    EXPECT_EQ(panel->scrolledToRow, 0);
    // A row that showed another name is made again under its own name.
    EXPECT_NE((*panel->Rows)[0], first);
    EXPECT_EQ((*panel->Rows)[0]->get_name()->ToUtf8(), "Row00");
}

// The invite button by the social permissions: shown to a signed-in
// player while either is missing, with the marker of each missing one;
// hidden with both granted, and to a player not signed in.
TEST_F(LeaderboardListTest, TheInviteButtonAndItsMarkersFollowTheMissingPermissions) {
    const auto invite = Make("Invite");
    for (const char* marker : {"InviteMarkerA", "InviteMarkerB"}) Make(marker)->get_transform()->set_parent(invite->get_transform());
    panel->InviteButton = invite;
    const auto marker = [&](const char* name) { return invite->get_transform()->Find(sr::Str(name))->get_gameObject()->get_activeSelf(); };
    const struct {
        bool signedIn, friends, publish;
        bool shown, markerA, markerB;
    } cases[] = {{true, false, false, true, true, true},  {true, true, false, true, false, true},
                 {true, false, true, true, true, false},  {true, true, true, false, false, false},
                 {false, false, false, false, false, false}};
    for (const auto& c : cases) {
        Game::LeaderboardListPanel::signedIn = [&] { return c.signedIn; };
        Game::LeaderboardListPanel::hasPermission = [&](std::string_view name) {
            return name == Game::LeaderboardListPanel::SocialPermissionA ? c.friends : c.publish;
        };
        panel->ApplyAnswer(Entries(3, 1));
        EXPECT_EQ(invite->get_activeSelf(), c.shown) << c.signedIn << c.friends << c.publish;
        EXPECT_EQ(marker("InviteMarkerA"), c.markerA) << c.signedIn << c.friends << c.publish;
        EXPECT_EQ(marker("InviteMarkerB"), c.markerB) << c.signedIn << c.friends << c.publish;
    }
}

}  // namespace
}  // namespace gametest::menuwidgets

namespace gametest::menuwidgets {
namespace {

// Counts the "Trigger" messages it gets.
class TriggerProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TriggerProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, triggers) = 0;
    SR_METHOD(Trigger);
    void Trigger() { ++triggers; }
};

// A component that keeps state in the save: what each load hands it.
class ReloadProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ReloadProbe, OrvanEngine::ScriptBehaviour);

public:
    std::function<void(const sr::Ref<Game::SaveDataSection>&)> onLoad;
    SR_METHOD(OnSaveDataLoaded);
    void OnSaveDataLoaded(sr::Ref<Game::SaveDataSection> root) {
        if (onLoad) onLoad(root);
    }
};

// Hears the menu's switch event.
class SwitchEventProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SwitchEventProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, heard) = 0;
    SR_NONSERIALIZED_FIELD(bool, last) = false;
    SR_METHOD(OnMenuBoolEvent);
    void OnMenuBoolEvent(bool value) {
        ++heard;
        last = value;
    }
};

class MenuPanelWidgetTest : TestClassesOf<TriggerProbe, ReloadProbe, SwitchEventProbe>, public MenuWidgetTest {
protected:
    void TearDown() override {
        Game::PanelNavigator::LastShownKey = nullptr;
        Game::PanelNavigator::ClearPopupShowing();
        MenuWidgetTest::TearDown();
    }
};

TEST_F(MenuPanelWidgetTest, TheMenuWidgetsHandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(Game::PanelVisibilityFilter::StaticClass(), {BusHandler("PanelShown")}));
    EXPECT_TRUE(MethodsFoundByName(Game::OwnedItemLabel::StaticClass(), {BusHandler("RunStarted")}));
    EXPECT_TRUE(MethodsFoundByName(Game::FlagMessageRelay::StaticClass(), {MessageReceiver("Trigger")}));
    EXPECT_TRUE(MethodsFoundByName(Game::MenuActions::StaticClass(),
                                   {MessageReceiver("SendMenuEventA"), MessageReceiver("SendMenuEventB"),
                                    MessageReceiver("SendBoolEvent"), MessageReceiver("SendLeaderboardEvent"),
                                    MessageReceiver("ShowNativeAd"), MessageReceiver("ShowRewardedVideo"),
                                    MessageReceiver("SetAnalyticsContext1"), MessageReceiver("SetAnalyticsContext2"),
                                    MessageReceiver("SetAnalyticsContext3"), MessageReceiver("SetAnalyticsContext4"),
                                    MessageReceiver("AddAnalyticsContextOffset"), MessageReceiver("ReloadSave"),
                                    MessageReceiver("OpenOffer"), MessageReceiver("ShowSocialBoard"),
                                    MessageReceiver("SaveSettingsNow"), MessageReceiver("ToggleOnce"),
                                    MessageReceiver("SelectLanguage1"), MessageReceiver("SelectLanguage8"),
                                    MessageReceiver("SetTrackerOption"), MessageReceiver("ContinueWhenBundlesReady"),
                                    MessageReceiver("ApplyBundleCharacter"), MessageReceiver("OpenSupportPage"),
                                    MessageReceiver("ClearBundleCache"), MessageReceiver("ResetProgress"),
                                    MessageReceiver("ScheduleTestNotification"),
                                    MessageReceiver("ScheduleTwoTestNotifications"), MessageReceiver("SetSpawningOption"),
                                    MessageReceiver("BuyTestBundles"), MessageReceiver("ApplyGameOption"),
                                    MessageReceiver("SetAnalyticsScreen1"), MessageReceiver("SetAnalyticsScreen4"),
                                    MessageReceiver("SetOptionZ"), MessageReceiver("SetLabelHighlight"),
                                    MessageReceiver("CycleOption"),
                                    MessageReceiver("HasReportService"), MessageReceiver("CopyReport"),
                                    MessageReceiver("SetTemplateMode"), MessageReceiver("SetStoreMode"),
                                    MessageReceiver("ServiceAction1"), MessageReceiver("ServiceAction7")}));
    EXPECT_TRUE(MethodsFoundByName(Game::PagedSelector::StaticClass(),
                                   {MessageReceiver("Next"), MessageReceiver("Previous"), MessageReceiver("Rewind")}));
}

// A button's message by name: the analytics context of the screen it opens,
// the offset added to the current one, and the save read again from its file.
TEST_F(MenuPanelWidgetTest, TheAnalyticsContextActionsAndTheSaveReloadActByName) {
    const auto menu = Make("Menu");
    Add<Game::MenuActions>(menu);
    struct Case {
        const char* action;
        int32_t code;
    };
    for (const Case& c : {Case{"SetAnalyticsContext1", 1}, Case{"SetAnalyticsContext2", 16},
                          Case{"SetAnalyticsContext3", 4}, Case{"SetAnalyticsContext4", 9},
                          Case{"AddAnalyticsContextOffset", 9 + Game::AnalyticsManager::ContextOffset}}) {
        menu->SendMessage(sr::Str(c.action));
        EXPECT_EQ(Game::AnalyticsManager::get_ContextCode(), c.code) << c.action;
    }
    Game::AnalyticsManager::set_ContextCode(0);

    Game::SaveData::SetInt(sr::Str("UnsavedProbe"), 5);
    menu->SendMessage(sr::Str("ReloadSave"));
    EXPECT_FALSE(Game::SaveData::get_Root()->HasKey(sr::Str("UnsavedProbe"))) << "only the file's values";
}

// The developer actions act only in a development build: elsewhere a
// button that reaches one schedules nothing.
TEST_F(MenuPanelWidgetTest, TheTestNotificationsAreScheduledOnlyInADevelopmentBuild) {
    auto menu = Make("Menu");
    Add<Game::MenuActions>(menu);
    Frame();
    Game::LocalNotificationQueue::ClearAll();
    for (const bool development : {false, true}) {
        SCOPED_TRACE(development);
        Game::MenuActions::developmentBuild = [development] { return development; };
        menu->SendMessage(sr::Str("ScheduleTestNotification"));
        EXPECT_EQ(Game::LocalNotificationQueue::get_PendingCount(), development ? 1 : 0);
        menu->SendMessage(sr::Str("ScheduleTwoTestNotifications"));
        EXPECT_EQ(Game::LocalNotificationQueue::get_PendingCount(), development ? 2 : 0);
        Game::LocalNotificationQueue::ClearAll();
    }
    Game::MenuActions::developmentBuild = nullptr;
}

// Starting the progress over is a developer action: in a release build the
// store keeps its values; in a development build it is emptied and every
// component that keeps state in it reloads from the empty store.
TEST_F(MenuPanelWidgetTest, TheProgressIsStartedOverOnlyInADevelopmentBuild) {
    auto menu = Make("Menu");
    Add<Game::MenuActions>(menu);
    Frame();
    for (const bool development : {false, true}) {
        SCOPED_TRACE(development);
        Game::SaveData::SetInt(sr::Str("RingBalance"), 40);
        int32_t reloads = 0;
        sr::Ref<Game::SaveDataSection> handed;
        const auto probe = Add<ReloadProbe>(Make("Reloads"));
        probe->onLoad = [&](const sr::Ref<Game::SaveDataSection>& root) {
            ++reloads;
            handed = root;
        };
        Game::InteractionBlocker::Register(sr::Ref<System::Object>(probe), Game::BlockerKind::None, nullptr);
        Game::MenuActions::developmentBuild = [development] { return development; };
        menu->SendMessage(sr::Str("ResetProgress"));
        EXPECT_EQ(Game::SaveData::get_Root()->HasKey(sr::Str("RingBalance")), !development);
        EXPECT_EQ(reloads, development ? 1 : 0);
        if (development) EXPECT_FALSE(handed->HasKey(sr::Str("RingBalance")));
        Game::InteractionBlocker::Unregister(sr::Ref<System::Object>(probe));
    }
    Game::MenuActions::developmentBuild = nullptr;
}

// The spawning toggle, a developer action too: its value becomes the spawn
// switch's flag and the switch's marker object shows while it is off; in
// a release build it changes nothing.
TEST_F(MenuPanelWidgetTest, TheSpawningToggleSetsTheSpawnSwitchAndItsMarkerOnlyInADevelopmentBuild) {
    auto menu = Make("Menu");
    Add<Game::MenuActions>(menu);
    const auto marker = Make(std::string(Game::MenuActions::SpawnSwitchObject).c_str());
    const auto toggleObject = Make("Toggle");
    const auto toggle = Add<Panelkit::UIToggle>(toggleObject);
    const struct {
        bool development, value;
        bool flag, markerShown;
    } cases[] = {{true, true, true, false}, {true, false, false, true}, {false, true, false, true}};
    for (const auto& c : cases) {
        Game::SpawnSwitch::Flag = false;
        marker->SetActive(true);
        Game::MenuActions::developmentBuild = [&] { return c.development; };
        toggle->set_value(c.value);
        menu->SendMessage(sr::Str("SetSpawningOption"), sr::Ref<System::Object>(toggleObject));
        EXPECT_EQ(Game::SpawnSwitch::Flag, c.flag) << c.development << c.value;
        EXPECT_EQ(marker->get_activeSelf(), c.markerShown) << c.development << c.value;
    }
    Game::SpawnSwitch::Flag = false;
    Game::MenuActions::developmentBuild = nullptr;
}

// The game option from a toggle: taken once from an enabled toggle (which
// is then disabled), not from a disabled one, and back to its default
// (off) when the button passes no object.
TEST_F(MenuPanelWidgetTest, TheGameOptionIsTakenOnceFromAnEnabledToggleAndResetWithoutOne) {
    auto menu = Make("Menu");
    Add<Game::MenuActions>(menu);
    const auto toggleObject = Make("OptionToggle");
    const auto toggle = Add<Panelkit::UIToggle>(toggleObject);
    const auto actions = menu->GetComponent<Game::MenuActions>();
    Game::GameOptions::SetOptionFlag(false);
    toggle->set_value(true);
    actions->ApplyGameOption(sr::Ref<System::Object>(toggleObject));
    EXPECT_TRUE(Game::GameOptions::GetOptionFlag());
    EXPECT_FALSE(toggle->get_enabled()) << "taken once";
    toggle->set_value(false);
    actions->ApplyGameOption(sr::Ref<System::Object>(toggleObject));
    EXPECT_TRUE(Game::GameOptions::GetOptionFlag()) << "a disabled toggle changes nothing";
    actions->ApplyGameOption(nullptr);
    EXPECT_EQ(Game::GameOptions::GetOptionFlag(), Game::MenuActions::kDefaultGameOption);
}

// The analytics screens by button (1, 4, 2, 3), the configuration switch
// from a toggle, and the cycled option: the next of the last input method.
TEST_F(MenuPanelWidgetTest, TheScreenSwitchAndCycleActionsActByName) {
    auto menu = Make("Menu");
    Add<Game::MenuActions>(menu);
    const struct {
        const char* action;
        int32_t screen;
    } screens[] = {{"SetAnalyticsScreen1", 1}, {"SetAnalyticsScreen2", 4}, {"SetAnalyticsScreen3", 2},
                   {"SetAnalyticsScreen4", 3}};
    for (const auto& c : screens) {
        Game::AnalyticsManager::SetScreen(0, 7);
        menu->SendMessage(sr::Str(c.action));
        EXPECT_EQ(Game::AnalyticsManager::get_Screen(), c.screen) << c.action;
        EXPECT_EQ(Game::AnalyticsManager::get_SubScreen(), 0) << c.action;
    }
    Game::AnalyticsManager::SetScreen(0, 0);

    const auto toggleObject = Make("Toggle");
    const auto toggle = Add<Panelkit::UIToggle>(toggleObject);
    for (const bool value : {true, false}) {
        toggle->set_value(value);
        menu->SendMessage(sr::Str("SetOptionZ"), sr::Ref<System::Object>(toggleObject));
        EXPECT_EQ(Game::GameFlowManager::get_ConfigSwitch(), value);
    }

    for (const auto& [value, next] : {std::pair{0, 1}, {1, 2}, {2, 0}, {3, 2}, {-1, 2}})
        EXPECT_EQ(Game::MenuActions::NextCycledOption(value), next) << value;
    std::vector<std::string> sent;
    Game::EventBus::sentObserver = [&](const sr::Ref<System::String>& name) { sent.push_back(name->ToUtf8()); };
    menu->SendMessage(sr::Str("CycleOption"));
    Game::EventBus::sentObserver = nullptr;
    EXPECT_NE(std::find(sent.begin(), sent.end(), "OptionCycled"), sent.end());
}

// The developer actions: the store's mode lists the hidden items, the
// template mode, the developer log and the device and session ids copied to
// the pasteboard, the install id logged (a line more), the store offer's
// counts reset and the spawn switch inverted; all of it only in a
// development build.
TEST_F(MenuPanelWidgetTest, TheDeveloperRowActsOnlyInADevelopmentBuild) {
    auto menu = Make("Menu");
    Add<Game::MenuActions>(menu);
    Add<Game::DebugLogPanel>(Make("DeveloperLog"));
    const auto offers = Add<Game::StoreOfferPrompt>(Make("OfferPrompt"));
    Frame();
    Game::DebugLogPanel::Log(sr::Str("probe line"));
    for (const bool development : {false, true}) {
        SCOPED_TRACE(development);
        Game::MenuActions::developmentBuild = [development] { return development; };
        Game::Store::set_RevealAll(false);
        Game::TemplateGenerator::SetMode(0);
        Game::SpawnSwitch::Flag = false;
        services::Pasteboard::general().clear();
        menu->SendMessage(sr::Str("SetStoreMode"), sr::Box(int32_t(1)));
        EXPECT_EQ(Game::Store::get_RevealAll(), development);
        menu->SendMessage(sr::Str("SetTemplateMode"), sr::Box(int32_t(2)));
        EXPECT_EQ(Game::TemplateGenerator::get_Mode(), development ? 2 : 0);
        menu->SendMessage(sr::Str("ServiceAction7"));
        EXPECT_EQ(Game::SpawnSwitch::Flag, development);
        menu->SendMessage(sr::Str("CopyReport"));
        const std::string copied = services::Pasteboard::general().string().value_or("");
        EXPECT_EQ(copied.find("probe line") != std::string::npos, development) << copied;
        menu->SendMessage(sr::Str("ServiceAction3"));
        EXPECT_EQ(services::Pasteboard::general().string().value_or("") == Game::SessionInfo::GetDeviceId()->ToUtf8(), development);
        menu->SendMessage(sr::Str("ServiceAction4"));
        EXPECT_EQ(services::Pasteboard::general().string().value_or("") == Game::SessionInfo::GetSessionId()->ToUtf8(), development);
        const std::string logged = Game::DebugLogPanel::Text()->ToUtf8();
        menu->SendMessage(sr::Str("ServiceAction2"));
        const std::string added = Game::DebugLogPanel::Text()->ToUtf8().substr(logged.size());
        EXPECT_EQ(added.empty(), !development) << added;
        offers->ShowCount = 3;
        offers->LastShownStat = 7;
        menu->SendMessage(sr::Str("ServiceAction6"));
        EXPECT_EQ(offers->ShowCount, development ? 0 : 3);
        EXPECT_EQ(offers->LastShownStat, development ? 0 : 7);
    }
    EXPECT_TRUE(menu->GetComponent<Game::MenuActions>()->HasReportService());
    // The developer buttons' row shows with its screen in a development
    // build only.
    for (const bool development : {false, true}) {
        Game::MenuActions::developmentBuild = [development] { return development; };
        const auto screen = Make("Screen");
        screen->SetActive(false);
        const auto row = Make("Developer");
        row->get_transform()->SetParent(screen->get_transform());
        Add<Game::DevelopmentOnly>(row);
        screen->SetActive(true);
        EXPECT_EQ(row->get_activeSelf(), development) << development;
    }
    Game::Store::set_RevealAll(false);
    Game::TemplateGenerator::SetMode(0);
    Game::SpawnSwitch::Flag = false;
    Game::MenuActions::developmentBuild = nullptr;
}

// A developer button of one value hands the menu action its number, or its
// switch (on for any number but 0); without a method it sends nothing.
TEST_F(MenuPanelWidgetTest, AValueButtonHandsTheMenuActionItsNumberOrItsSwitch) {
    auto menu = Make("Menu");
    Add<Game::MenuActions>(menu);
    const auto heard = Add<SwitchEventProbe>(Make("Listener"));
    Game::EventBus::AddListener(Game::EventName(Game::Events::MenuBoolEvent), heard);
    Game::MenuActions::developmentBuild = [] { return true; };
    const auto button = Add<Game::MenuActionsValueButton>(Make("Button"));
    Frame();
    struct Case {
        const char* method;
        int32_t value;
        bool asSwitch;
        int32_t mode, heard;
        bool last;
    };
    for (const Case& c : {Case{"SetTemplateMode", 2, false, 2, 0, false}, Case{"SetTemplateMode", 0, false, 0, 0, false},
                          Case{"SendBoolEvent", 3, true, 0, 1, true}, Case{"SendBoolEvent", 0, true, 0, 2, false},
                          Case{"", 1, false, 0, 2, false}}) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.value));
        button->MethodName = sr::Str(c.method);
        button->Value = c.value;
        button->AsSwitch = c.asSwitch;
        button->OnClick();
        EXPECT_EQ(Game::TemplateGenerator::get_Mode(), c.mode);
        EXPECT_EQ(heard->heard, c.heard);
        EXPECT_EQ(heard->last, c.last);
    }
    Game::TemplateGenerator::SetMode(0);
    Game::MenuActions::developmentBuild = nullptr;
}

TEST_F(MenuPanelWidgetTest, APagedSelectorStepsWithinItsItemsAndShowsOnlyTheArrowsThatLeadSomewhere) {
    auto selector = Add<Game::PagedSelector>(Make("Selector"));
    selector->Display = Add<Panelkit::UILabel>(Make("Display"));
    selector->NextButton = Make("Next");
    selector->PreviousButton = Make("Previous");
    Frame();
    EXPECT_FALSE(selector->NextButton->get_activeSelf());
    selector->SetItems(Game::PagedSelector::ItemList::New());  // empty: ignored
    EXPECT_FALSE(selector->Enabled);
    selector->Next();
    EXPECT_EQ(selector->Index, 0);

    auto items = Game::PagedSelector::ItemList::New();
    for (const char* text : {"one", "two", "three"}) {
        auto item = sr::New<Game::PagedSelectorItem>();
        item->value = sr::Str(text);
        items->Add(item);
    }
    selector->SetItems(items);
    const auto shown = [&] { return selector->Display->get_text()->ToUtf8(); };
    EXPECT_EQ(shown(), "one");
    EXPECT_FALSE(selector->PreviousButton->get_activeSelf());
    EXPECT_TRUE(selector->NextButton->get_activeSelf());
    selector->Previous();
    EXPECT_EQ(selector->Index, 0);
    for (int i = 0; i < 4; ++i) selector->Next();
    EXPECT_EQ(selector->Index, 2);
    EXPECT_EQ(shown(), "three");
    EXPECT_TRUE(selector->PreviousButton->get_activeSelf());
    EXPECT_FALSE(selector->NextButton->get_activeSelf());
    selector->Rewind();
    EXPECT_EQ(shown(), "one");
}

TEST_F(MenuPanelWidgetTest, AVisibilityFilterHidesItsTargetsUnderItsPanelsAndARelayFollowsThePopUpFlag) {
    auto filter = Add<Game::PanelVisibilityFilter>(Make("Filter"));
    filter->TargetA = Make("A");
    filter->TargetB = Make("B");
    Frame();
    struct Case {
        const char* shown;
        bool withKeys, visible;
    } cases[] = {{"Store", true, false}, {"Home", true, true}, {"Store", false, true}};
    for (const Case& c : cases) {
        filter->PanelKeys = nullptr;
        if (c.withKeys) {
            filter->PanelKeys = sr::Array<sr::Ref<System::String>>::New(2);
            (*filter->PanelKeys)[0] = sr::Str("Pause");
            (*filter->PanelKeys)[1] = sr::Str("Store");
        }
        Game::PanelNavigator::LastShownKey = sr::Str(c.shown);
        Game::EventBus::Send<Game::Events::PanelShown>(sr::Str(c.shown));
        EXPECT_EQ(filter->TargetA->get_activeSelf(), c.visible) << c.shown << c.withKeys;
        EXPECT_EQ(filter->TargetB->get_activeSelf(), c.visible) << c.shown << c.withKeys;
    }

    auto relay = Add<Game::FlagMessageRelay>(Make("Relay"));
    auto clear = Add<TriggerProbe>(Make("WhenClear"));
    auto set = Add<TriggerProbe>(Make("WhenSet"));
    relay->TargetWhenClear = clear->get_gameObject();
    relay->TargetWhenSet = set->get_gameObject();
    relay->Trigger();
    Game::PanelNavigator::set_PopupShowing(true);
    relay->OnClick();
    relay->OnClick();
    EXPECT_EQ(clear->triggers, 1);
    EXPECT_EQ(set->triggers, 2);
}

TEST_F(MenuPanelWidgetTest, ASummaryCardFillsAFrameLaterAndFallsBackToItsOwnPicture) {
    auto card = Add<Game::RunSummaryCard>(Make("Card"));
    card->NameLabel = Add<Panelkit::UILabel>(Make("Name"));
    card->ScoreLabel = Add<Panelkit::UILabel>(Make("Score"));
    card->Picture = Add<Panelkit::UITexture>(Make("Picture"));  // no value label: left out
    card->DefaultPicture = OrvanEngine::Texture2D::Create(4, 4);
    // A label never written has no text at all.
    const auto name = [&] { return card->NameLabel->get_text() != nullptr ? card->NameLabel->get_text()->ToUtf8() : ""; };
    Frame();
    Frame();
    EXPECT_EQ(name(), "") << "no record: nothing is written";

    auto record = sr::New<Game::RunSummaryRecord>();
    record->name = sr::Str("Fenna");
    record->score = 1234567;
    record->value = 12;
    Game::RunSummary::set_Current(record);
    card->Refresh();
    EXPECT_EQ(name(), "") << "it waits a frame";
    Frame();
    EXPECT_EQ(name(), "Fenna");
    EXPECT_EQ(card->ScoreLabel->get_text(), Game::NumberFormatter::Format(1234567));
    EXPECT_EQ(card->Picture->get_mainTexture(), card->DefaultPicture);
    card->ValueLabel = Add<Panelkit::UILabel>(Make("Value"));
    record->picture = OrvanEngine::Texture2D::Create(2, 2);
    card->Fill();
    EXPECT_EQ(card->ValueLabel->get_text()->ToUtf8(), "12");
    EXPECT_EQ(card->Picture->get_mainTexture(), record->picture);
    Game::RunSummary::set_Current(nullptr);
}

TEST_F(MenuPanelWidgetTest, AGatedObjectStaysOffUntilTheArmedGatesIntervalHasPassed) {
    auto gated = Add<Game::CooldownGatedObject>(Make("Gated"));
    gated->Target = Make("Target");
    gated->Target->SetActive(false);
    Frame();
    EXPECT_FALSE(gated->Target->get_activeSelf()) << "no gate: left as it is";

    auto gate = Add<Game::CooldownGate>(Make("Gate"));
    gate->intervalSeconds = 3600;
    gated->Refresh();
    EXPECT_TRUE(gated->Target->get_activeSelf()) << "an unarmed gate holds nothing back";
    gate->Arm();  // tells the gated objects
    EXPECT_FALSE(gated->Target->get_activeSelf());
    gate->intervalSeconds = 0;
    Game::EventBus::Send<Game::Events::CooldownGateChanged>();
    EXPECT_TRUE(gated->Target->get_activeSelf());

    // A kept time that does not read counts as long ago.
    gate->intervalSeconds = 3600;
    Game::SaveData::SetString(gate->Key(), sr::Str("yesterday-ish"));
    gated->Target->SetActive(false);
    gated->Refresh();
    EXPECT_TRUE(gated->Target->get_activeSelf());
}

}  // namespace
}  // namespace gametest::menuwidgets

namespace gametest::menuwidgets {
namespace {

class SmallComponentTest : public MenuWidgetTest {
protected:
    void SetUp() override {
        MenuWidgetTest::SetUp();
        Game::SaveData::Clear();
        services::SystemAlerts::shared().clear();
    }
    void TearDown() override {
        Game::SaveData::Clear();
        services::SystemAlerts::shared().clear();
        Game::ObjectLogger::Instance = nullptr;
        MenuWidgetTest::TearDown();
    }
    sr::Ref<Panelkit::TweenAlpha> Tween(const sr::Ref<OrvanEngine::GameObject>& object, int32_t group) {
        auto tween = Add<Panelkit::TweenAlpha>(object);
        tween->group = group;
        tween->set_enabled(false);
        return tween;
    }
};

// Shown once per installation: at the first frame it may, then never
// again once the save says so; switched off in the scene it shows nothing.
TEST_F(SmallComponentTest, TheOneTimeMessageShowsOnceAndTheSaveRemembersIt) {
    const auto off = Add<Game::OneTimeMessage>(Make("Off"));
    Frames(2);
    EXPECT_TRUE(services::SystemAlerts::shared().shown().empty());
    Game::SaveData::Save(0);
    EXPECT_FALSE(Game::SaveData::get_Root()->HasKey(sr::Str(Game::SaveKeys::OneTimeMessageKey)));
    off->get_gameObject()->SetActive(false);

    auto first = Add<Game::OneTimeMessage>(Make("First"));
    first->messageEnabled = true;
    Frames(3);
    ASSERT_EQ(services::SystemAlerts::shared().shown().size(), 1u);
    EXPECT_EQ(services::SystemAlerts::shared().shown()[0].title, Game::OneTimeMessage::OneTimeMessageTitleKey);
    Game::SaveData::Save(0);
    EXPECT_EQ(Game::SaveData::get_Root()->GetInt(sr::Str(Game::SaveKeys::OneTimeMessageKey), -1), 0);
    first->get_gameObject()->SetActive(false);

    auto later = Add<Game::OneTimeMessage>(Make("Later"));
    later->messageEnabled = true;
    Frames(3);
    EXPECT_EQ(services::SystemAlerts::shared().shown().size(), 1u);
}

// Only the group's tweens play, forwards and backwards by turns; with
// disableOnPlay they are reset and switched off; an inactive target is
// woken first, and one without a tween of the group is switched off.
TEST_F(SmallComponentTest, TheTweenGroupPlayerPlaysOnlyItsGroupAndSwitchesOffATargetWithout) {
    const auto target = Make("Target");
    const auto child = Make("Child");
    child->get_transform()->set_parent(target->get_transform());
    auto own = Tween(target, 1);
    auto other = Tween(target, 2);
    auto nested = Tween(child, 1);
    auto player = Add<Game::UiTweenGroupPlayer>(Make("Player"));
    player->target = target;
    player->group = 1;
    target->SetActive(false);

    EXPECT_EQ(player->Play(), 1);
    EXPECT_TRUE(target->get_activeSelf());
    EXPECT_TRUE(own->get_enabled());
    EXPECT_FALSE(other->get_enabled());
    EXPECT_FALSE(nested->get_enabled());
    EXPECT_FALSE(player->forward) << "the next play goes back";

    player->includeChildren = true;
    player->disableOnPlay = true;
    EXPECT_EQ(player->Play(), 2);
    EXPECT_FALSE(own->get_enabled());
    EXPECT_FALSE(nested->get_enabled());

    player->group = 7;
    EXPECT_EQ(player->Play(), 0);
    EXPECT_FALSE(target->get_activeSelf());
}

// The relay runs its callbacks each frame until they all run, then lets
// go of the object; the logger keeps a component's texts under its object
// for the frame only.
TEST_F(SmallComponentTest, TheRelayRetriesUntilItsCallbacksRunAndTheLoggerForgetsEachFrame) {
    const auto host = probe->get_gameObject();
    auto relay = Add<Game::UiDelegateRelay>(host);
    relay->callbacks = Panelkit::UICallbackList::New();
    const auto callback = Panelkit::UICallback::Make(probe, sr::Str("NoSuchMethod"));  // fails: not there
    relay->callbacks->Add(callback);
    Frame();
    EXPECT_EQ(relay->target.get(), host.get());
    const auto handed = Make("Handed");
    relay->Relay(handed);
    Frames(2);
    EXPECT_EQ(relay->pending.get(), handed.get());
    EXPECT_EQ(relay->tries, 2);
    callback->method = sr::Str("OnReviveTimedOut");
    Frame();
    EXPECT_EQ(probe->timedOut, 1);
    EXPECT_EQ(relay->pending, nullptr);
    EXPECT_EQ(relay->tries, 0);
    Frame();
    EXPECT_EQ(probe->timedOut, 1) << "nothing left to relay";

    auto logger = Add<Game::ObjectLogger>(Make("Logger"));
    Frame();
    Game::ObjectLogger::Log(probe, sr::Str("one"));
    Game::ObjectLogger::Log(host, sr::Str("two"));
    Game::ObjectLogger::Log(sr::Str("not an object"), sr::Str("three"));
    ASSERT_EQ(logger->messages->Count(), 1);
    EXPECT_EQ(logger->messages->get_Item(host)->Count(), 2);
    Frame();
    clock.EndFrame();
    EXPECT_EQ(logger->messages->Count(), 0);
}

}  // namespace
}  // namespace gametest::menuwidgets

namespace gametest::menuactions {
namespace {

// The menu actions over a store and a social platform of the test's own
// (the fake alone, as the active platform).
class MenuActionCatalogueTest : public SocialTest {
protected:
    MenuActionCatalogueTest() : SocialTest(false) {}
    void TearDown() override {
        Game::SpawnSwitch::Flag = false;
        Game::GameAudioManager::set_MusicEnabled(true);
        SocialTest::TearDown();
    }
    static Item ActionItem(const char* id, int32_t flags = 0,
                           Game::StoreCurrency currency = Game::StoreCurrency::Standard, int32_t capability = 8) {
        auto item = NewItem(id, Game::StoreItemKind::Action, 100, currency);
        item->flags = flags;
        item->requiredCapabilities = capability;
        return item;
    }
};

TEST_F(MenuActionCatalogueTest, AnOfferIsAnActionItemOnSaleWhoseDeviceGateHolds) {
    using Game::StoreItemFlags;
    struct Case {
        const char* what;
        Item item;
        bool offer;
    };
    const Case cases[] = {
        {"an action on sale", ActionItem("a"), true},
        {"a pack", NewItem("b"), false},
        {"hidden", ActionItem("c", StoreItemFlags::Hidden), false},
        {"owned", ActionItem("d", StoreItemFlags::Owned), false},
        {"owned, listed when owned", ActionItem("e", StoreItemFlags::Owned | StoreItemFlags::ListedWhenOwned), true},
        {"listed when owned, not owned", ActionItem("f", StoreItemFlags::ListedWhenOwned), true},
        {"device gated, a capability that always holds", ActionItem("g", 0, Game::StoreCurrency::DeviceGated, 1),
         true},
        {"device gated, a rewarded video with no ad", ActionItem("h", 0, Game::StoreCurrency::DeviceGated, 8), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Game::MenuActions::IsOffer(c.item), c.offer) << c.what;
    EXPECT_FALSE(Game::MenuActions::IsOffer(nullptr));
}

TEST_F(MenuActionCatalogueTest, TheOfferWalkStopsAtTheThirdAndNoOfferOpensTheEmptyListsPage) {
    EXPECT_EQ(Game::MenuActions::CollectOffers()->get_Count(), 0) << "no store: no offers";
    MakeStore({NewItem("pack"), ActionItem("one"), ActionItem("two"), ActionItem("three"), ActionItem("four")});
    const auto offers = Game::MenuActions::CollectOffers();
    ASSERT_EQ(offers->get_Count(), 3);
    EXPECT_EQ((*offers)[2]->id->ToUtf8(), "three");

    // With none, the info page of the empty offer list: this scene has no
    // info-page screen, which the shortcut reports.
    for (const Item& item : *store->items) item->Set(Game::StoreItemFlags::Hidden, true);
    auto actions = Add<Game::MenuActions>(Make("Menu"));
    EXPECT_THROW(actions->OpenOffer(nullptr), sr::Error<System::NullReferenceException>);
}

// By name: the platform's board, the settings screen's switches written
// with the save file, and the spawn switch set on every other press.
TEST_F(MenuActionCatalogueTest, TheBoardTheSettingsSaveAndTheToggleOnceActByName) {
    const auto menu = Make("Menu");
    Add<Game::MenuActions>(menu);
    menu->SendMessage(sr::Str("ShowSocialBoard"));
    EXPECT_EQ(fake->TakeCalls(), std::vector<std::string>{"ShowLeaderboardUI"});

    // The save file in a folder of the test's own.
    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
    platform.documents = folder.path;
    Game::GameAudioManager::set_MusicEnabled(false);
    menu->SendMessage(sr::Str("SaveSettingsNow"));
    Game::SaveData::Reload(false);
    EXPECT_EQ(Game::SaveData::get_Root()->GetFloat(sr::Str(Game::SaveKeys::MusicOnKey), 1.f), 0.f) << "in the file";

    std::vector<bool> flags;
    for (int press = 0; press < 3; ++press) {
        Game::SpawnSwitch::Flag = false;
        menu->SendMessage(sr::Str("ToggleOnce"));
        flags.push_back(Game::SpawnSwitch::Flag);
    }
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true}));
}

// By name: each language button forces its language (nothing without the
// language object), and the tracker toggle hands its value to the hero.
TEST_F(MenuActionCatalogueTest, TheLanguageButtonsForceTheirLanguageAndTheTrackerToggleReachesTheHero) {
    const auto menu = Make("Menu");
    Add<Game::MenuActions>(menu);
    Game::Localization::set_Language(nullptr);
    menu->SendMessage(sr::Str("SelectLanguage1"));  // no language object: nothing

    const auto language = Add<Game::LanguageInfo>(Make("Language"));
    language->supportedLanguages = 8191;
    const std::pair<const char*, Game::Language> buttons[] = {
        {"SelectLanguage1", Game::Language::EnglishUS},  {"SelectLanguage2", Game::Language::ChineseSimplified},
        {"SelectLanguage3", Game::Language::German},     {"SelectLanguage4", Game::Language::French},
        {"SelectLanguage5", Game::Language::Italian},    {"SelectLanguage6", Game::Language::Spanish},
        {"SelectLanguage7", Game::Language::Russian},    {"SelectLanguage8", Game::Language::PortugueseBrazil}};
    for (const auto& [button, expected] : buttons) {
        menu->SendMessage(sr::Str(button));
        EXPECT_EQ(language->get_LanguageBit(), expected) << button;
    }
    Game::Localization::set_Language(nullptr);

    const auto toggleObject = Make("Toggle");
    const auto toggle = Add<Panelkit::UIToggle>(toggleObject);
    menu->SendMessage(sr::Str("SetTrackerOption"), sr::Ref<System::Object>(toggleObject));  // no hero: nothing
    const auto hero = Add<Game::CharacterSplineTracker>(Make("Hero"));
    for (const bool value : {true, false}) {
        toggle->set_value(value);
        menu->SendMessage(sr::Str("SetTrackerOption"), sr::Ref<System::Object>(toggleObject));
        EXPECT_EQ(hero->menuOption, value);
    }
    hero->menuOption = true;
    menu->SendMessage(sr::Str("SetTrackerOption"), sr::Ref<System::Object>(Make("NoToggle")));
    EXPECT_TRUE(hero->menuOption) << "an object without a toggle changes nothing";
}

// Counts the "Trigger" messages a continued bundle character sends.
class ContinueProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ContinueProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, triggers) = 0;
    SR_METHOD(Trigger);
    void Trigger() { ++triggers; }
};

class MenuActionBundleTest : TestClassesOf<ContinueProbe>, public MenuActionCatalogueTest {
protected:
    void TearDown() override {
        Game::CharacterSelection::set_Instance(nullptr);
        Game::BundleCharacterRecords::first = nullptr;
        Game::BundleCharacterRecords::second = nullptr;
        Game::BundleCharacterRecords::defaultsReady = false;
        MenuActionCatalogueTest::TearDown();
    }
};

// A downloaded character: nothing without the content manager or while its
// download is missing; the unavailable pop-up while none is ready; once one
// is, it is applied, the answer reset, the defaults marked ready and the
// target triggered.
TEST_F(MenuActionBundleTest, ABundleCharacterContinuesOnlyOnceReadyAndThenIsApplied) {
    using Game::BundleCharacterRecords;
    const auto menu = Make("Menu");
    auto actions = Add<Game::MenuActions>(menu);
    EXPECT_FALSE(actions->ContinueWhenBundlesReady(nullptr)) << "no content manager";
    Add<Game::BundleManager>(Make("Packs"));
    const auto offer = BundleCharacterRecords::get_First();
    const auto answer = BundleCharacterRecords::get_Second();
    offer->requiresDownload = true;
    answer->ready = true;
    EXPECT_FALSE(actions->ContinueWhenBundlesReady(nullptr)) << "the download is missing";
    offer->requiresDownload = false;
    answer->ready = false;
    EXPECT_FALSE(actions->ContinueWhenBundlesReady(nullptr)) << "no character ready";

    const auto carousel = Make("Carousel");
    carousel->SetActive(false);
    auto selection = Add<Game::CharacterSelection>(carousel);
    Game::CharacterSelection::set_Instance(selection);
    selection->defaultCharacter = 3;
    const auto target = Make("Target");
    auto probe = Add<ContinueProbe>(target);
    answer->ready = true;
    answer->value = 5;
    EXPECT_TRUE(actions->ContinueWhenBundlesReady(sr::Ref<System::Object>(target)));
    EXPECT_EQ(probe->triggers, 1);
    EXPECT_FALSE(answer->ready) << "the answer is taken once";
    EXPECT_TRUE(BundleCharacterRecords::defaultsReady);
    EXPECT_EQ(selection->pendingCharacter, 3) << "a locked current character falls back to the default";

    // The offer's own character when both its flags are set and entry 1
    // names one; its first flag alone keeps the current character.
    offer->listEntries = sr::Array<int32_t>::New(2);
    (*offer->listEntries)[1] = 7;
    const struct {
        bool flagA, flagB;
        int32_t selected;
    } cases[] = {{true, true, 7}, {true, false, -1}, {false, true, 3}};
    for (const auto& c : cases) {
        offer->characterFlagA = c.flagA;
        offer->characterFlagB = c.flagB;
        selection->pendingCharacter = -1;
        actions->ApplyBundleCharacter(0);
        EXPECT_EQ(selection->pendingCharacter, c.selected) << c.flagA << c.flagB;
    }
}

}  // namespace
}  // namespace gametest::menuactions
