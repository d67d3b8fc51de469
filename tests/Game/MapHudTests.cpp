// What moves over the map's picture: the reveal that carries the marker by
// the run's distance, the marker and its shadow, the figures standing on
// the paths, the flight on to the next stage, the row of a stage's rewards
// and the trail of dots. The map camera stands still (it is switched off
// once started), so that the HUD points of the paths stay where they are.
#include <string>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Audio/GameAudioManager.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Map/MapFlyIn.h"
#include "Game/Map/MapMarker.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapPathDots.h"
#include "Game/Map/MapRewardTrackView.h"
#include "Game/Map/MapRewardSlot.h"
#include "Game/Map/MapWalker.h"
#include "Game/Map/NotificationBanner.h"
#include "Game/Store/StoreHelper.h"
#include "Kits/Panelkit/Tweens/TweenScale.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/AudioTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/MapTestSupport.h"

namespace gametest::maphud {
namespace {

using Game::MapCamera;
using Game::MapMarker;
using Game::MapProgressTracker;
using Game::MapReward;
using Game::MapRewardKind;
using Game::MapRewardSlot;
using Game::MapStripManager;
using Game::MapWalker;
using Game::NotificationBanner;

class MapHudTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        FakeAudio::Install();
        MakeMap();
        tracker->startDelay = 0.f;
        const auto object = Make("MapCamera");
        object->get_transform()->set_position(Vector3(0.f, 150.f, -1000.f));
        strip->mapCamera = Add<OrvanEngine::Camera>(object);
        strip->mapCamera->set_orthographic(true);
        strip->mapCamera->set_orthographicSize(600.f);
        camera = Add<MapCamera>(object);
        strip->hudTopLeft = Point("TopLeft", Vector3(-1.f, 1.f, 0.f));
        strip->hudBottomRight = Point("BottomRight", Vector3(1.f, -1.f, 0.f));
        strip->displayObjectA = Add<Panelkit::UITexture>(Make("Display"));
        Frame();
        camera->set_enabled(false);
    }
    void TearDown() override {
        Game::CharacterSelection::currentCharacter = 0;
        MapTest::TearDown();
    }
    sr::Ref<OrvanEngine::Transform> Point(const char* name, const Vector3& at) {
        const auto transform = Make(name)->get_transform();
        transform->set_position(at);
        return transform;
    }
    // Opens the map with this target distance and the marker at current;
    // true once it is prepared.
    bool OpenAt(float target, float current) {
        Game::PlayerStats::SetStatFloat(Game::Stats::MapDistance, target);
        tracker->currentDistance = current;
        strip->Open();
        return FramesUntil([&] { return MapStripManager::IsReady(); }, 20);
    }
    // The stage's reward track, rewards of these kinds at these shares of
    // it, among the map's tracks (so that a stage placed again finds it).
    void GiveRewards(const sr::Ref<Game::MapStage>& stage, std::initializer_list<std::pair<MapRewardKind, float>> rewards) {
        auto list = Game::MapRewardTrack::RewardList::New();
        for (const auto& [kind, at] : rewards) {
            auto reward = sr::New<MapReward>(kind, kind == MapRewardKind::Item ? sr::Str("headstart") : nullptr);
            reward->position = at;
            list->Add(reward);
        }
        auto track = sr::New<Game::MapRewardTrack>(list);
        track->name = sr::Str(std::string(Game::MapNames::TrackNamePrefix) + std::to_string(stage->index));
        tracks->tracks->Add(track);
        stage->rewardTrack = track;
    }
    sr::Ref<MapMarker> MakeMarker() {
        const auto object = Make("Marker");
        Add<Panelkit::UITexture>(object);
        Add<Panelkit::TweenScale>(object)->set_enabled(false);
        object->get_transform()->set_localScale(Vector3(2.f, 3.f, 1.f));
        const auto marker = Add<MapMarker>(object);
        marker->shadow = Make("Shadow")->get_transform();
        return marker;
    }
    static float Distance(const Vector3& a, const Vector3& b) { return Vector3::Distance(a, b); }

