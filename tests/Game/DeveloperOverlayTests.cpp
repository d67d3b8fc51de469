// The developer overlays: the frame-rate sample, the labels' texts, the
// motion tracer's steps, the text browser's rows numbered across tables, the
// track information without a generator and the toast's two seconds.
#include <gtest/gtest.h>

#include <string>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowState.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/StringTableAsset.h"
#include "Game/Daily/GameClock.h"
#include "Game/Daily/GameClockState.h"
#include "Game/Framework/Developer/DeveloperOverlays.h"
#include "Kits/Panelkit/UILabel.h"
#include "ScriptAPI/Transform.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/TrackTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {
namespace devoverlay {

using namespace Game;

class DeveloperOverlayTest
    : TestClassesOf<DebugClockPanel, FrameRateMeter, DeveloperLabels, BuildLabel, BuildTypeLabel, ArchitectureLabel,
                    MotionMarker, MotionTracer, LocalizationBrowser, TrackDebugInfo, MessageToast>,
      public GameFrameTest {
protected:
    static std::string Text(const sr::Ref<Panelkit::UILabel>& label) {
        return label->get_text() == nullptr ? "" : label->get_text()->ToUtf8();
    }
    sr::Ref<StringTableAsset> Table(const std::vector<std::pair<const char*, const char*>>& texts) {
        const auto asset = Add<StringTableAsset>(Make("Table"));
        asset->keys = sr::Array<sr::Ref<System::String>>::New(int32_t(texts.size()));
        asset->texts = sr::Array<sr::Ref<System::String>>::New(int32_t(texts.size()));
        for (size_t i = 0; i < texts.size(); ++i) {
            (*asset->keys)[int32_t(i)] = sr::Str(texts[i].first);
            (*asset->texts)[int32_t(i)] = sr::Str(texts[i].second);
        }
        asset->Build(false);
        return asset;
    }
};

// The offset moves only in a development build; the label shows it either way.
TEST_F(DeveloperOverlayTest, TheClockButtonsStepTheHourOffsetAndTheClockReadsItOnceReady) {
    const auto go = Make("Clock");
    const auto label = Add<Panelkit::UILabel>(go);
    const auto panel = Add<DebugClockPanel>(go);
    const bool moves = DebugClockOffset::get_IsAdjustable();
    GameClock::ResetToDeviceTime();
    GameClockState::set_IsReady(false);
    const System::DateTime before = GameClock::GetNow();
    panel->StepForwardHour();
    panel->StepForwardHour();
    panel->StepForwardDay();
    EXPECT_EQ(DebugClockOffset::get_Hours(), moves ? 26 : 0);
    EXPECT_EQ(Text(label), moves ? "26" : "0");
    EXPECT_EQ(GameClock::GetNow(), before) << "not before the clock's time is ready";
    GameClockState::set_IsReady(true);
    EXPECT_EQ(GameClock::GetNow(), before.AddHours(moves ? 26 : 0));
    panel->StepBackHour();
    EXPECT_EQ(Text(label), moves ? "25" : "0");
    DebugClockPanel::ResetHours();
    EXPECT_EQ(DebugClockOffset::get_Hours(), 0);
    EXPECT_EQ(Text(label), moves ? "25" : "0") << "the reset leaves the label";
}

TEST_F(DeveloperOverlayTest, TheMeterSamplesFramesOverItsIntervalOfRealTime) {
    const auto go = Make("Fps");
    const auto label = Add<Panelkit::UILabel>(go);
    const auto meter = Add<FrameRateMeter>(go);
    meter->Start();
    meter->label = label;
    meter->lastSampleTime = 10.f;
    for (int i = 1; i < 30; ++i) meter->Count(10.f + 0.017f * float(i));
    EXPECT_EQ(meter->framesPerSecond, 0.f) << "within the interval nothing is sampled";
    EXPECT_EQ(meter->framesInSample, 29);
    meter->Count(10.51f);
    EXPECT_EQ(Text(label), "FPS 58.8");
    EXPECT_EQ(meter->framesInSample, 0);
    EXPECT_FLOAT_EQ(meter->lastSampleTime, 10.51f);
}

TEST_F(DeveloperOverlayTest, TheLabelsShowTheirTexts) {
    struct Case {
        const char* graphics;
        std::string text;
    };
    const std::string bits = std::to_string(sizeof(void*) * 8);
    for (const Case& c : {Case{"OpenGL 3.3 core", "Architecture " + bits}, Case{"", "Architecture " + bits},
                          Case{"OpenGL ES 3.0", "Architecture " + bits + " ES3"},
                          Case{"OpenGL ES 2.0", "Architecture " + bits}})
        EXPECT_EQ(ArchitectureLabel::TextFor(sr::Str(c.graphics))->ToUtf8(), c.text) << c.graphics;
    EXPECT_EQ(ArchitectureLabel::TextFor(nullptr)->ToUtf8(), "Architecture " + bits);

    const auto build = Make("Build");
    const auto buildLabel = Add<Panelkit::UILabel>(build);
    Add<BuildLabel>(build);
    const auto kind = Make("BuildKind");
    const auto kindLabel = Add<Panelkit::UILabel>(kind);
    Add<BuildTypeLabel>(kind);
    Frames(2);
    EXPECT_EQ(Text(buildLabel), "Build development");
    EXPECT_EQ(Text(kindLabel), "Build type: Store Release");  // build kind 4's name in words
}

// The build constants: kind 4 and flag 1, the variant marker in the lower-
// cased name, the kind's tag in capitals.
TEST(BuildInfoTest, TheConstantsNameTheBuild) {
    EXPECT_EQ(BuildInfo::GetBuildKind(), BuildKind::StoreRelease);
    EXPECT_EQ(static_cast<int32_t>(BuildInfo::GetBuildKind()), 4);
    EXPECT_EQ(BuildInfo::GetBuildFlag(), 1);
    EXPECT_TRUE(BuildInfo::VariantNameContains(BuildVariant::LiteEdition));
    EXPECT_FALSE(BuildInfo::VariantNameContains(BuildVariant::Standard));
    EXPECT_EQ(BuildInfo::GetKindTag(BuildKind::StoreRelease)->ToUtf8(), "BUILD_STORERELEASE");
    EXPECT_EQ(BuildInfo::GetKindTag(BuildKind::Beta)->ToUtf8(), "BUILD_BETA");
}

TEST_F(DeveloperOverlayTest, TheTracerAddsItsMarkerFirstThenCountsOnlyStepsBeyondAHundredth) {
    const auto go = Make("Traced");
    const auto tracer = Add<MotionTracer>(go);
    tracer->Update();
    ASSERT_NE(tracer->marker, nullptr);
    EXPECT_EQ(go->GetComponent<MotionMarker>(), tracer->marker);
    tracer->Update();  // from the origin to the origin
    EXPECT_EQ(tracer->stepCount, 0);
    for (const float z : {1.f, 1.005f, 0.5f}) {
        go->get_transform()->set_position(OrvanEngine::Vector3(0, 0, z));
        tracer->Update();
    }
    EXPECT_EQ(tracer->stepCount, 2) << "forward, too small, backwards";
    EXPECT_FLOAT_EQ(tracer->currentPosition.z, 0.5f);
}

TEST_F(DeveloperOverlayTest, TheBrowserNumbersEveryTextAcrossTablesAndAddsNoRowWithoutAPrefab) {
    const auto strings = Add<LocalizedStringTable>(Make("Strings"));
    Frame();  // its start builds the (here empty) list of named tables
    strings->tables = LocalizedStringTable::TableList::New();
    strings->tables->Add(Table({{"A", "alpha"}, {"B", "beta"}}));
    strings->tables->Add(Table({}));
    strings->tables->Add(Table({{"C", "gamma"}}));
    Localization::set_StringTable(strings);

    const auto prefab = Make("RowPrefab");
    for (const char* name : {"Index", "Text"}) {
        const auto child = Make(name);
        child->get_transform()->SetParent(prefab->get_transform());
        Add<Panelkit::UILabel>(child);
    }
    prefab->SetActive(false);

    const auto list = Make("List");
    const auto browser = Add<LocalizationBrowser>(list);
    browser->rowPrefab = prefab;
    browser->BuildRows();
    const auto transform = list->get_transform();
    ASSERT_EQ(transform->get_childCount(), 3);
    const char* texts[] = {"alpha", "beta", "gamma"};
    for (int32_t n = 0; n < 3; ++n) {
        const auto row = transform->GetChild(n)->get_gameObject();
        EXPECT_EQ(row->get_name()->ToUtf8(), "Row000" + std::to_string(n));
        auto label = [&](const char* name) {
            return Text(row->get_transform()->Find(sr::Str(name))->GetComponent<Panelkit::UILabel>());
        };
        EXPECT_EQ(label("Index"), std::to_string(n));
        EXPECT_EQ(label("Text"), texts[n]);
    }

    const auto bare = Add<LocalizationBrowser>(Make("Bare"));
    bare->BuildRows();
    EXPECT_EQ(bare->get_transform()->get_childCount(), 0);

    // On its own: the rows come a frame after its start.
    const auto framed = Add<LocalizationBrowser>(Make("Framed"));
    framed->rowPrefab = prefab;
    Frames(3);
    EXPECT_EQ(framed->get_transform()->get_childCount(), 3);
}

TEST_F(DeveloperOverlayTest, TrackInformationWithoutAGeneratorHoldsMinusOneAndAStateChangeClearsItsLabel) {
    const auto go = Make("TrackInfo");
    const auto label = Add<Panelkit::UILabel>(go);
    label->set_text(sr::Str("old"));
    const auto info = Add<TrackDebugInfo>(go);
    Frame();
    info->RefreshGenerator();
    EXPECT_EQ(info->generatorValue, -1);
    EXPECT_EQ(info->title->ToUtf8(), TrackDebugInfo::TrackInfoTitle);
    EventBus::Send<Game::Events::GameFlowStateChanged>(GameFlowState::Playing);
    EXPECT_EQ(Text(label), "");
}

class TrackDebugPieceTest : TestClassesOf<TrackDebugInfo>, public TrackTest {};

TEST_F(TrackDebugPieceTest, ThePieceUnderTheHeroGivesItsNameAndItsObjectsLowerCasedWithoutTheCloneMark) {
    const auto object = PieceObject("Deck_A(Clone)");
    const auto piece = Add<TrackPiece>(object);
    const auto hero = Add<CharacterSplineTracker>(Make("Hero"));
    hero->tracker = sr::New<SplineTracker>(object->GetComponentInChildren<Spline>(), 0.f, 0.f);
    PlayerCharacter::set_SplineTracker(hero);
    const auto info = Add<TrackDebugInfo>(Make("TrackInfo"));

    info->RefreshPiece();
    EXPECT_EQ(info->title->ToUtf8(), "Deck_A(Clone)");
    EXPECT_EQ(info->detail->ToUtf8(), TrackDebugInfo::NoItemsText);

    piece->AttachedObjects = TrackPiece::TransformList::New();
    for (const char* name : {"Ring(Clone)", "SPRING"}) piece->AttachedObjects->Add(Make(name)->get_transform());
    info->RefreshPiece();
    EXPECT_EQ(info->detail->ToUtf8(), "ring|spring");
}

TEST_F(DeveloperOverlayTest, ASecondShowWithinTwoSecondsRestartsThePeriodAndTheEndShowsNothing) {
    const auto go = Make("MessageToast");
    const auto label = Add<Panelkit::UILabel>(go);
    const auto toast = Add<MessageToast>(go);
    toast->Awake();
    ASSERT_EQ(toast->label, label) << "the object of the toast's name exists";
    toast->Show(sr::Str("one"));
    for (int i = 0; i < 15; ++i) toast->Tick(0.1f);
    toast->Show(sr::Str("two"));
    for (int i = 0; i < 15; ++i) toast->Tick(0.1f);
    EXPECT_EQ(Text(label), "two") << "3 s after the first show, 1.5 s after the second";
    toast->Tick(0.6f);
    EXPECT_EQ(Text(label), "");
    EXPECT_FLOAT_EQ(toast->remaining, 2.f) << "the empty show restarts the period";
    toast->ShowSwitch(true);
    EXPECT_EQ(Text(label), MessageToast::ToastSwitchOnText);
    toast->ShowText3();
    EXPECT_EQ(Text(label), MessageToast::ToastText3);

    const auto orphan = Add<MessageToast>(Make("NoLabel"));
    orphan->Show(sr::Str("x"));
    EXPECT_EQ(orphan->remaining, 0.f) << "without its label the toast shows nothing";
}

}  // namespace devoverlay
}  // namespace
}  // namespace gametest
