// The GIF player's playback, its states and its refusals, the aspect
// fitter's scale, and the load panel's caption and load coroutine, on live
// game objects with frames run by a script frame clock.
#include "Game/Utilities/Gif/GifAspectFitter.h"
#include "Game/Utilities/Gif/GifLoadPanel.h"
#include "Game/Utilities/Gif/GifPlayer.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/GifFixtures.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Runtime/Scripting/ScriptFrameClock.h"

namespace gametest {
namespace {

using Game::GifPlayer;
using Game::GifPlayerState;
using Game::TextureTools;
using OrvanEngine::Vector3;

class GifPlayback : public GameTest {
protected:
    // Shaders check their passes against the device.
    void SetUp() override {
        previous = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
        SetGfxDevice(&device);
        clock.Start(0.1);
    }
    void TearDown() override {
        GameTest::TearDown();
        clock.Stop();
        for (auto it = natives.rbegin(); it != natives.rend(); ++it) DestroySingleObject(*it);
        SetGfxDevice(previous);
    }
    // A player on an object with a mesh renderer drawing a material of its own.
    sr::Ref<GifPlayer> Player(bool debugLog = false) {
        Orvan::GameObject* native = CreateGameObjectWithComponents("Gif", {"Transform", "MeshRenderer"});
        made.push_back(native->GetInstanceID());
        auto gameObject = sr::Ref<OrvanEngine::GameObject>(
            static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
        auto* shader = static_cast<Shader*>(Object::CreateByClassID(kClassShader));
        shader->Reset();
        natives.push_back(shader);
        shader->SetScript(EngineString("Shader \"Test/Gif\" { Properties { _MainTex (\"T\", 2D) = \"white\" {} }"
                                       " SubShader { Pass { } } }"));
        gameObject->get_renderer()->set_sharedMaterial(OrvanEngine::Material::Create(
            sr::Ref<OrvanEngine::Shader>(static_cast<OrvanEngine::Shader*>(GetOrCreateScriptingWrapper(shader)))));
        sr::Ref<GifPlayer> player = gameObject->AddComponent<GifPlayer>();
        player->targetRenderer = gameObject->get_renderer();
        player->debugLog = debugLog;
        return player;
    }
    // Three frames of 0.5 s (red, green, blue) with the file's loop count.
    sr::Ref<Game::GifFrameList> Frames(int32_t& loops) {
        int32_t width = 0, height = 0;
        return TextureTools::DecodeToFrames(giftest::ToArray(giftest::ThreeColoursGif()), loops, width, height,
                                            OrvanEngine::FilterMode::Point, OrvanEngine::TextureWrapMode::Clamp,
                                            false);
    }
    // The index of the frame the player's material shows, -1 for another texture.
    int Shown(const sr::Ref<GifPlayer>& player) {
        sr::Ref<OrvanEngine::Texture> texture = player->targetRenderer->get_material()->get_mainTexture();
        for (int32_t i = 0; i < player->frames->Count(); ++i)
            if ((*player->frames)[i].texture.get() == texture.get()) return i;
        return -1;
    }
    // Runs frames of 0.1 s up to the time, recording every change of frame.
    void RunUntil(const sr::Ref<GifPlayer>& player, double seconds, std::vector<int>& shown) {
        while (now < seconds - 1e-6) {
            clock.RunFrame(0.1);
            now += 0.1;
            const int frame = Shown(player);
            if (shown.empty() || shown.back() != frame) shown.push_back(frame);
        }
    }
    // Loaded as a finished load delivers them, and played.
    sr::Ref<GifPlayer> Playing(int32_t loopCount) {
        sr::Ref<GifPlayer> player = Player();
        int32_t loops = 0;
        player->frames = Frames(loops);
        player->OnFramesLoaded(loopCount, 8, 8, true);
        return player;
    }

    GfxDeviceRecorder device;
    GfxDevice* previous = nullptr;
    scriptingtest::ScriptFrameClock clock;
    scriptingtest::LogRecorder log;
    std::vector<Object*> natives;
    double now = 0;
};

TEST_F(GifPlayback, ThreeFramesWithLoopCountTwoChangeSixTimesThenHoldTheLast) {
    sr::Ref<GifPlayer> player = Playing(2);
    EXPECT_EQ(player->state, GifPlayerState::Playing);
    std::vector<int> shown = {Shown(player)};
    RunUntil(player, 4.0, shown);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(player->state, GifPlayerState::Playing);
    player->Stop();
    EXPECT_EQ(player->state, GifPlayerState::Ready);
    player->Play();
    EXPECT_EQ(Shown(player), 0);
}

TEST_F(GifPlayback, LoopCountZeroCyclesForEverAndPlayWhilePlayingOnlyWarns) {
    sr::Ref<GifPlayer> player = Playing(0);
    std::vector<int> shown = {Shown(player)};
    RunUntil(player, 0.3, shown);
    player->Play();
    EXPECT_EQ(log.With("GifPlayer: not ready to play.").size(), 1u);
    EXPECT_EQ(Shown(player), 0) << "not restarted";
    RunUntil(player, 5.0, shown);
    ASSERT_GE(shown.size(), 8u);
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], int(i % 3)) << i;
}

TEST_F(GifPlayback, APauseLetsTheCurrentFrameFinishItsTimeAndTheNextShowsAtTheResume) {
    sr::Ref<GifPlayer> player = Playing(0);
    std::vector<int> shown = {Shown(player)};
    RunUntil(player, 0.2, shown);
    player->Pause();
    EXPECT_EQ(player->state, GifPlayerState::Paused);
    RunUntil(player, 2.0, shown);
    EXPECT_EQ(shown, (std::vector<int>{0}));
    player->Resume();
    EXPECT_EQ(player->state, GifPlayerState::Playing);
    // The held frame's time is long over: the next one shows at once.
    RunUntil(player, 2.1, shown);
    EXPECT_EQ(shown, (std::vector<int>{0, 1}));
}

TEST_F(GifPlayback, AFailedDecodeStillEndsInReadyAndAutoPlayFindsNothingToPlay) {
    sr::Ref<GifPlayer> player = Player();
    int32_t loops = 0, width = 5, height = 5;
    player->frames = TextureTools::DecodeToFrames(giftest::ToArray({'n', 'o', 'p', 'e'}), loops, width, height,
                                                  OrvanEngine::FilterMode::Point,
                                                  OrvanEngine::TextureWrapMode::Clamp, false);
    player->OnFramesLoaded(loops, width, height, true);
    EXPECT_EQ(player->state, GifPlayerState::Ready);
    EXPECT_EQ(player->loopCount, -1);
    EXPECT_EQ(player->width, 0);
    EXPECT_EQ(log.With("GifPlayer: nothing to play.").size(), 1u);
    EXPECT_TRUE(log.With("not ready").empty());
}

TEST_F(GifPlayback, TheDebugFlagMakesStopPauseAndResumeCheckTheState) {
    for (bool debugLog : {false, true}) {
        SCOPED_TRACE(debugLog);
        log.entries.clear();
        sr::Ref<GifPlayer> player = Player(debugLog);
        player->Pause();
        EXPECT_EQ(player->state, debugLog ? GifPlayerState::None : GifPlayerState::Paused);
        EXPECT_EQ(player->paused, !debugLog);
        player->Resume();
        player->Stop();
        EXPECT_EQ(player->state, debugLog ? GifPlayerState::None : GifPlayerState::Ready);
        EXPECT_EQ(log.With("GifPlayer: cannot").size(), debugLog ? 3u : 0u);
    }
}

TEST_F(GifPlayback, TheCoroutineDecodeTakesFramesPerImageAndCallsBack) {
    sr::Ref<GifPlayer> host = Player();
    struct Result {
        int calls = 0;
        sr::Ref<Game::GifFrameList> frames;
        int32_t loops = -2, width = 0, height = 0;
    };
    auto result = std::make_shared<Result>();
    host->StartCoroutine(TextureTools::DecodeToFramesRoutine(
        sr::Ref<OrvanEngine::ScriptBehaviour>(host), giftest::ToArray(giftest::ThreeColoursGif()),
        [result](sr::Ref<Game::GifFrameList> list, int32_t loops, int32_t width, int32_t height) {
            ++result->calls;
            result->frames = list;
            result->loops = loops;
            result->width = width;
            result->height = height;
        },
        OrvanEngine::FilterMode::Point, OrvanEngine::TextureWrapMode::Clamp, false));
    // Eight rows: per image one frame after decoding, one at row 0 and one
    // after the texture is applied; three images.
    int frames = 0;
    while (result->calls == 0 && frames < 30) {
        clock.RunFrame(0.02);
        ++frames;
    }
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 12);
    ASSERT_EQ(result->calls, 1);
    ASSERT_TRUE(result->frames);
    EXPECT_EQ(result->frames->Count(), 3);
    EXPECT_EQ(result->loops, 0);
    EXPECT_EQ(result->width, 8);
    // No callback: it still runs to its end.
    host->StartCoroutine(TextureTools::DecodeToFramesRoutine(sr::Ref<OrvanEngine::ScriptBehaviour>(host),
                                                             giftest::ToArray(giftest::ThreeColoursGif()), nullptr,
                                                             OrvanEngine::FilterMode::Point,
                                                             OrvanEngine::TextureWrapMode::Clamp, false));
    for (int i = 0; i < 15; ++i) clock.RunFrame(0.02);
    EXPECT_TRUE(log.With("Exception").empty()) << log.console;
}

