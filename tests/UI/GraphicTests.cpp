// Graphics on a canvas: what is queued for which change, the default quad,
// the per-canvas registry, cross-fades and colour tweens.
#include <cmath>

#include "UI/Core/CanvasRebuildRegistry.h"
#include "UI/Core/ColorTween.h"
#include "UI/Core/Graphic.h"
#include "tests/UI/UILibraryTestClasses.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;

namespace uilib {
namespace {

class Graphics : public UILibraryTest {
protected:
    void SetUp() override {
        UILibraryTest::SetUp();
        canvas = MakeCanvas("canvas");
        element = Make("element", canvas);
        SetSize(element, 100, 50);
        graphic = Add<TestGraphic>(element);
        Add<VertexSpy>(element);
        WillRender();
        Journal().clear();
    }
    static bool Queued(Graphic* graphic) { return CanvasRebuildRegistry::instance().InGraphicQueue(graphic); }
    sr::Ref<GameObject> canvas, element;
    sr::Ref<TestGraphic> graphic;
};

TEST_F(Graphics, TheDefaultQuadCoversTheRectangleInTheGraphicsColour) {
    graphic->set_color(Color(1, 0.5f, 0, 1));
    WillRender();
    const std::vector<UIVertex>& quad = VertexSpy::Seen();
    ASSERT_EQ(quad.size(), 4u);
    const float corners[4][4] = {{-50, -25, 0, 0}, {-50, 25, 0, 1}, {50, 25, 1, 1}, {50, -25, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quad[size_t(i)].position.x, corners[i][0]) << i;
        EXPECT_EQ(quad[size_t(i)].position.y, corners[i][1]) << i;
        EXPECT_EQ(quad[size_t(i)].uv0.x, corners[i][2]) << i;
        EXPECT_EQ(quad[size_t(i)].uv0.y, corners[i][3]) << i;
        EXPECT_EQ(quad[size_t(i)].color.g, 127) << i;  // truncated
    }
    SetSize(element, -1, 50);
    WillRender();
    EXPECT_TRUE(VertexSpy::Seen().empty());
}

TEST_F(Graphics, AColourChangeQueuesOnlyAVertexRebuild) {
    graphic->set_color(graphic->get_color());
    EXPECT_FALSE(Queued(graphic.get()));
    graphic->set_color(Color(0, 0, 1, 1));
    EXPECT_TRUE(Queued(graphic.get()));
    WillRender();
    EXPECT_EQ(Journal(), std::vector<std::string>{"geometry"});
}

TEST_F(Graphics, RebuildUpdatesGeometryBeforeMaterialAndOnlyBeforeRender) {
    graphic->SetAllDirty();
    graphic->Rebuild(RebuildPhase::LateBeforeRender);
    graphic->Rebuild(RebuildPhase::Layout);
    EXPECT_TRUE(Journal().empty());
    graphic->Rebuild(RebuildPhase::BeforeRender);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"geometry", "material"}));
}

TEST_F(Graphics, AnInactiveGraphicMarksNothing) {
    graphic->set_enabled(false);
    graphic->SetAllDirty();
    EXPECT_EQ(CanvasRebuildRegistry::instance().GraphicQueueCount(), 0);
    EXPECT_EQ(CanvasRebuildRegistry::instance().LayoutQueueCount(), 0);
    EXPECT_EQ(CanvasGraphicRegistry::GetGraphicsForCanvas(canvas->GetComponent<Canvas>()).Count(), 0);
}

TEST_F(Graphics, OneGraphicPerGameObject) {
    scriptingtest::LogRecorder log;
    EXPECT_EQ(Add<OtherGraphic>(element), nullptr);
    EXPECT_FALSE(log.entries.empty());
}

TEST_F(Graphics, ReparentingUnderAnotherCanvasMovesTheRegistryEntry) {
    sr::Ref<Canvas> first = canvas->GetComponent<Canvas>();
    sr::Ref<Canvas> second = MakeCanvas("second")->GetComponent<Canvas>();
    ASSERT_EQ(CanvasGraphicRegistry::GetGraphicsForCanvas(first).Count(), 1);
    SetParent(element, second->get_gameObject());
    EXPECT_EQ(CanvasGraphicRegistry::GetGraphicsForCanvas(first).Count(), 0);
    ASSERT_EQ(CanvasGraphicRegistry::GetGraphicsForCanvas(second).Count(), 1);
    EXPECT_EQ(CanvasGraphicRegistry::GetGraphicsForCanvas(second)[0].get(), graphic.get());
    EXPECT_EQ(graphic->get_canvas().get(), second.get());
}

TEST_F(Graphics, CrossFadesChangeOnlyTheRenderersChannelsTheyAskFor) {
    sr::Ref<CanvasRenderer> renderer = graphic->get_canvasRenderer();
    renderer->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
    graphic->CrossFadeAlpha(0.25f, 0, true);  // no duration: the end at once
    const Color faded = renderer->GetColor();
    EXPECT_EQ((std::array{faded.r, faded.g, faded.b, faded.a}), (std::array{0.2f, 0.4f, 0.6f, 0.25f}));
    graphic->CrossFadeColor(Color(1, 0, 0, 0), 0, true, false);
    const Color recoloured = renderer->GetColor();
    EXPECT_EQ((std::array{recoloured.r, recoloured.g, recoloured.b, recoloured.a}), (std::array{1.f, 0.f, 0.f, 0.25f}));
    EXPECT_EQ(graphic->get_color().r, 1);  // the graphic's own colour is untouched
    EXPECT_EQ(graphic->get_color().g, 1);
}

