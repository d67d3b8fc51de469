// The entry points for what is not a transform (colours, alphas, the
// screen fade, audio, values), the screen fade overlay, and placing on and
// drawing paths through a recording gizmo drawing.
#include <string>
#include <vector>

#include "Game/Tween/TweenEngine.h"
#include "Game/Tween/TweenGizmos.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/GUITexture.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Light.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/AudioTestSupport.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/TestClasses.h"
#include "tests/Game/TweenTestSupport.h"

namespace gametest {
namespace {

using Game::DictionaryWrapper;
using Game::TweenEngine;
using OrvanEngine::Color;
using OrvanEngine::Vector3;
namespace A = Game::TweenArg;
using Table = sr::Ref<DictionaryWrapper>;
using Shown = sr::Ref<OrvanEngine::GameObject>;  // a tweened object

// Counts the colour tweens' end callbacks.
class FadeListener : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FadeListener, OrvanEngine::ScriptBehaviour);

public:
    static inline int ended = 0;
    SR_METHOD(Faded);
    void Faded() { ++ended; }
};

// What the tweens drew, line by line.
class RecordingGizmos : public Game::TweenGizmos {
    SR_CLASS(RecordingGizmos, Game::TweenGizmos);

public:
    std::vector<Color> colors;
    std::vector<std::pair<Vector3, Vector3>> lines;
    std::vector<std::string> icons;
    void SetColor(Color color) override { colors.push_back(color); }
    void DrawLine(Vector3 from, Vector3 to) override { lines.emplace_back(from, to); }
    void DrawIcon(Vector3, const sr::Ref<System::String>& file) override { icons.push_back(file->ToUtf8()); }
};

class TweenPresentation : TestClassesOf<FadeListener, RecordingGizmos>, public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        FadeListener::ended = 0;
    }
    Shown Gui(const char* name, Color color, const Shown& parent = nullptr) {
        Shown object = Make(name);
        object->AddComponent<OrvanEngine::GUITexture>()->set_color(color);
        if (parent.get()) object->get_transform()->set_parent(parent->get_transform());
        return object;
    }
    static Color ColorOf(const Shown& object) { return object->get_guiTexture()->get_color(); }
    static Table TableOf(std::initializer_list<std::pair<std::string_view, sr::Ref<System::Object>>> entries) {
        Table table = DictionaryWrapper::New();
        for (const auto& [key, value] : entries) table->Set(key, value);
        return table;
    }
    static int Tweens() { return TweenEngine::Tweens()->get_Count(); }
    static Table Launched(int at) { return (*TweenEngine::Tweens())[at]; }

    // GUI elements ask for the built-in GUI shaders, which the test's
    // engine does not carry: kept off the console.
    scriptingtest::LogRecorder quiet;
};

TEST_F(TweenPresentation, AColourFromTweensTheObjectAndItsChildrenWhoseCopiesStayQuiet) {
    const Color before(0.2f, 0.4f, 0.6f, 1.0f), start(1.0f, 0.0f, 0.0f, 1.0f);
    Shown parent = Gui("parent", before);
    Shown first = Gui("first", before, parent), second = Gui("second", before, parent);
    Add<FadeListener>(parent);
    TweenEngine::TweenColorFrom(parent, TableOf({{A::Color, sr::Box(start)},
                                                 {A::Time, sr::Box(0.3f)},
                                                 {A::CompleteCallback, sr::Str("Faded")}}));
    // The children launch first, so the parent's table is the newest.
    ASSERT_EQ(Tweens(), 3);
    EXPECT_EQ(Launched(0)->TryGet(A::Target), parent);
    EXPECT_FALSE(Launched(0)->ContainsKey(A::FromParent));
    for (int i : {1, 2}) EXPECT_TRUE(Launched(i)->ContainsKey(A::FromParent)) << i;
    for (const Shown& object : {parent, first, second}) EXPECT_EQ(ColorOf(object), start);
    EXPECT_EQ(sr::Unbox<Color>(Launched(0)->TryGet(A::Color)), before);
    EXPECT_EQ(sr::Unbox<Game::EasingKind>(Launched(0)->TryGet(A::Ease)), Game::EasingKind::Linear);
    Frames(8);
    for (const Shown& object : {parent, first, second}) EXPECT_EQ(ColorOf(object), before);
    EXPECT_EQ(FadeListener::ended, 1);
}