TEST_F(GifPlayback, NamesOutsideTheStreamingAssetsAreRefusedWithTheLoadFailedError) {
    sr::Ref<GifPlayer> player = Player();
    EXPECT_EQ(GifPlayer::AddressOf(sr::Str("https://example.test/a.gif"))->ToUtf8(), "https://example.test/a.gif");
    const std::string root = OrvanEngine::Application::get_streamingAssetsPath()->ToUtf8();
    EXPECT_EQ(GifPlayer::AddressOf(sr::Str("gif/a.gif"))->ToUtf8(), "file://" + root + "/gif/a.gif");
    EXPECT_EQ(GifPlayer::AddressOf(sr::Str("a..b.gif"))->ToUtf8(), "file://" + root + "/a..b.gif");
    for (const char* name : {"/etc/passwd", "\\share\\a.gif", "C:/a.gif", "../a.gif", "gif/../../a.gif", "gif\\..\\x"}) {
        SCOPED_TRACE(name);
        log.entries.clear();
        sr::Coro load = player->Load(sr::Str(name), true);
        EXPECT_FALSE(load.MoveNext());
        EXPECT_EQ(log.With("GifPlayer: loading failed: ").size(), 1u);
        EXPECT_FALSE(player->loading);
    }
    sr::Coro unnamed = player->Load(sr::Str(""), true);
    EXPECT_FALSE(unnamed.MoveNext());
    EXPECT_EQ(log.With("GifPlayer: no file name to load.").size(), 1u);
}