TEST_F(Graphics, ATweenSendsTheChannelsOfItsMode) {
    struct Case {
        ColorTweenChannels mode;
        Color expected;
    } cases[] = {{ColorTweenChannels::Alpha, Color(1, 0, 0, 0.5f)},
                 {ColorTweenChannels::RGB, Color(0.5f, 0, 0.5f, 1)},
                 {ColorTweenChannels::All, Color(0.5f, 0, 0.5f, 0.5f)}};
    for (const Case& c : cases) {
        ColorTweenDesc tween;
        tween.m_StartColor = Color(1, 0, 0, 1);
        tween.m_TargetColor = Color(0, 0, 1, 0);
        tween.m_TweenMode = c.mode;
        static Color s_Sent;
        tween.AddOnChangedCallback(ScriptAction<Color>::FromFunction(+[](Color sent) { s_Sent = sent; }));
        tween.TweenValue(0.5f);
        EXPECT_EQ((std::array{s_Sent.r, s_Sent.g, s_Sent.b, s_Sent.a}),
                  (std::array{c.expected.r, c.expected.g, c.expected.b, c.expected.a}))
            << int(c.mode);
    }
}

// A tween on a host that is not active in the hierarchy sends its final
// colour at once and starts no coroutine; a later tween replaces it.
TEST_F(Graphics, ATweenOnAnInactiveHostSendsTheEndAtOnce) {
    sr::Ref<CanvasRenderer> renderer = graphic->get_canvasRenderer();
    renderer->SetColor(Color(1, 1, 1, 1));
    element->SetActive(false);
    graphic->CrossFadeColor(Color(0, 0, 0, 1), 5, true, true);
    const Color now = renderer->GetColor();
    EXPECT_EQ((std::array{now.r, now.g, now.b, now.a}), (std::array{0.f, 0.f, 0.f, 1.f}));
}

// B is shorter than A, so an A left running would pull the colour back
// towards red once B is done.
TEST_F(Graphics, ASecondCrossFadeStopsTheFirst) {
    sr::Ref<CanvasRenderer> renderer = graphic->get_canvasRenderer();
    renderer->SetColor(Color(1, 1, 1, 1));
    StartFrameClock(0.25);
    const Color blue(0, 0, 1, 1);
    const auto distanceToBlue = [&] {
        const Color now = renderer->GetColor();
        return std::fabs(now.r - blue.r) + std::fabs(now.g - blue.g) + std::fabs(now.b - blue.b) +
               std::fabs(now.a - blue.a);
    };
    graphic->CrossFadeColor(Color(1, 0, 0, 1), 2, false, true);
    RunFrame(0.25);
    ASSERT_LT(renderer->GetColor().g, 1);  // A is under way
    graphic->CrossFadeColor(blue, 0.5f, false, true);
    float last = distanceToBlue();
    for (int frame = 0; frame < 10; ++frame) {  // past both durations
        RunFrame(0.25);
        const float now = distanceToBlue();
        EXPECT_LE(now, last) << "frame " << frame;
        last = now;
    }
    const Color end = renderer->GetColor();
    EXPECT_EQ((std::array{end.r, end.g, end.b, end.a}), (std::array{0.f, 0.f, 1.f, 1.f}));
}

// Every colour a tween sends, one step per frame: the step that reaches the
// duration sends the end colour, and the end follows once more.
TEST_F(Graphics, ATweenSendsOneColourPerFrameAndTheEndTwice) {
    static std::vector<float> s_Sent;  // the red channel: the fraction, from black to white
    struct Case {
        float duration;
        std::vector<float> sent;
    } cases[] = {{0.5f, {0.5f, 1, 1}}, {0.4f, {0.625f, 1, 1}}, {0, {1}}};
    StartFrameClock(0.25);
    for (const Case& c : cases) {
        s_Sent.clear();
        ColorTweenDesc tween;
        tween.m_StartColor = Color(0, 0, 0, 1);
        tween.m_TargetColor = Color(1, 1, 1, 1);
        tween.m_Duration = c.duration;
        tween.AddOnChangedCallback(ScriptAction<Color>::FromFunction(+[](Color sent) { s_Sent.push_back(sent.r); }));
        TweenDriver<ColorTweenDesc> driver;
        driver.Init(graphic.get());
        driver.StartTween(tween);
        for (int frame = 0; frame < 4; ++frame) RunFrame(0.25);
        ASSERT_EQ(s_Sent.size(), c.sent.size()) << c.duration;
        for (size_t i = 0; i < c.sent.size(); ++i) EXPECT_FLOAT_EQ(s_Sent[i], c.sent[i]) << c.duration << " #" << i;
    }
}

}  // namespace
}  // namespace uilib
