// The kit's tweens on live objects over frames of real time: the values
// the game's screens play, the three styles, a stopped time scale,
// restarts and the end callbacks.
#include <gtest/gtest.h>

#include <functional>

#include "Kits/Panelkit/Tweens/TweenAlpha.h"
#include "Kits/Panelkit/Tweens/TweenPosition.h"
#include "Kits/Panelkit/Tweens/TweenRotation.h"
#include "Kits/Panelkit/Tweens/TweenScale.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Kits/Panelkit/UISprite.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Kits/Panelkit/TweensAndToolsTestSupport.h"

namespace panelkittest {
namespace {

using OrvanEngine::GameObject;
using OrvanEngine::Vector3;
using Panelkit::TweenPosition;
using Panelkit::TweenRotation;
using Panelkit::TweenScale;
using Panelkit::TweenStyle;
using Panelkit::UICallback;
using Panelkit::UITween;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class Tweens : public KitTest {
public:
    template <class T>
    sr::Ref<T> Tween(const char* name, Vector3 from, Vector3 to, float duration, TweenStyle style = TweenStyle::Once) {
        sr::Ref<GameObject> go = Make(name);
        sr::Ref<T> tween = go->AddComponent<T>();
        tween->from = from;
        tween->to = to;
        tween->duration = duration;
        tween->style = style;
        tween->set_enabled(false);
        return tween;
    }

protected:
    // The probe's "Finished" as the tween's one end callback.
    sr::Ref<Probe> WatchEnd(const sr::Ref<UITween>& tween) {
        sr::Ref<Probe> probe = tween->get_gameObject()->AddComponent<Probe>();
        tween->onFinished = UICallback::List::New();
        tween->onFinished->Add(UICallback::Make(probe, sr::Str("Finished")));
        return probe;
    }
    static Vector3 Position(const sr::Ref<UITween>& t) { return t->get_transform()->get_localPosition(); }
    static Vector3 Scale(const sr::Ref<UITween>& t) { return t->get_transform()->get_localScale(); }
    static Vector3 Euler(const sr::Ref<UITween>& t) {
        Vector3 e = t->get_transform()->get_localEulerAngles();
        if (e.z > 180) e.z -= 360;
        return e;
    }
};

// The screens' own tweens, each restarted from its beginning and played
// forwards: the value at once, halfway, and at the end, where it stops.
TEST_F(Tweens, TheScreensTweensRunFromTheirStartToTheirEndAndStop) {
    struct Case {
        const char* name;
        std::function<sr::Ref<UITween>(Tweens&)> make;
        Vector3 (*read)(const sr::Ref<UITween>&);
        Vector3 from, to;
    };
    const Case cases[] = {
        {"carousel side grows back from 1.2",
         [](Tweens& t) { return t.Tween<TweenScale>("Side", {1.2f, 1.2f, 1}, {1, 1, 1}, 0.4f); }, &Scale,
         {1.2f, 1.2f, 1}, {1, 1, 1}},
        {"carousel preview to (s, s, 1)",
         [](Tweens& t) { return t.Tween<TweenScale>("Preview", {1, 1, 1}, {0.8f, 0.8f, 1}, 0.4f); }, &Scale,
         {1, 1, 1}, {0.8f, 0.8f, 1}},
        {"panel slides in from the left",
         [](Tweens& t) { return t.Tween<TweenPosition>("Slide", {-500, -430, 0}, {0, -430, 0}, 0.4f); }, &Position,
         {-500, -430, 0}, {0, -430, 0}},
        {"slot turns",
         [](Tweens& t) { return t.Tween<TweenRotation>("Wobble", {0, 0, -2}, {0, 0, 2}, 0.4f); }, &Euler,
         {0, 0, -2}, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sr::Ref<UITween> tween = c.make(*this);
        tween->ResetToBeginning();
        tween->PlayForward();
        EXPECT_TRUE(Near(c.read(tween), c.from));
        Frames(2);
        EXPECT_TRUE(Near(c.read(tween), (c.from + c.to) * 0.5f));
        EXPECT_TRUE(tween->get_enabled());
        Frames(2);
        EXPECT_TRUE(Near(c.read(tween), c.to, 1e-4f));
        Frames(1);
        EXPECT_FALSE(tween->get_enabled());
        EXPECT_EQ(c.read(tween), c.to);  // exactly the end value
        EXPECT_FLOAT_EQ(tween->get_tweenFactor(), 1.0f);
    }
}

TEST_F(Tweens, TheyRunInRealTimeWhileTheTimeScaleIsZero) {
    sr::Ref<TweenPosition> tween = Tween<TweenPosition>("Paused", {0, 0, 0}, {10, 0, 0}, 1.0f);
    OrvanEngine::Time::set_timeScale(0.0f);
    tween->PlayForward();
    Frames(5);
    EXPECT_EQ(OrvanEngine::Time::get_deltaTime(), 0.0f);
    EXPECT_TRUE(Near(Position(tween), {5, 0, 0}));
    Frames(6);
    EXPECT_FALSE(tween->get_enabled());
    EXPECT_EQ(Position(tween), Vector3(10, 0, 0));
}

// The frame a tween starts in has gone by (a long loading frame, say): its
// time is not played; the next frame's is.
TEST_F(Tweens, TheFrameATweenStartsInIsNotPlayed) {
    sr::Ref<TweenPosition> tween = Tween<TweenPosition>("Late", {0, 0, 0}, {4, 0, 0}, 0.4f);
    clock.RunFrame(5.0);
    tween->PlayForward();
    UpdatePass();
    EXPECT_EQ(Position(tween), Vector3(0, 0, 0));
    Frame();
    EXPECT_TRUE(Near(Position(tween), {1, 0, 0}));
}

// A tween that an end callback plays during a frame's update first moves in
// the next frame, as a behaviour enabled during the update pass would; the
// frame's own time is not played.
TEST_F(Tweens, ATweenPlayedByAnotherOnesEndStartsInTheNextFrame) {
    sr::Ref<TweenPosition> first = Tween<TweenPosition>("First", {0, 0, 0}, {1, 0, 0}, 0.1f);
    sr::Ref<TweenPosition> next = Tween<TweenPosition>("Next", {2, 0, 0}, {6, 0, 0}, 0.4f);
    first->onFinished = UICallback::List::New();
    first->onFinished->Add(UICallback::Make(next, sr::Str("PlayForward")));
    first->PlayForward();
    Frame();
    EXPECT_FALSE(first->get_enabled());
    ASSERT_TRUE(next->get_enabled());
    EXPECT_EQ(Position(next), Vector3(0, 0, 0));  // untouched so far
    Frame();
    EXPECT_TRUE(Near(Position(next), {3, 0, 0}));
    // Off and on again between frames, it moves once a frame, not twice.
    next->set_enabled(false);
    next->set_enabled(true);
    next->set_enabled(true);
    Frame();
    EXPECT_TRUE(Near(Position(next), {4, 0, 0}));
    Frames(2);
    EXPECT_EQ(Position(next), Vector3(6, 0, 0));
    EXPECT_FALSE(next->get_enabled());
}

TEST_F(Tweens, PingPongTurnsAtEachEndAndNeverFinishes) {
    sr::Ref<TweenRotation> tween = Tween<TweenRotation>("Wobble", {0, 0, -2}, {0, 0, 2}, 1.0f, TweenStyle::PingPong);
    sr::Ref<Probe> probe = WatchEnd(tween);
    tween->PlayForward();
    Frames(5);
    EXPECT_NEAR(Euler(tween).z, 0.0f, 1e-3f);
    Frames(8);  // 1.3 s: 0.3 s back from the far end
    EXPECT_NEAR(Euler(tween).z, 2.0f - 4 * 0.3f, 1e-3f);
    EXPECT_EQ(tween->get_direction(), -1);
    Frames(10);  // 2.3 s: 0.3 s out again
    EXPECT_NEAR(Euler(tween).z, -2.0f + 4 * 0.3f, 1e-3f);
    EXPECT_EQ(tween->get_direction(), 1);
    Frame(4.05);  // a long frame folds over whole round trips
    EXPECT_NEAR(tween->get_tweenFactor(), 0.35f, 1e-3f);
    EXPECT_TRUE(tween->get_enabled());
    EXPECT_EQ(probe->finished, 0);
}

TEST_F(Tweens, LoopStartsOverFromTheBeginningAndNeverFinishes) {
    sr::Ref<TweenPosition> tween = Tween<TweenPosition>("Loop", {0, 0, 0}, {4, 0, 0}, 0.4f, TweenStyle::Loop);
    sr::Ref<Probe> probe = WatchEnd(tween);
    tween->PlayForward();
    Frames(5);  // 0.5 s: a quarter into the second round
    EXPECT_TRUE(Near(Position(tween), {1, 0, 0}));
    tween->PlayReverse();
    Frames(2);  // back past the beginning to three quarters
    EXPECT_TRUE(Near(Position(tween), {3, 0, 0}));
    EXPECT_TRUE(tween->get_enabled());
    EXPECT_EQ(probe->finished, 0);
}

TEST_F(Tweens, AOnceTweenCallsItsEndCallbacksOnceAndACallbackMayPlayItAgain) {
    sr::Ref<TweenScale> tween = Tween<TweenScale>("Pop", {0, 0, 0}, {1, 1, 1}, 0.2f);
    sr::Ref<Probe> probe = WatchEnd(tween);
    tween->PlayForward();
    Frames(6);
    EXPECT_EQ(probe->finished, 1);
    EXPECT_FALSE(tween->get_enabled());

    // The end callback plays it back: it is not disabled afterwards.
    tween->onFinished->Add(UICallback::Make(tween, sr::Str("PlayReverse")));
    tween->ResetToBeginning();
    tween->PlayForward();
    Frames(2);
    EXPECT_EQ(probe->finished, 2);
    EXPECT_TRUE(tween->get_enabled());
    EXPECT_EQ(tween->get_direction(), -1);
    Frame();
    EXPECT_TRUE(Near(Scale(tween), {0.5f, 0.5f, 0.5f}));
    tween->onFinished->RemoveAt(1);
    Frames(2);
    EXPECT_EQ(Scale(tween), Vector3(0, 0, 0));
    EXPECT_EQ(probe->finished, 3);
    EXPECT_FALSE(tween->get_enabled());
}

// Restarted halfway (the carousel stepping twice quickly), a tween is back
// at its start at once and takes its whole duration again; in reverse its
// beginning is its end value.
TEST_F(Tweens, ResetToBeginningRestartsFromTheStartOfItsDirection) {
    sr::Ref<TweenScale> tween = Tween<TweenScale>("Preview", {1, 1, 1}, {0.6f, 0.6f, 1}, 0.4f);
    tween->ResetToBeginning();
    tween->PlayForward();
    Frames(2);
    EXPECT_TRUE(Near(Scale(tween), {0.8f, 0.8f, 1}));
    tween->to = Vector3(0.2f, 0.2f, 1);
    tween->ResetToBeginning();
    tween->PlayForward();
    EXPECT_EQ(Scale(tween), Vector3(1, 1, 1));
    Frames(3);
    EXPECT_TRUE(Near(Scale(tween), {0.4f, 0.4f, 1}));
    EXPECT_TRUE(tween->get_enabled());

    tween->PlayReverse();
    tween->ResetToBeginning();
    EXPECT_EQ(Scale(tween), Vector3(0.2f, 0.2f, 1));
    Frames(2);
    EXPECT_TRUE(Near(Scale(tween), {0.6f, 0.6f, 1}));
}

TEST_F(Tweens, ADisabledTweenStandsStill) {
    sr::Ref<TweenPosition> tween = Tween<TweenPosition>("Held", {0, 0, 0}, {4, 0, 0}, 0.4f, TweenStyle::PingPong);
    tween->PlayForward();
    Frame();
    tween->set_enabled(false);
    Frames(3);
    EXPECT_TRUE(Near(Position(tween), {1, 0, 0}));
    tween->set_enabled(true);
    Frame();
    EXPECT_TRUE(Near(Position(tween), {2, 0, 0}));
}

TEST_F(Tweens, WithoutADurationAOnceTweenEndsInItsFirstFrame) {
    sr::Ref<TweenPosition> tween = Tween<TweenPosition>("Snap", {0, 0, 0}, {4, 0, 0}, 0.0f);
    sr::Ref<Probe> probe = WatchEnd(tween);
    tween->PlayForward();
    Frame();
    EXPECT_EQ(Position(tween), Vector3(4, 0, 0));
    EXPECT_FALSE(tween->get_enabled());
    EXPECT_EQ(probe->finished, 1);
}

TEST_F(Tweens, TheirMethodsReachedByNameAreFound) {
    EXPECT_TRUE(gametest::MethodsFoundByName(TweenScale::StaticClass(),
                                             {gametest::InvokeTarget("ResetToBeginning"),
                                              gametest::InvokeTarget("PlayForward"),
                                              gametest::InvokeTarget("PlayReverse")}));
    EXPECT_TRUE(gametest::MethodsFoundByName(Probe::StaticClass(), {gametest::InvokeTarget("Finished")}));
}

}  // namespace
}  // namespace panelkittest

namespace panelkittest {
namespace {

// An alpha tween fades the widget on its object, or the panel when the
// object has none; sampled at 0 it shows its start at once.
TEST_F(Tweens, AlphaFadesTheWidgetOrElseThePanel) {
    for (bool onWidget : {true, false}) {
        SCOPED_TRACE(onWidget ? "widget" : "panel");
        sr::Ref<OrvanEngine::GameObject> go = Make("Fade");
        sr::Ref<Panelkit::UIPanel> panel = go->AddComponent<Panelkit::UIPanel>();
        sr::Ref<Panelkit::UISprite> widget = onWidget ? go->AddComponent<Panelkit::UISprite>() : nullptr;
        auto alpha = [&] { return onWidget ? widget->get_alpha() : panel->get_alpha(); };
        sr::Ref<Panelkit::TweenAlpha> tween = go->AddComponent<Panelkit::TweenAlpha>();
        tween->from = 0.0f;
        tween->to = 1.0f;
        tween->duration = 0.4f;
        tween->Sample(0.0f, false);
        EXPECT_FLOAT_EQ(alpha(), 0.0f);
        tween->ResetToBeginning();
        tween->PlayForward();
        Frames(2);
        EXPECT_NEAR(alpha(), 0.5f, 1e-4f);
        Frames(3);
        EXPECT_FLOAT_EQ(alpha(), 1.0f);
        if (onWidget) {
            EXPECT_FLOAT_EQ(panel->get_alpha(), 1.0f);  // the panel's own alpha is left alone
        }
    }
}

}  // namespace
}  // namespace panelkittest
