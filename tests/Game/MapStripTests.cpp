// The strip of stages and what shows it: the map's preparation as it opens,
// its render texture, the map camera's following and zoom, the progress
// tracker's distances and texts, the map's sounds, its statistics and the
// drifting leaves.
#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Map/DriftingDecorations.h"
#include "Game/Map/MapAudio.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapStats.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Camera.h"
#include "tests/Game/AudioTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/MapTestSupport.h"

namespace gametest::mapstrip {
namespace {

using Game::MapCamera;
using Game::MapProgressTracker;
using Game::MapStripManager;

class MapStripTest : public MapTest {
protected:
    // Opens the map with this target distance (float statistic 22) and the
    // marker at current; true once it is prepared.
    bool OpenAt(float target, float current) {
        Game::PlayerStats::SetStatFloat(Game::Stats::MapDistance, target);
        tracker->currentDistance = current;
        strip->Open();
        return FramesUntil([&] { return MapStripManager::IsReady(); }, 20);
    }
    void MakeGeneratingMap() {
        MakeMap();
        generator->recentCount = 1;
        generator->lengthCurve = OrvanEngine::AnimationCurve::Straight(0.f, 1.f, 100.f, 1.f);
    }
    static bool Shown(const sr::Ref<Game::MapStage>& stage) {
        return stage->get_HasPath() && stage->path->get_gameObject()->get_activeSelf();
    }
};

TEST_F(MapStripTest, PreparingPullsTheMarkerBackAndPlacesTheStagesUpToTheTargetHidden) {
    MakeGeneratingMap();
    Frame();
    // The marker beyond the target is pulled back to it first.
    ASSERT_TRUE(OpenAt(20.f, 120.f));
    EXPECT_EQ(tracker->currentDistance, 20.f);
    EXPECT_EQ(strip->get_CurrentStage().get(), Stage(0).get());
    EXPECT_EQ(strip->get_NextStage().get(), nullptr);  // the target lies in the current stage
    EXPECT_FALSE(Stage(1)->get_HasPath());
    EXPECT_TRUE(Shown(Stage(0)));

    // Hidden and opened again on the same stage: its objects stay.
    const auto path = Stage(0)->path;
    Game::EventBus::Send<Game::Events::MapHidden>();
    ASSERT_TRUE(OpenAt(170.f, 20.f));
    EXPECT_EQ(Stage(0)->path.get(), path.get());
    // Three stages ahead to the target at 170: placed once each, hidden,
    // and the next stage the one after the current.
    ASSERT_EQ(strip->stages->Count(), 4);
    for (int32_t i = 1; i < 4; ++i) {
        EXPECT_TRUE(Stage(i)->get_HasPath()) << i;
        EXPECT_FALSE(Shown(Stage(i))) << i;
    }
    EXPECT_EQ(strip->get_NextStage().get(), Stage(1).get());
    EXPECT_TRUE(MethodsFoundByName(MapStripManager::StaticClass(),
                                   {BusHandler("MapStagesLoaded"), BusHandler("ConfigLoaded"), BusHandler("MapHidden"),
                                    CoroutineByName("PrepareMap")}));
}

// New map data while the map is open: the stage at the marker comes from
// other data, so the stages on show go (their paths too) and it is placed.
TEST_F(MapStripTest, StagesOfOtherMapDataReplaceThoseOnShow) {
    MakeGeneratingMap();
    Frame();
    ASSERT_TRUE(OpenAt(60.f, 20.f));
    const auto shown = Stage(0)->path;
    ASSERT_NE(shown, nullptr);
    auto fresh = MapStripManager::StageList::New();
    for (int32_t i = 0; i < 2; ++i) {
        auto stage = sr::New<Game::MapStage>(i, sr::Str("new_" + std::to_string(i)), 50.f * float(i), 50.f * float(i + 1));
        stage->config = Game::ConfigParser::Parse(sr::Str(StageText("Kind2")));
        fresh->Add(stage);
    }
    Game::EventBus::Send<Game::Events::MapStagesLoaded>(fresh);
    ASSERT_TRUE(OpenAt(60.f, 20.f));
    Frame();  // destroyed at the frame's end
    EXPECT_EQ(shown, nullptr);
    EXPECT_EQ(strip->get_CurrentStage().get(), Stage(0).get());
    EXPECT_EQ(Stage(0)->name->ToUtf8(), "new_0");
    EXPECT_TRUE(Shown(Stage(0)));
    EXPECT_EQ(tracker->currentStage.get(), Stage(0).get());  // told by StageChanged
}

// A reveal cut short: the flight reached the next stage but the map was
// hidden before its end dropped the one it left. Opened again, only the
// stages from the marker's to the target's keep their objects, the same ones.
TEST_F(MapStripTest, OpeningDropsTheStagesBehindTheMarkerThatAnInterruptedFlightLeft) {
    MakeGeneratingMap();
    Frame();
    ASSERT_TRUE(OpenAt(170.f, 20.f));
    ASSERT_EQ(strip->stages->Count(), 4);
    std::vector<sr::Ref<Game::MapPath>> paths;
    for (int32_t i = 0; i < 4; ++i) paths.push_back(Stage(i)->path);
    // The flight shows the next stage and, half way, makes it current.
    auto flyHalfWay = [this] {
        strip->get_NextStage()->path->get_gameObject()->SetActive(true);
        strip->AdvanceStage();
    };
    flyHalfWay();
    Game::EventBus::Send<Game::Events::MapHidden>();

    ASSERT_TRUE(OpenAt(170.f, 60.f));
    Frame();  // destroyed at the frame's end
    EXPECT_EQ(strip->get_CurrentStage().get(), Stage(1).get());
    EXPECT_FALSE(Stage(0)->get_HasPath());
    EXPECT_EQ(paths[0], nullptr);
    for (int32_t i = 1; i < 4; ++i) EXPECT_EQ(Stage(i)->path.get(), paths[size_t(i)].get()) << i;
    EXPECT_TRUE(Shown(Stage(1)));

    // Hidden and opened on the next stage as often as it takes: the objects
    // alive stay those of the stages still ahead.
    for (int32_t reveal = 2; reveal < 4; ++reveal) {
        flyHalfWay();
        Game::EventBus::Send<Game::Events::MapHidden>();
        ASSERT_TRUE(OpenAt(170.f, 50.f * float(reveal) + 10.f));
        Frame();
        for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(Stage(i)->get_HasPath(), i >= reveal) << reveal << " " << i;
        EXPECT_TRUE(Shown(Stage(reveal))) << reveal;
    }
}

TEST_F(MapStripTest, TheTextureIsMadeOnceAndAHiddenMapKeepsTheLastStageItShowed) {
    MakeMap();
    strip->mapCamera = Add<OrvanEngine::Camera>(Make("MapCam"));
    Frame();
    strip->lastStageIndex = 7;
    Game::EventBus::Send<Game::Events::MapHidden>();  // no current stage: kept
    EXPECT_EQ(strip->lastStageIndex, 7);
    ASSERT_TRUE(OpenAt(0.f, 0.f));
    const auto texture = strip->mapCamera->get_targetTexture();
    ASSERT_NE(texture, nullptr);
    strip->Open();
    EXPECT_EQ(strip->mapCamera->get_targetTexture().get(), texture.get());
    EXPECT_EQ(strip->mapTexture.get(), texture.get());
    Frames(2);
    Game::EventBus::Send<Game::Events::MapHidden>();
    EXPECT_EQ(strip->lastStageIndex, 0);
    EXPECT_FALSE(strip->mapCamera->get_enabled());
    EXPECT_EQ(strip->displayMode, 0);
}

class MapCameraTest : public MapStripTest {
protected:
    void SetUp() override {
        MapStripTest::SetUp();
        MakeMap();
        const auto object = Make("MapCamera");
        Add<OrvanEngine::Camera>(object)->set_orthographic(true);
        object->GetComponent<OrvanEngine::Camera>()->set_orthographicSize(600.f);
        camera = Add<MapCamera>(object);
        camera->followOffset = Vector3::get_zero();
        Frame();
        ASSERT_TRUE(OpenAt(25.f, 0.f));
        // A path that leans right: the target's x is 300 at the stage's end.
        Stage(0)->path->get_transform()->set_position(Vector3(300, 0, 0));
    }
    sr::Ref<MapCamera> camera;
};

TEST_F(MapCameraTest, WideTheCameraDriftsToTheMiddleAndCloseItFollowsTheTarget) {
    for (const auto& [zoom, x] : std::vector<std::pair<float, float>>{{0.f, 0.f}, {1.f, 300.f}}) {
        camera->zoom = zoom;
        camera->movingTime = camera->restingTime = -100.f;  // no zooming meanwhile
        Frames(80);
        EXPECT_NEAR(camera->get_transform()->get_position().x, x, 5.f) << zoom;
    }
    camera->ResetView();
    EXPECT_EQ(camera->get_transform()->get_position(), camera->homePosition);
    EXPECT_EQ(camera->sizeRatio, 1.f);
}

TEST_F(MapCameraTest, AStillTargetZoomsOutAfterTwoSecondsButNotWhileTheProgressMoves) {
    camera->zoom = 1.f;
    Frames(20);  // 2 s of rest
    EXPECT_FLOAT_EQ(camera->zoom, 1.f);
    Frames(4);
    EXPECT_NEAR(camera->zoom, 1.f - 0.25f * 0.4f, 0.03f);
    const float before = camera->zoom;
    tracker->isAdvancing = true;
    Frames(4);
    EXPECT_FLOAT_EQ(camera->zoom, before);
    // A glide zooms out twice as fast and leaves the height alone.
    tracker->isAdvancing = false;
    camera->boundsMin = camera->boundsMax = 10000.f;
    const float y = camera->get_transform()->get_position().y;
    MapCamera::SetTransition(true);
    EXPECT_TRUE(MapCamera::get_IsTransitioning());
    const float gliding = camera->zoom;
    Frame();
    EXPECT_NEAR(gliding - camera->zoom, 0.25f * 0.1f * 2.f, 1e-4f);
    EXPECT_LT(std::abs(camera->get_transform()->get_position().y - y), 100.f);
    EXPECT_TRUE(MethodsFoundByName(MapCamera::StaticClass(),
                                   {BusHandler("StageChanged"), BusHandler("MapShown"), BusHandler("MapHidden")}));
}

class MapTrackerTest : public MapStripTest {
protected:
    // The distance and reward formats of the string table.
    void UseTexts() {
        MapTest::UseTexts({{Game::MapNames::DistanceFormatKey, "{0} m"}, {Game::MapNames::RewardNoticeFormatKey, "next in {0}"}});
    }
};

TEST_F(MapTrackerTest, TheDistancesComeFromTheSaveAndTheTextsShowWholeUnits) {
    MakeMap();
    UseTexts();
    tracker->currentDistance = tracker->savedDistance = 30.f;
    tracker->noSavedProgress = false;
    auto entries = Game::SaveDataEntryList::New();
    entries->Add(sr::New<Game::SaveDataEntry>(sr::Str(Game::SaveKeys::MapSavedDistanceKey), sr::Str("12")));
    tracker->OnSaveDataLoaded(sr::New<Game::SaveDataSection>(entries));
    EXPECT_EQ(tracker->currentDistance, 0.f);
    EXPECT_EQ(tracker->savedDistance, 0.f);
    EXPECT_TRUE(tracker->noSavedProgress);

    for (const auto& [distance, text] : std::vector<std::pair<float, std::string>>{{12.9f, "12 m"}, {-0.5f, "0 m"}}) {
        tracker->currentDistance = distance;
        EXPECT_EQ(MapProgressTracker::DistanceText()->ToUtf8(), text);
    }

    // A reward 3.7 ahead reads 3; the next reward lies in (d, end].
    tracker->currentStage = Stage(1);
    sr::Ref<System::String> icon;
    EXPECT_EQ(tracker->NextRewardTextAt(icon, 60.f)->ToUtf8(), "");  // no track
    auto rewards = Game::MapRewardTrack::RewardList::New();
    for (const float at : {0.5f, 1.f}) {
        auto reward = sr::New<Game::MapReward>(at < 1.f ? Game::MapRewardKind::Figure : Game::MapRewardKind::Goal);
        reward->position = at;
        rewards->Add(reward);
    }
    Stage(1)->SetRewards(rewards);
    EXPECT_EQ(tracker->NextRewardTextAt(icon, 71.3f)->ToUtf8(), "next in 3");
    EXPECT_EQ(icon->ToUtf8(), Game::MapNames::FigureNoticeTag);
    EXPECT_EQ(tracker->NextRewardTextAt(icon, 100.f)->ToUtf8(), "next in 0");
    EXPECT_EQ(icon->Length(), 0);
    EXPECT_FLOAT_EQ(tracker->RewardSpanProgress(80.f), 0.2f);
    EXPECT_FLOAT_EQ(tracker->RewardSpanProgress(75.f), 0.f);  // the reward at d itself is not ahead
    EXPECT_TRUE(tracker->HasRewardAhead(99.f));
    EXPECT_FALSE(tracker->HasRewardAhead(100.f));
}

TEST_F(MapTrackerTest, ARunAddsItsDistanceAndATemporaryOverrideAppliesAtEveryRead) {
    MakeMap();
    Frame();
    Game::PlayerStats::SetStatFloat(Game::Stats::MapDistance, 10.f);
    Game::EventBus::Send<Game::Events::RunStarted>();
    Game::PlayerStats::SetStatFloat(Game::Stats::RunDistance, 32.f);
    Game::EventBus::Send<Game::Events::RunEnded>();
    EXPECT_FLOAT_EQ(Game::PlayerStats::GetStatFloat(Game::Stats::MapDistance), 42.f);
    EXPECT_FLOAT_EQ(Game::PlayerStats::GetStatFloat(Game::Stats::MapRunDistance), 32.f);
    tracker->overrideTarget = tracker->overrideIsTemporary = true;
    tracker->targetOverride = 5.f;
    for (int i = 0; i < 2; ++i) {
        tracker->ReadTarget();
        EXPECT_EQ(tracker->targetDistance, 5.f);
    }
    EXPECT_FLOAT_EQ(Game::PlayerStats::GetStatFloat(Game::Stats::MapDistance), 42.f);
    tracker->overrideIsTemporary = false;
    tracker->ReadTarget();
    EXPECT_FALSE(tracker->overrideTarget);
    EXPECT_FLOAT_EQ(Game::PlayerStats::GetStatFloat(Game::Stats::MapDistance), 5.f);
    // Both distances are saved as the current one.
    tracker->currentDistance = 7.5f;
    Game::EventBus::Send<Game::Events::SaveRequested>();
    EXPECT_EQ(tracker->savedDistance, 7.5f);
    EXPECT_TRUE(MethodsFoundByName(MapProgressTracker::StaticClass(),
                                   {BusHandler("SaveRequested"), BusHandler("StageChanged"), BusHandler("RunStarted"),
                                    BusHandler("RunEnded"), CoroutineByName("ShowProgress")}));
}

class MapSoundsTest : public MapStripTest {
protected:
    void SetUp() override {
        MapStripTest::SetUp();
        FakeAudio::Install();
    }
    sr::Ref<OrvanEngine::AudioSource> Source(const char* name) { return Add<OrvanEngine::AudioSource>(Make(name)); }
};

TEST_F(MapSoundsTest, WithoutEffectsNothingPlaysAndTheLoopFadesAtOneUnitASecond) {
    const auto audio = Add<Game::MapAudio>(Make("Audio"));
    audio->rewardSource = Source("Reward");
    audio->ambienceSources = sr::Array<Game::MapAudio::SourceRef>::New(9);
    for (int32_t i = 0; i < 9; ++i) (*audio->ambienceSources)[i] = Source("Ambience");
    Game::GameAudioManager::set_SfxEnabled(false);
    audio->SetAmbience(true);
    EXPECT_TRUE(audio->ambienceOn);
    audio->PlayReward();
    audio->AmbienceStep(1.f);
    EXPECT_FALSE(audio->rewardSource->get_isPlaying());
    EXPECT_EQ(audio->ambienceTimer, 0.f);

    // The loop from 0 to 0.6 in 0.6 s of real time.
    Game::GameAudioManager::set_SfxEnabled(true);
    Game::GameAudioManager::set_MusicEnabled(true);
    audio->loopSource = Source("Loop");
    Frame();  // started
    audio->loopMaxVolume = 0.6f;
    audio->loopVolume = 0.f;
    audio->fadeUp = true;
    audio->StartCoroutine(sr::Str(Game::MapNames::FadeLoopRoutine));  // its first 0.1 s at once
    Frames(4);
    EXPECT_TRUE(audio->fading);
    EXPECT_NEAR(audio->loopSource->get_volume(), 0.5f, 1e-5f);
    Frame();
    EXPECT_FALSE(audio->fading);
    EXPECT_FLOAT_EQ(audio->loopSource->get_volume(), 0.6f);
    EXPECT_TRUE(MethodsFoundByName(Game::MapAudio::StaticClass(),
                                   {CoroutineByName("FadeLoop"), CoroutineByName("DelayedLoopStart")}));
}

TEST_F(MapSoundsTest, AKindTwoStagePlaysTheSecondAmbienceOnly) {
    MakeMap();
    Frame();
    ASSERT_TRUE(OpenAt(60.f, 60.f));  // the marker in stage 1
    Stage(1)->path->kind = MapStageKind::Kind2;
    const auto audio = Add<Game::MapAudio>(Make("Audio"));
    audio->ambienceSources = sr::Array<Game::MapAudio::SourceRef>::New(9);
    for (int32_t i = 0; i < 9; ++i) (*audio->ambienceSources)[i] = Source("Ambience");
    Game::GameAudioManager::set_SfxEnabled(true);
    audio->ambienceOn = true;
    for (int i = 0; i < 60; ++i) audio->AmbienceStep(audio->ambienceInterval);
    for (int32_t i = 0; i < 5; ++i) EXPECT_FALSE((*audio->ambienceSources)[i]->get_isPlaying()) << i;
    int played = 0;
    for (int32_t i = 5; i < 9; ++i) played += (*audio->ambienceSources)[i]->get_isPlaying();
    EXPECT_GT(played, 0);
}

TEST_F(MapStripTest, TheStatisticsReadTheirPairsAndAnswerMinusOneBeforeLoading) {
    MakeMap();
    const auto stats = Add<Game::MapStats>(Make("Stats"));
    EXPECT_EQ(Game::MapStats::TotalCount(), -1);
    EXPECT_EQ(Game::MapStats::get_CounterA(), -1);
    EXPECT_EQ(Game::MapStats::CountForStage(), -1);
    auto entries = Game::SaveDataEntryList::New();
    entries->Add(sr::New<Game::SaveDataEntry>(sr::Str(Game::SaveKeys::MapStageCountsKey), sr::Str("|3,2||5,1||7||1,2,3|")));
    stats->OnSaveDataLoaded(sr::New<Game::SaveDataSection>(entries));
    ASSERT_EQ(stats->get_StageCounts().size(), 2u);
    EXPECT_EQ(stats->get_StageCounts()[0], std::make_pair(3, 2));
    stats->IncrementStage(5);
    stats->IncrementStage(9);
    EXPECT_EQ(stats->get_StageCounts()[1], std::make_pair(5, 2));
    EXPECT_EQ(stats->get_StageCounts()[2], std::make_pair(9, 1));
    EXPECT_EQ(Game::MapStats::TotalCount(), 5);
    stats->Save();
    EXPECT_EQ(Game::SaveData::FindEntry(Game::SaveData::Entries(), sr::Str(Game::SaveKeys::MapStageCountsKey))->value->ToUtf8(),
              "|3,2||5,2||9,1|");

    // The bus's events carry their item and stage: each reaches its counter.
    Frame();
    const int32_t granted = Game::MapStats::get_CounterA();
    Game::EventBus::Send<Game::Events::MapRewardGranted>(sr::Str("headstart"));
    EXPECT_EQ(Game::MapStats::get_CounterA(), granted + 1);
    EXPECT_EQ(Game::MapStats::get_CounterB(), 1);
    Game::EventBus::Send<Game::Events::StageChanged>(Stage(0));
    EXPECT_EQ(Game::MapStats::get_CounterB(), 0);
    EXPECT_TRUE(MethodsFoundByName(Game::MapStats::StaticClass(),
                                   {BusHandler("StageChanged"), BusHandler("MapRewardGranted"), BusHandler("MapShown")}));
}

TEST_F(MapStripTest, TheLeavesShiftAgainstTheCameraAndWrapFromTheBottomToTheTop) {
    const auto drift = Add<Game::DriftingDecorations>(Make("Drift"));
    drift->objects = Game::DriftingDecorations::ObjectList::New();
    drift->objects->Add(Make("Leaf"));
    drift->topMarker = Make("Top");
    drift->topMarker->get_transform()->set_position(Vector3(0, 100, 0));
    drift->bottomMarker = Make("Bottom");
    drift->spinSpeedMin = drift->spinSpeedMax = 0.f;
    Frame();
    const float x = (*drift->objects)[0]->get_transform()->get_position().x;
    drift->Shift(1300.f, 0.f);
    drift->Drift(0.f);
    EXPECT_NEAR((*drift->objects)[0]->get_transform()->get_position().x, x - 1.f, 1e-3f);
    (*drift->heights)[0] = 1.f;
    (*drift->fallSpeeds)[0] = 10.f;
    drift->Drift(0.5f);  // below the bottom: at the top at once
    EXPECT_FLOAT_EQ((*drift->heights)[0], 100.f);
}

}  // namespace
}  // namespace gametest::mapstrip