TEST_F(TweenPresentation, WithoutChildrenOnlyTheObjectIsTweened) {
    Shown parent = Gui("parent", Color(1, 1, 1, 1));
    Shown child = Gui("child", Color(1, 1, 1, 1), parent);
    TweenEngine::TweenColorTo(parent, TableOf({{A::Color, sr::Box(Color(0, 0, 0, 1))},
                                               {A::AffectChildren, sr::Box(false)}}));
    ASSERT_EQ(Tweens(), 1);
    EXPECT_EQ(Launched(0)->TryGet(A::Target), parent);
    EXPECT_TRUE(gametest::TweensOn(child).empty());
}

TEST_F(TweenPresentation, TheStartAlphaComesFromAmountBeforeAlphaAndOnlyTheOneUsedLeavesTheTable) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string_view, float>> alphas;
        float startAlpha;
        bool amountLeft, alphaLeft;
    } cases[] = {
        {"amount", {{A::Amount, 0.5f}}, 0.5f, false, false},
        {"alpha", {{A::FadeAlpha, 0.25f}}, 0.25f, false, false},
        {"both", {{A::FadeAlpha, 0.25f}, {A::Amount, 0.5f}}, 0.5f, false, true},
    };
    for (const Case& c : cases) {
        Shown object = Gui(c.name, Color(0, 1, 0, 1));
        Table table = TableOf({{A::Color, sr::Box(Color(1, 0, 0, 1))}});
        for (const auto& [key, value] : c.alphas) table->Set(key, sr::Box(value));
        TweenEngine::TweenColorFrom(object, table);
        EXPECT_EQ(ColorOf(object), Color(1, 0, 0, c.startAlpha)) << c.name;
        EXPECT_EQ(Launched(0)->ContainsKey(A::Amount), c.amountLeft) << c.name;
        EXPECT_EQ(Launched(0)->ContainsKey(A::FadeAlpha), c.alphaLeft) << c.name;
    }
}

TEST_F(TweenPresentation, AnAlphaFromOnALightSetsItsAlphaAtOnceAndAnObjectWithoutElementStoresZeros) {
    Shown lamp = Make("lamp");
    sr::Ref<OrvanEngine::Light> light = lamp->AddComponent<OrvanEngine::Light>();
    light->set_color(Color(1, 1, 1, 1));
    TweenEngine::TweenAlphaFrom(lamp, 0.0f, 1.0f);
    EXPECT_EQ(light->get_color(), Color(1, 1, 1, 0));
    EXPECT_EQ(sr::Unbox<Color>(Launched(0)->TryGet(A::Color)), Color(1, 1, 1, 1));

    TweenEngine::TweenColorFrom(Make("bare"), Color(1, 0, 0, 1), 1.0f);
    EXPECT_EQ(sr::Unbox<Color>(Launched(0)->TryGet(A::Color)), Color(0, 0, 0, 0));
}

TEST_F(TweenPresentation, AMistypedColourKeyFailsAfterTheChildrenLaunchedAndTheirTweensStay) {
    Shown parent = Gui("parent", Color(1, 1, 1, 1));
    Gui("child", Color(1, 1, 1, 1), parent);
    EXPECT_THROW(TweenEngine::TweenColorFrom(parent, TableOf({{A::Color, sr::Str("red")}})), sr::ScriptError);
    EXPECT_EQ(Tweens(), 0);  // the child's copy failed too, before it launched
    EXPECT_THROW(TweenEngine::TweenColorFrom(parent, TableOf({{A::AffectChildren, sr::Str("yes")}})),
                 sr::ScriptError);
    EXPECT_EQ(ColorOf(parent), Color(1, 1, 1, 1));
}