    sr::Ref<MapCamera> camera;
};

// The reveal from the saved distance to the target: never quicker than two
// seconds of real time, it stops at a reward on the way, stands still while
// the map is busy, then saves the target and leaves the marker idle.
TEST_F(MapHudTest, TheRevealTakesTwoSecondsPausesAtRewardsAndWaitsWhileTheMapIsBusy) {
    GiveRewards(Stage(0), {{MapRewardKind::Figure, 0.1f}, {MapRewardKind::Goal, 1.f}});
    Game::PlayerStats::SetStatFloat(Game::Stats::MapDistance, 10.f);
    const auto marker = MakeMarker();
    MapProgressTracker::BeginProgressReveal();
    ASSERT_TRUE(FramesUntil([&] { return MapProgressTracker::get_IsAdvancing(); }, 20));
    int frames = 0, atReward = 0;
    for (; frames < 60 && MapProgressTracker::get_IsAdvancing(); ++frames) {
        if (frames == 15) {
            // Busy for half a second: the marker waits.
            const float held = tracker->currentDistance;
            MapCamera::SetTransition(true);
            Frames(5);
            EXPECT_EQ(tracker->currentDistance, held);
            MapCamera::SetTransition(false);
        }
        Frame();
        atReward += std::abs(tracker->currentDistance - 5.f) < 1e-4f;
    }
    EXPECT_GE(atReward, 2);  // a quarter second at the reward
    EXPECT_GE(frames, 20 + 2);
    EXPECT_LE(frames, 20 + 2 + 3);
    EXPECT_FLOAT_EQ(tracker->currentDistance, 10.f);
    EXPECT_FLOAT_EQ(tracker->savedDistance, 10.f);
    EXPECT_EQ(marker->mode, MapMarker::MarkerMode::Idle);
    EXPECT_TRUE(MethodsFoundByName(MapProgressTracker::StaticClass(), {CoroutineByName("AdvanceProgress")}));
}

// The marker shows the default portrait for the first character and keeps
// its picture for a character the store does not know; its shadow lies at
// its offset with the marker's own scale, and shrinks and moves off at the
// top of a hop; idle, it pulses only once the camera is exactly wide.
TEST_F(MapHudTest, TheMarkersPortraitShadowAndPulse) {
    ASSERT_TRUE(OpenAt(20.f, 20.f));
    const auto portrait = OrvanEngine::Texture2D::Create(2, 2);
    auto marker = MakeMarker();
    marker->defaultPortrait = portrait;
    Frame();
    EXPECT_EQ(marker->portrait->get_mainTexture().get(), portrait.get());
    const Vector3 at = marker->get_transform()->get_position();
    EXPECT_LT(Distance(at, Stage(0)->path->HudPointAt(0.4f)), 1e-4f);
    const auto shadow = marker->shadow->get_transform();
    EXPECT_LT(Distance(shadow->get_position(), at + Vector3(0.05f, -0.05f, 0.f)), 1e-4f);
    EXPECT_EQ(shadow->get_localScale(), Vector3(2.f, 3.f, 1.f));

    MapCamera::SetFlyInZoom(0.f, 0.5f);  // the top of the hop
    Frame();
    EXPECT_LT(Distance(shadow->get_position(), at + Vector3(0.65f, -0.65f, 0.f)), 1e-4f);
    EXPECT_EQ(shadow->get_localScale(), Vector3(0.5f, 0.75f, 1.f));
    MapCamera::SetFlyInZoom(0.f, 0.f);

    marker->mode = MapMarker::MarkerMode::Idle;
    camera->camera->set_orthographicSize(camera->wideSize - 0.5f);
    Frame();
    EXPECT_FALSE(marker->pulse->get_enabled());
    camera->camera->set_orthographicSize(camera->wideSize);
    Frame();
    EXPECT_TRUE(marker->pulse->get_enabled());

    Game::CharacterSelection::currentCharacter = 1;
    marker = MakeMarker();
    marker->defaultPortrait = portrait;
    Frame();
    EXPECT_EQ(marker->portrait->get_mainTexture(), nullptr);
}