TEST(GifComponents, TheirEngineMessagesAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(GifPlayer::StaticClass(), {MessageReceiver("Start"), MessageReceiver("Update")}));
    EXPECT_TRUE(MethodsFoundByName(Game::GifAspectFitter::StaticClass(), {MessageReceiver("Update")}));
    EXPECT_TRUE(MethodsFoundByName(Game::GifLoadPanel::StaticClass(), {MessageReceiver("Start"), MessageReceiver("OnGUI")}));
}

// ---- the aspect fitter ----

class GifAspect : public GameTest {};

TEST_F(GifAspect, TheFirstFitStartsFromTheWidthAndLaterOnesFollowWhatOthersChanged) {
    using Game::GifAspectPlane;
    struct Case {
        const char* name;
        GifAspectPlane plane;
        Vector3 changedTo;  // the scale someone sets after the first fit; (0, 0, 0) for none
        Vector3 expected;
    };
    const Case cases[] = {
        {"height along z", GifAspectPlane::HeightAlongZ, {}, {2, 1, 1}},
        {"height along y", GifAspectPlane::HeightAlongY, {}, {2, 1, 5}},
        {"width changed", GifAspectPlane::HeightAlongZ, {4, 1, 1}, {4, 1, 2}},
        {"height changed", GifAspectPlane::HeightAlongZ, {2, 1, 3}, {6, 1, 3}},
        {"only the other axis changed", GifAspectPlane::HeightAlongZ, {2, 7, 1}, {2, 7, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sr::Ref<Game::GifAspectFitter> fitter = Add<Game::GifAspectFitter>(Make("Picture"));
        fitter->plane = c.plane;
        sr::Ref<OrvanEngine::Transform> transform = fitter->CachedTransform();
        transform->set_localScale(Vector3(2, 1, 5));
        fitter->FitAspect(200, 100);
        if (c.changedTo.x != 0) {
            transform->set_localScale(c.changedTo);
            fitter->FitAspect(-1, -1);
        }
        const Vector3 scale = transform->get_localScale();
        EXPECT_FLOAT_EQ(scale.x, c.expected.x);
        EXPECT_FLOAT_EQ(scale.y, c.expected.y);
        EXPECT_FLOAT_EQ(scale.z, c.expected.z);
    }
}

TEST_F(GifAspect, NoSizeUsesTheRememberedOneAndNothingRememberedDoesNothing) {
    sr::Ref<Game::GifAspectFitter> fitter = Add<Game::GifAspectFitter>(Make("Picture"));
    sr::Ref<OrvanEngine::Transform> transform = fitter->CachedTransform();
    transform->set_localScale(Vector3(2, 1, 5));
    fitter->FitAspect(0, 50);
    fitter->FitAspect(7, 0);
    EXPECT_EQ(transform->get_localScale().z, 5.f);
    EXPECT_EQ(fitter->aspectWidth, 0);
    fitter->aspectWidth = 200;
    fitter->aspectHeight = 100;
    fitter->FitAspect(0, 50);
    EXPECT_EQ(transform->get_localScale().z, 1.f);
    EXPECT_EQ(fitter->aspectHeight, 100);
}

// ---- the load panel ----

TEST(GifLoadPanelCaption, TheFontSizeIsTheScreenWidthOver640Times22Truncated) {
    for (auto [width, size] : {std::pair{640, 22}, {1136, 39}, {320, 11}, {1000, 34}, {0, 0}})
        EXPECT_EQ(Game::GifLoadPanel::CaptionFontSize(width), size) << width;
}

TEST_F(GifPlayback, ThePanelsLoadRunsOnThePanelAndFitsAfterwardsOrFailsWithoutAFitter) {
    for (bool withFitter : {true, false}) {
        SCOPED_TRACE(withFitter);
        log.entries.clear();
        sr::Ref<GifPlayer> player = Player();
        sr::Ref<OrvanEngine::GameObject> gameObject = player->get_gameObject();
        sr::Ref<Game::GifAspectFitter> fitter;
        if (withFitter) {
            fitter = gameObject->AddComponent<Game::GifAspectFitter>();
            fitter->aspectWidth = 2;
            fitter->aspectHeight = 1;
            fitter->plane = Game::GifAspectPlane::HeightAlongY;
        }
        sr::Ref<Game::GifLoadPanel> panel = gameObject->AddComponent<Game::GifLoadPanel>();
        panel->SendMessage(sr::Str("Start"));
        // A refused name: the load ends in its first step and the fit
        // (0 x 0: the remembered size) follows.
        panel->fileName = sr::Str("../outside.gif");
        panel->busy = true;
        panel->StartCoroutine(panel->LoadAndFit());
        player->StopAllCoroutines();
        for (int i = 0; i < 3; ++i) clock.RunFrame(0.1);
        EXPECT_EQ(panel->busy, !withFitter);
        if (withFitter) {
            EXPECT_EQ(gameObject->get_transform()->get_localScale().y, 0.5f);
        } else {
            EXPECT_EQ(log.With("NullReferenceException").size(), 1u) << log.console;
        }
    }
}

}  // namespace
}  // namespace gametest