TEST_F(TweenPresentation, AudioValueAndScreenFadeCallsWithNothingToDriveLaunchNothing) {
    Shown object = Make("silent");
    TweenEngine::TweenAudioFrom(object, 0.0f, 1.0f, 1.0f);
    TweenEngine::TweenScreenFadeTo(1.0f, 1.0f);
    TweenEngine::TweenScreenFadeFrom(TableOf({{A::Amount, sr::Box(1.0f)}}));
    const Table noStep = TableOf({{A::From, sr::Box(0.0f)}, {A::To, sr::Box(1.0f)}});
    TweenEngine::TweenValue(object, noStep);
    TweenEngine::TweenValue(object, TableOf({{A::UpdateCallback, sr::Str("Stepped")},
                                             {A::From, sr::Str("zero")},
                                             {A::To, sr::Box(1.0f)}}));
    EXPECT_EQ(Tweens(), 0);
    EXPECT_TRUE(gametest::TweensOn(object).empty());
}

TEST_F(TweenPresentation, TheValueMethodFollowsTheTypeOfFromAndAWholeNumberCountsAsFloat) {
    const std::pair<sr::Ref<System::Object>, const char*> cases[] = {
        {sr::Box(int32_t{3}), "float"},
        {sr::Box(OrvanEngine::Vector2(0, 0)), "vector2"},
        {sr::Box(Vector3(0, 0, 0)), "vector3"},
        {sr::Box(OrvanEngine::Rect(0, 0, 1, 1)), "rect"},
        {sr::Box(Color(0, 0, 0, 0)), "color"},
    };
    Shown object = Make("valued");
    for (const auto& [from, method] : cases) {
        TweenEngine::TweenValue(object, TableOf({{A::UpdateCallback, sr::Str("Stepped")},
                                                 {A::From, from},
                                                 {A::To, sr::Box(1.0f)}}));
        EXPECT_EQ(Launched(0)->TryGet(A::Method)->ToString()->ToUtf8(), method);
        EXPECT_EQ(Launched(0)->TryGet(A::Kind)->ToString()->ToUtf8(), "value");
    }
}

TEST_F(TweenPresentation, AnAudioFromWithOnlyAVolumeJumpsTheVolumeAndKeepsThePitch) {
    FakeAudio::Install();
    Shown object = Make("music");
    sr::Ref<OrvanEngine::AudioSource> source = Add<OrvanEngine::AudioSource>(object);
    source->set_volume(0.8f);
    source->set_pitch(1.5f);
    TweenEngine::TweenAudioFrom(object, TableOf({{A::Volume, sr::Box(0.0f)}}));
    EXPECT_FLOAT_EQ(source->get_volume(), 0.0f);
    EXPECT_FLOAT_EQ(source->get_pitch(), 1.5f);
    EXPECT_FLOAT_EQ(sr::Unbox<float>(Launched(0)->TryGet(A::Volume)), 0.8f);
    EXPECT_FLOAT_EQ(sr::Unbox<float>(Launched(0)->TryGet(A::Pitch)), 1.5f);
}

TEST_F(TweenPresentation, TheFadeOverlayIsMadeOnceInvisibleAndScreenFadesActOnItUntilItIsDestroyed) {
    Shown overlay = TweenEngine::CreateFadeOverlay();
    ASSERT_TRUE(overlay != nullptr);
    EXPECT_EQ(overlay->get_name()->ToUtf8(), "TweenFadeOverlay");
    EXPECT_EQ(overlay->get_transform()->get_position(), Vector3(0.5f, 0.5f, 999999.0f));
    sr::Ref<OrvanEngine::GUITexture> element = overlay->get_guiTexture();
    EXPECT_EQ(element->get_color(), Color(0.5f, 0.5f, 0.5f, 0.0f));
    sr::Ref<OrvanEngine::Texture> texture = element->get_texture();
    ASSERT_TRUE(texture != nullptr);
    EXPECT_EQ(texture->get_width(), OrvanEngine::Screen::get_width());

    overlay->get_transform()->set_position(Vector3(0.25f, 0.75f, 5.0f));
    EXPECT_TRUE(TweenEngine::CreateFadeOverlay() == nullptr);
    EXPECT_EQ(TweenEngine::fadeOverlay, overlay);
    TweenEngine::SetFadeOverlayDepth(7);
    EXPECT_EQ(overlay->get_transform()->get_position(), Vector3(0.25f, 0.75f, 7.0f));

    TweenEngine::TweenScreenFadeTo(1.0f, 0.5f);
    ASSERT_EQ(Tweens(), 1);
    EXPECT_EQ(Launched(0)->TryGet(A::Target), overlay);

    TweenEngine::Stop();
    TweenEngine::DestroyFadeOverlay();
    Frame();
    TweenEngine::TweenScreenFadeTo(1.0f, 0.5f);
    EXPECT_EQ(Tweens(), 0);
    EXPECT_TRUE(TweenEngine::fadeOverlay.get() != nullptr);  // kept, reported absent
    EXPECT_TRUE(TweenEngine::CreateFadeOverlay() != nullptr);
}