class MapWalkerTest : public MapHudTest {
protected:
    // A figure with its walker, placed by stage 0 at that share of it.
    sr::Ref<MapWalker> MakeWalker(float at, bool placed = true, const Vector3& standing = Vector3(30.f, 140.f, 0.f)) {
        const auto figure = Make("Figure");
        figure->get_transform()->set_position(standing);
        const auto object = Make("Walker");
        object->get_transform()->set_parent(figure->get_transform());
        const auto walker = Add<MapWalker>(object);
        if (placed) {
            walker->stage = Stage(0);
            walker->placed = true;
            walker->pathPosition = at;
        }
        walker->landSound = Add<OrvanEngine::AudioSource>(Make("Land"));
        Game::EventBus::Send<Game::Events::MapShown>();
        return walker;
    }
    static float Z(const sr::Ref<MapWalker>& walker) { return walker->get_transform()->get_parent()->get_position().z; }
};

// A figure the player has passed goes at once; one placed ahead stands ten
// units past its reward; one the scene placed snaps to the path's nearest
// vertex (and waits: the marker is 100 away).
TEST_F(MapWalkerTest, AWalkerStandsOnThePathAndAPassedOneGoesAtStart) {
    ASSERT_TRUE(OpenAt(20.f, 20.f));
    const auto passed = MakeWalker(0.3f);
    const auto ahead = MakeWalker(0.8f);
    const auto loose = MakeWalker(0.f, false, Vector3(30.f, 250.f, 0.f));
    Frames(2);
    EXPECT_EQ(passed, nullptr);
    ASSERT_NE(ahead, nullptr);
    EXPECT_FLOAT_EQ(ahead->mapDistance, 40.f);
    EXPECT_LT(Distance(ahead->get_transform()->get_parent()->get_position(), Stage(0)->path->PositionAt(0.8f + 1.f / 30.f)),
              1e-3f);
    ASSERT_NE(loose, nullptr);
    const Vector3 snapped = loose->get_transform()->get_parent()->get_position();
    EXPECT_EQ(snapped.x, 0.f);
    bool onVertex = false;
    for (const Vector3& vertex : *Stage(0)->path->points) onVertex = onVertex || Distance(vertex, snapped) < 1e-3f;
    EXPECT_TRUE(onVertex) << snapped.y;
    EXPECT_EQ(loose->state, MapWalker::WalkerState::Waiting);
    EXPECT_TRUE(MethodsFoundByName(MapWalker::StaticClass(),
                                   {BusHandler("MapShown"), BusHandler("MapHidden"), CoroutineByName("DestroyLater")}));
}

// With the default values the leap turns round after about 0.55 s, is back
// at its depth after about 1.09 s and ends about 1.24 s after the trigger;
// the landing sound plays as it crosses the map's plane. While the camera
// glides to the next stage the walker stands still.
TEST_F(MapWalkerTest, TheLeapFollowsItsTimesAndFreezesWhileTheMapIsBusy) {
    Game::GameAudioManager::set_SfxEnabled(true);
    ASSERT_TRUE(OpenAt(10.f, 10.f));
    const auto walker = MakeWalker(0.5f);
    Frame();
    walker->Step(0.01f);
    EXPECT_EQ(walker->state, MapWalker::WalkerState::Waiting);
    tracker->currentDistance = 25.f;
    MapCamera::SetTransition(true);
    walker->Step(0.01f);
    EXPECT_EQ(walker->state, MapWalker::WalkerState::Waiting);
    MapCamera::SetTransition(false);
    walker->Step(0.01f);
    ASSERT_EQ(walker->state, MapWalker::WalkerState::Leaping);

    const float start = Z(walker);
    float turned = 0.f, back = 0.f, gone = 0.f, lowest = start;
    for (int i = 1; i <= 200 && gone == 0.f; ++i) {
        walker->Step(0.01f);
        const float t = 0.01f * float(i);
        if (Z(walker) < lowest) lowest = Z(walker);
        else if (turned == 0.f) turned = t;
        if (back == 0.f && Z(walker) >= start) {
            back = t;
            EXPECT_TRUE(walker->landSound->get_isPlaying());
        }
        if (walker->state == MapWalker::WalkerState::Gone) gone = t;
    }
    EXPECT_NEAR(turned, 0.55f, 0.02f);
    EXPECT_NEAR(back, 1.09f, 0.02f);
    EXPECT_NEAR(gone, 1.24f, 0.02f);
    EXPECT_NEAR(Z(walker), start + 200.f, 25.f);
}

