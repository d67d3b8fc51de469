// Rectangles sized from their layout elements or an aspect ratio, and the
// canvas scale set from the screen.
#include <cmath>

#include "Runtime/Player/ScreenManager.h"
#include "Runtime/UI/Canvas.h"
#include "UI/Core/CanvasRebuildRegistry.h"
#include "UI/Layout/CanvasScaler.h"
#include "UI/Layout/LayoutElement.h"
#include "UI/Layout/LayoutFitters.h"
#include "tests/Runtime/Core/Logging/LogCapture.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;

namespace uilib {
namespace {

class Fitters : public UILibraryTest {};

TEST_F(Fitters, AContentSizeFitterTakesTheMinimumOrPreferredSizeAndCollapsesWithoutElements) {
    sr::Ref<GameObject> parent = Make("parent");
    SetSize(parent, 300, 300);
    sr::Ref<GameObject> go = Make("fitted", parent);
    SetSize(go, 10, 10);
    sr::Ref<LayoutElement> element = Add<LayoutElement>(go);
    element->set_minWidth(40);
    element->set_preferredWidth(90);
    element->set_preferredHeight(25);
    sr::Ref<ContentSizeFitter> fitter = Add<ContentSizeFitter>(go);
    fitter->set_horizontalFit(ContentSizeFitter::FitMode::MinSize);
    fitter->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    WillRender();
    EXPECT_EQ(RectOf(go)->get_rect().width, 40);
    EXPECT_EQ(RectOf(go)->get_rect().height, 25);
    fitter->set_horizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    WillRender();
    EXPECT_EQ(RectOf(go)->get_rect().width, 90);
    fitter->set_horizontalFit(ContentSizeFitter::FitMode::Unconstrained);
    RectOf(go)->set_sizeDelta(Vector2(7, 25));
    WillRender();
    EXPECT_EQ(RectOf(go)->get_rect().width, 7);

    element->set_enabled(false);  // no element left: the fitted axis collapses
    fitter->set_verticalFit(ContentSizeFitter::FitMode::MinSize);
    WillRender();
    EXPECT_EQ(RectOf(go)->get_rect().height, 0);
}

TEST_F(Fitters, AnAspectRatioFitterDrivesOneSideOrFitsInsideOrAroundItsParent) {
    struct Case {
        AspectRatioFitter::AspectMode mode;
        Vector2 sizeDelta;
    } cases[] = {
        {AspectRatioFitter::AspectMode::FitInParent, {0, -100}},     // 400 x 200 inside 400 x 300
        {AspectRatioFitter::AspectMode::EnvelopeParent, {200, 0}},   // 600 x 300 around it
        {AspectRatioFitter::AspectMode::WidthControlsHeight, {50, 25}},
        {AspectRatioFitter::AspectMode::HeightControlsWidth, {60, 30}},
    };
    for (const Case& c : cases) {
        sr::Ref<GameObject> parent = Make("parent");
        SetSize(parent, 400, 300);
        sr::Ref<GameObject> go = Make("fitted", parent);
        SetSize(go, 50, 30);
        sr::Ref<AspectRatioFitter> fitter = Add<AspectRatioFitter>(go);
        fitter->set_aspectRatio(2);
        fitter->set_aspectMode(c.mode);  // acts at once, outside the layout passes
        EXPECT_EQ(RectOf(go)->get_sizeDelta(), c.sizeDelta) << int(c.mode);
    }
}

// Our own mend: a ratio that would divide by 0 or less, or give a size that
// is not finite, keeps the rectangle and warns once per fitter.
TEST_F(Fitters, ARatioOfZeroOrLessOrNotFiniteLeavesTheRectangleAndWarnsOnce) {
    for (float ratio : {0.0f, -2.0f, std::nanf(""), INFINITY}) {
        sr::Ref<GameObject> parent = Make("parent");
        SetSize(parent, 400, 300);
        sr::Ref<GameObject> go = Make("fitted", parent);
        SetSize(go, 50, 30);
        sr::Ref<AspectRatioFitter> fitter = Add<AspectRatioFitter>(go);
        logtest::LogCapture log;
        fitter->set_aspectRatio(ratio);
        fitter->set_aspectMode(AspectRatioFitter::AspectMode::EnvelopeParent);
        fitter->set_aspectMode(AspectRatioFitter::AspectMode::WidthControlsHeight);
        EXPECT_EQ(RectOf(go)->get_sizeDelta(), Vector2(50, 30)) << ratio;
        EXPECT_EQ(RectOf(go)->get_anchorMax(), Vector2(0.5f, 0.5f)) << ratio;
        ASSERT_EQ(log.Messages().size(), 1u) << ratio;
        EXPECT_NE(log.Messages()[0].find("aspect ratio fitter"), std::string::npos);
    }
}

class Scaler : public UILibraryTest {
protected:
    void SetUp() override {
        UILibraryTest::SetUp();
        InitScreenManager();
        savedScreen = GetIPhoneScreenState();
        SetScreenSizeFromSurface(1600, 600);
        canvasObject = MakeCanvas("canvas");
        canvas = canvasObject->GetComponent<Canvas>();
        SetRenderMode(0);  // overlay
    }
    void TearDown() override {
        GetIPhoneScreenState() = savedScreen;
        UILibraryTest::TearDown();
    }
    sr::Ref<CanvasScaler> AddScaler(void (*configure)(CanvasScaler&)) {
        // Configured while disabled, so that enabling applies it.
        canvasObject->SetActive(false);
        sr::Ref<CanvasScaler> scaler = Add<CanvasScaler>(canvasObject);
        configure(*scaler);
        canvasObject->SetActive(true);
        return scaler;
    }
    void SetRenderMode(int mode) { static_cast<::UI::Canvas*>(canvas->GetCachedPtr())->SetRenderMode(mode); }
    static void Update(const sr::Ref<CanvasScaler>& scaler) { scaler->SendMessage(sr::Str("Update")); }