sr::Ref<TweenEngine::Vector3Array> Points(std::initializer_list<Vector3> points) {
    auto array = TweenEngine::Vector3Array::New(static_cast<int32_t>(points.size()));
    int32_t i = 0;
    for (Vector3 p : points) (*array)[i++] = p;
    return array;
}

TEST_F(TweenPresentation, ACurveOfThreePointsIsDrawnInSixtyJoinedLinesFromItsStartToItsEnd) {
    auto gizmos = sr::New<RecordingGizmos>();
    Game::TweenGizmos::Install(gizmos);
    const auto path = Points({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}});
    const Color cyan(0, 1, 1, 1);
    TweenEngine::DrawPathCurve(path, cyan);
    ASSERT_EQ(gizmos->lines.size(), 60u);
    EXPECT_EQ(gizmos->colors, std::vector<Color>{cyan});
    EXPECT_EQ(gizmos->lines.front().first, TweenEngine::PathPointAt(path, 0.0f));
    EXPECT_EQ(gizmos->lines.back().second, TweenEngine::PathPointAt(path, 1.0f));
    for (size_t i = 1; i < gizmos->lines.size(); ++i) EXPECT_EQ(gizmos->lines[i].first, gizmos->lines[i - 1].second);
}

TEST_F(TweenPresentation, ALineOfOnePointOnlySetsTheColourAndTheHandleFormsAndEmptyPathsDrawNothing) {
    auto gizmos = sr::New<RecordingGizmos>();
    Game::TweenGizmos::Install(gizmos);
    TweenEngine::DrawPolyline(Points({{1, 2, 3}}));
    EXPECT_EQ(gizmos->colors, std::vector<Color>{Color(1, 1, 1, 1)});
    EXPECT_TRUE(gizmos->lines.empty());

    gizmos->colors.clear();
    TweenEngine::DrawPolyline(Points({}));
    EXPECT_TRUE(gizmos->colors.empty());
    const auto path = Points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    TweenEngine::DrawPolylineHandles(path);
    TweenEngine::DrawPathCurveHandles(path);
    EXPECT_TRUE(gizmos->lines.empty());
    TweenEngine::DrawPolylineGizmos(path);
    EXPECT_EQ(gizmos->lines.size(), 2u);
}

TEST_F(TweenPresentation, PlacingPutsTheObjectOnTheEndsAndReadsATransformPathOnceAtTheCall) {
    Shown runner = Make("runner");
    Shown a = Make("a"), b = Make("b"), c = Make("c");
    a->get_transform()->set_position({0, 0, 0});
    b->get_transform()->set_position({2, 0, 0});
    c->get_transform()->set_position({2, 0, 2});
    auto path = TweenEngine::TransformArray::New(3);
    (*path)[0] = a->get_transform();
    (*path)[1] = b->get_transform();
    (*path)[2] = c->get_transform();
    TweenEngine::PlaceOnPath(runner, path, 0.0f);
    EXPECT_EQ(runner->get_transform()->get_position(), Vector3(0, 0, 0));
    TweenEngine::PlaceOnPath(runner->get_transform(), path, 1.0f);
    const Vector3 end = runner->get_transform()->get_position();
    EXPECT_NEAR((end - Vector3(2, 0, 2)).get_magnitude(), 0.0f, 1e-4f);
    c->get_transform()->set_position({9, 9, 9});
    EXPECT_EQ(runner->get_transform()->get_position(), end);
}

}  // namespace
}  // namespace gametest