class MapFlyInTest : public MapHudTest {};

// At a stage's goal the marker is carried to the start of the next path
// (recomputed as that path moves) over three seconds while the camera
// zooms out and back; half way the next stage becomes current, at the end
// the previous one goes and the flight hides itself.
TEST_F(MapFlyInTest, TheFlightEndsAtTheNextPathsStartAndHandsTheMarkerBack) {
    ASSERT_TRUE(OpenAt(60.f, 45.f));
    ASSERT_EQ(strip->get_NextStage().get(), Stage(1).get());
    camera->currentSize = 600.f;
    const auto marker = MakeMarker();
    const auto object = Make("FlyIn");
    const auto flyIn = Add<Game::MapFlyIn>(object);
    flyIn->marker = marker;
    Frame();
    EXPECT_FALSE(object->get_activeSelf());

    Game::EventBus::Send<Game::Events::MapGoalReached>();
    EXPECT_TRUE(object->get_activeSelf());
    EXPECT_TRUE(Stage(1)->path->get_gameObject()->get_activeSelf());
    EXPECT_EQ(marker->mode, MapMarker::MarkerMode::Held);
    EXPECT_TRUE(MapCamera::get_IsTransitioning());
    const Vector3 first = Stage(1)->path->HudPointAt(0.f);
    Stage(1)->path->get_transform()->set_position(Stage(1)->path->get_transform()->get_position() + Vector3(300.f, 0.f, 0.f));
    const Vector3 moved = Stage(1)->path->HudPointAt(0.f);
    ASSERT_GT(Distance(first, moved), 0.3f);

    Frames(14);
    EXPECT_EQ(strip->get_CurrentStage().get(), Stage(0).get());
    EXPECT_GT(strip->mapCamera->get_orthographicSize(), 600.f);
    Frame();  // 1.5 s
    EXPECT_EQ(strip->get_CurrentStage().get(), Stage(1).get());
    Frames(16);  // 3 s
    EXPECT_FALSE(object->get_activeSelf());
    EXPECT_EQ(marker->mode, MapMarker::MarkerMode::Advancing);
    EXPECT_FALSE(MapCamera::get_IsTransitioning());
    EXPECT_FLOAT_EQ(strip->mapCamera->get_orthographicSize(), 600.f);
    EXPECT_LT(Distance(marker->get_transform()->get_position(), Stage(1)->path->HudPointAt(0.f)), 1e-3f);
    Frame();
    EXPECT_FALSE(Stage(0)->get_HasPath());
    EXPECT_TRUE(MethodsFoundByName(Game::MapFlyIn::StaticClass(),
                                   {BusHandler("MapGoalReached"), MessageReceiver("ArriveAtNextStage"),
                                    MessageReceiver("FinishFlyIn")}));
}