    IPhoneScreenState savedScreen;
    sr::Ref<GameObject> canvasObject;
    sr::Ref<Canvas> canvas;
};

TEST_F(Scaler, TheScaleFollowsTheScreenAgainstTheReferenceResolution) {
    using Mode = CanvasScaler::ScreenMatchMode;
    struct Case {
        Mode mode;
        float match, scale;
    } cases[] = {
        {Mode::MatchWidthOrHeight, 0, 2},
        {Mode::MatchWidthOrHeight, 1, 1},
        {Mode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
        {Mode::MatchWidthOrHeight, 7, 1},  // the match is clamped to 0..1
        {Mode::Expand, 0, 1},
        {Mode::Shrink, 0, 2},
    };
    sr::Ref<CanvasScaler> scaler = AddScaler([](CanvasScaler& s) {
        s.set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        s.set_referencePixelsPerUnit(50);
    });
    for (const Case& c : cases) {
        scaler->set_screenMatchMode(c.mode);
        scaler->set_matchWidthOrHeight(c.match);
        Update(scaler);
        EXPECT_NEAR(canvas->get_scaleFactor(), c.scale, 1e-5) << int(c.mode) << " at " << c.match;
        EXPECT_EQ(canvas->get_referencePixelsPerUnit(), 50);
    }
}

TEST_F(Scaler, APhysicalSizeUsesTheFallbackDpiWhenTheScreenReportsNone) {
    sr::Ref<CanvasScaler> scaler = AddScaler([](CanvasScaler& s) {
        s.set_uiScaleMode(CanvasScaler::ScaleMode::ConstantPhysicalSize);
        s.set_fallbackScreenDPI(326);
    });
    EXPECT_NEAR(canvas->get_scaleFactor(), 326.0f / 72.0f, 1e-5);  // points
    EXPECT_EQ(canvas->get_referencePixelsPerUnit(), 75);           // 100 x 72 / 96
    scaler->set_fallbackScreenDPI(96);
    scaler->set_physicalUnit(CanvasScaler::Unit::Inches);
    Update(scaler);
    EXPECT_EQ(canvas->get_scaleFactor(), 96);
}

TEST_F(Scaler, AWorldCanvasGetsTheDynamicPixelsPerUnitAndAValueIsWrittenOnce) {
    SetRenderMode(2);
    sr::Ref<CanvasScaler> scaler = AddScaler([](CanvasScaler& s) {
        s.set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        s.set_dynamicPixelsPerUnit(3);
    });
    EXPECT_EQ(canvas->get_scaleFactor(), 3);
    canvas->set_scaleFactor(5);  // the scaler wrote 3 last, so another 3 is not written
    Update(scaler);
    EXPECT_EQ(canvas->get_scaleFactor(), 5);
    scaler->set_dynamicPixelsPerUnit(4);
    Update(scaler);
    EXPECT_EQ(canvas->get_scaleFactor(), 4);
    scaler->set_enabled(false);  // back to 1 and 100
    EXPECT_EQ(canvas->get_scaleFactor(), 1);
}

TEST_F(Scaler, ANestedCanvasIsLeftAlone) {
    sr::Ref<GameObject> nested = MakeCanvas("nested");
    SetParent(nested, canvasObject);
    sr::Ref<Canvas> nestedCanvas = nested->GetComponent<Canvas>();
    ASSERT_FALSE(nestedCanvas->get_isRootCanvas());
    sr::Ref<CanvasScaler> scaler = Add<CanvasScaler>(nested);
    scaler->set_scaleFactor(3);
    Update(scaler);
    EXPECT_EQ(canvas->get_scaleFactor(), 1);
}

// Our own mend: a divisor of 0 or less or a scale that is not finite
// leaves the canvas as it was, with one warning per scaler.
TEST_F(Scaler, AZeroDivisorOrAScaleThatIsNotFiniteKeepsTheCanvasAndWarnsOnce) {
    struct Case {
        void (*configure)(CanvasScaler&);
    } cases[] = {
        {[](CanvasScaler& s) {
             s.set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
             s.set_referenceResolution(Vector2(0, 600));
         }},
        {[](CanvasScaler& s) {
             s.set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
             s.set_referenceResolution(Vector2(800, -1));
             s.set_screenMatchMode(CanvasScaler::ScreenMatchMode::Shrink);
         }},
        {[](CanvasScaler& s) {
             s.set_uiScaleMode(CanvasScaler::ScaleMode::ConstantPhysicalSize);
             s.set_defaultSpriteDPI(0);
         }},
        {[](CanvasScaler& s) {
             s.set_uiScaleMode(CanvasScaler::ScaleMode::ConstantPhysicalSize);
             s.set_fallbackScreenDPI(INFINITY);
         }},
        {[](CanvasScaler& s) {
             s.set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
             s.set_referenceResolution(Vector2(NAN, 600));
         }},
    };
    int index = 0;
    for (const Case& c : cases) {
        canvas->set_scaleFactor(1.5f);
        canvas->set_referencePixelsPerUnit(60);
        logtest::LogCapture log;
        sr::Ref<CanvasScaler> scaler = AddScaler(c.configure);
        Update(scaler);
        EXPECT_EQ(canvas->get_scaleFactor(), 1.5f) << index;
        EXPECT_EQ(canvas->get_referencePixelsPerUnit(), 60) << index;
        ASSERT_EQ(log.Messages().size(), 1u) << index;
        EXPECT_NE(log.Messages()[0].find("canvas scaler"), std::string::npos);
        OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(scaler));
        ++index;
    }
}

}  // namespace
}  // namespace uilib