class MapRewardViewTest : public MapHudTest {
protected:
    // The view of the current stage with five slots, each with an icon and
    // a frame.
    sr::Ref<Game::MapRewardTrackView> MakeView() {
        const auto object = Make("Rewards");
        object->SetActive(false);
        for (int i = 0; i < 5; ++i) {
            const auto slotObject = Make("Slot");
            slotObject->get_transform()->set_parent(object->get_transform());
            const auto slot = Add<MapRewardSlot>(slotObject);
            slot->icon = Add<Panelkit::UITexture>(Make("Icon"));
            slot->icon->get_transform()->set_parent(slotObject->get_transform());
            slot->frame = Add<Panelkit::UITexture>(Make("Frame"));
            slot->frame->get_transform()->set_parent(slotObject->get_transform());
        }
        const auto view = Add<Game::MapRewardTrackView>(object);
        view->mode = 0;
        view->defaultIcon = OrvanEngine::Texture2D::Create(2, 2);
        view->collectedIcon = OrvanEngine::Texture2D::Create(2, 2);
        view->goalIcon = OrvanEngine::Texture2D::Create(2, 2);
        object->SetActive(true);
        return view;
    }
    sr::Ref<NotificationBanner> MakeBanner() {
        const auto object = Make("Banner");
        object->SetActive(false);
        const auto banner = Add<NotificationBanner>(object);
        banner->textLabel = Add<Panelkit::UILabel>(Make("Text"));
        banner->iconTextLabel = Add<Panelkit::UILabel>(Make("IconText"));
        banner->iconTexture = Add<Panelkit::UITexture>(Make("Icon"));
        banner->iconSprite = Add<Panelkit::UISprite>(Make("Sprite"));
        object->SetActive(true);
        return banner;
    }
};

// Item, item, goal with the marker between the items: the first collected,
// the second (which has its own picture) highlighted, the goal with the
// goal's icon, each slot at its reward's HUD point and the slots past the
// rewards hidden.
TEST_F(MapRewardViewTest, PassedRewardsAreCollectedTheNextItemHighlightedAndTheRestHidden) {
    ASSERT_TRUE(OpenAt(20.f, 20.f));
    GiveRewards(Stage(0), {{MapRewardKind::Item, 0.2f}, {MapRewardKind::Item, 0.6f}, {MapRewardKind::Goal, 1.f}});
    const auto view = MakeView();
    Frame();
    const auto& slots = *view->slots;
    ASSERT_EQ(slots.Length(), 5);
    EXPECT_EQ(slots[1]->GetIcon().get(), view->defaultIcon.get());  // the store has no picture for it
    EXPECT_FALSE(slots[1]->highlighted);
    const auto own = OrvanEngine::Texture2D::Create(2, 2);
    slots[1]->SetIcon(own);
    Frame();
    EXPECT_EQ(slots[0]->state, MapRewardSlot::kCollected);
    EXPECT_EQ(slots[0]->GetIcon().get(), view->collectedIcon.get());
    EXPECT_EQ(slots[1]->state, MapRewardSlot::kOpen);
    EXPECT_TRUE(slots[1]->highlighted);
    EXPECT_EQ(slots[2]->state, MapRewardSlot::kGoal);
    EXPECT_EQ(slots[2]->GetIcon().get(), view->goalIcon.get());
    EXPECT_FALSE(slots[2]->frame->get_gameObject()->get_activeSelf());
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(slots[i]->get_gameObject()->get_activeSelf()) << i;
        EXPECT_EQ(slots[i]->icon->get_alpha(), 1.f) << i;
    }
    EXPECT_LT(Distance(slots[1]->get_transform()->get_position(), Stage(0)->path->HudPointAt(0.6f)), 1e-4f);
    for (int32_t i = 3; i < 5; ++i) EXPECT_FALSE(slots[i]->get_gameObject()->get_activeSelf()) << i;

    // Hidden with the map, shown again with it.
    Game::EventBus::Send<Game::Events::MapHidden>();
    EXPECT_EQ(slots[1]->icon->get_alpha(), 0.f);
    ASSERT_TRUE(OpenAt(20.f, 20.f));
    EXPECT_EQ(slots[1]->icon->get_alpha(), 1.f);

    // The stage's track grown by a reward (the next stage's, after a
    // flight): the slot hidden until then is shown opaque, not only active.
    GiveRewards(Stage(0), {{MapRewardKind::Item, 0.2f}, {MapRewardKind::Item, 0.6f}, {MapRewardKind::Item, 0.8f},
                           {MapRewardKind::Goal, 1.f}});
    ASSERT_TRUE(view->Populate());
    Frame();
    EXPECT_TRUE(slots[3]->get_gameObject()->get_activeSelf());
    EXPECT_EQ(slots[3]->icon->get_alpha(), 1.f);
    EXPECT_EQ(slots[3]->state, MapRewardSlot::kGoal);
    EXPECT_TRUE(MethodsFoundByName(Game::MapRewardTrackView::StaticClass(),
                                   {BusHandler("StageChanged"), BusHandler("MapGoalReached"), BusHandler("MapShown"),
                                    BusHandler("MapHidden")}));
}

// A one-time item the player owns already is shown (and given) as the
// fallback item.
TEST_F(MapRewardViewTest, AnOwnedOneTimeItemBecomesTheFallbackItem) {
    auto once = NewItem("golden_shoes", Game::StoreItemKind::Flag);
    once->Set(Game::StoreItemFlags::OwnedListed, true);
    MakeStore({once, NewItem("headstart", Game::StoreItemKind::Counted)});
    ASSERT_TRUE(OpenAt(20.f, 20.f));
    Game::StoreHelper::MarkOwned(once);
    GiveRewards(Stage(0), {{MapRewardKind::Item, 0.6f}, {MapRewardKind::Goal, 1.f}});
    (*Stage(0)->rewardTrack->rewards)[0]->itemId = sr::Str("golden_shoes");
    MakeView();
    Frame();
    EXPECT_EQ((*Stage(0)->rewardTrack->rewards)[0]->itemId->ToUtf8(), Game::MapRewardTracks::get_FallbackItemId()->ToUtf8());
}

// A tap asks for the reward's distance on the banner, at once (the message
// on screen cut short), not while the map moves, never for a reward behind
// the marker, and not again for three seconds.
TEST_F(MapRewardViewTest, ATapPostsTheDistanceLeftUnlessTheMapMovesOrTheRewardIsPassed) {
    UseTexts({{Game::MapNames::RewardDistanceNoticeKey, "{0} m to go"}});
    const auto banner = MakeBanner();
    ASSERT_TRUE(OpenAt(20.f, 20.f));
    GiveRewards(Stage(0), {{MapRewardKind::Item, 0.2f}, {MapRewardKind::Item, 0.6f}, {MapRewardKind::Goal, 1.f}});
    const auto view = MakeView();
    Frame();
    tracker->currentStage = Stage(0);
    // The reveal's closing message, on screen until something cuts it short.
    Game::NotificationBanner::Show(sr::Str("Next reward in 4 m"), nullptr, false, 0.f);
    Frame();
    ASSERT_TRUE(banner->showing);
    const auto& slots = *view->slots;
    // How many notices the tap posted.
    const auto tap = [&](int32_t i) {
        const int32_t before = banner->queue->get_Count();
        slots[i]->get_gameObject()->SendMessage(sr::Str("Trigger"), nullptr);
        view->UpdateSlots();
        return banner->queue->get_Count() - before;
    };
    tracker->isAdvancing = true;
    EXPECT_EQ(tap(1), 0);
    tracker->isAdvancing = false;
    EXPECT_EQ(tap(0), 0);  // 10 behind
    EXPECT_EQ(tap(1), 1);
    EXPECT_EQ(sr::ToUtf8((*banner->queue)[0]->text.get()), "10 m to go");
    EXPECT_FLOAT_EQ(banner->timeLeft, 0.f);  // it comes next, not after that message
    // Each notice blocks its slot's taps for three seconds, the first as
    // every later one; so does the reveal's start.
    for (int round = 0; round < 2; ++round) {
        Frames(28);
        EXPECT_EQ(tap(1), 0) << round;
        Frames(3);
        tracker->currentDistance += 1.f;  // a text the banner does not show yet
        EXPECT_EQ(tap(1), 1) << round;
    }
    Frames(31);
    Game::MapRewardTrackView::BlockNotices();
    EXPECT_EQ(tap(1), 0);
    EXPECT_TRUE(MethodsFoundByName(MapRewardSlot::StaticClass(), {MessageReceiver("Trigger")}));
}

class MapDotsTest : public MapHudTest {
protected:
    sr::Ref<Game::MapPathDots> MakeDots(int32_t spacing) {
        const auto object = Make("Dots");
        object->SetActive(false);
        const auto dots = Add<Game::MapPathDots>(object);
        dots->dotSpacing = spacing;
        dots->dotPrefab = Make("Dot");
        Add<Panelkit::UITexture>(dots->dotPrefab);
        dots->dotPrefab->SetActive(false);
        dots->dotParent = Make("Trail");
        object->SetActive(true);
        return dots;
    }
    static int Shown(const sr::Ref<Game::MapPathDots>& dots) {
        int shown = 0;
        for (const auto& dot : *dots->dots) shown += dot->dotTransform->get_gameObject()->get_activeSelf();
        return shown;
    }
};

// A path of 300 with a spacing of 110 gets two dots, at 0 and 1/2; none
// shows at the stage's start, the first once the marker is past it; a
// rebuild during the fade stops it and replaces the dots.
TEST_F(MapDotsTest, DotsLieEvenlyAlongThePathAndShowBehindTheMarker) {
    ASSERT_TRUE(OpenAt(0.f, 0.f));
    const auto dots = MakeDots(110);
    Frame();
    ASSERT_EQ(dots->dots->Count(), 2);
    EXPECT_EQ((*dots->dots)[0]->t, 0.f);
    EXPECT_EQ((*dots->dots)[1]->t, 0.5f);
    EXPECT_EQ((*dots->dots)[1]->widget->get_depth(), 1);
    EXPECT_EQ(Shown(dots), 0);
    tracker->currentDistance = 20.f;
    Frame();
    EXPECT_EQ(Shown(dots), 1);
    EXPECT_LT(Distance((*dots->dots)[0]->dotTransform->get_position(), Stage(0)->path->HudPointAt(0.f)), 1e-4f);
    // Placed in one reading of the camera and corners: each the point the
    // path gives on its own, to the bit.
    tracker->currentDistance = 1000.f;
    Frame();
    EXPECT_EQ(Shown(dots), 2);
    for (const auto& dot : *dots->dots) {
        const Vector3 alone = Stage(0)->path->HudPointAt(dot->t);
        EXPECT_EQ(dot->position.x, alone.x);
        EXPECT_EQ(dot->position.y, alone.y);
        EXPECT_EQ(dot->position.z, alone.z);
    }

    Game::EventBus::Send<Game::Events::MapGoalReached>();
    Frames(5);
    const auto faded = (*dots->dots)[0];
    EXPECT_LT(faded->widget->get_alpha(), 0.8f);
    Game::EventBus::Send<Game::Events::StageChanged>(Stage(0));
    Frames(3);
    EXPECT_EQ(faded->dotTransform, nullptr);  // destroyed
    ASSERT_EQ(dots->dots->Count(), 2);
    EXPECT_EQ((*dots->dots)[0]->widget->get_alpha(), 1.f);
    EXPECT_TRUE(MethodsFoundByName(Game::MapPathDots::StaticClass(),
                                   {BusHandler("MapGoalReached"), BusHandler("StageChanged"), BusHandler("MapShown")}));
}

}  // namespace
}  // namespace gametest::maphud
