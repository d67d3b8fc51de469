// Sliders: the stored value against the limits and whole numbers, the fill
// and handle that show it, presses and drags on the track, and move steps.
#include <array>

#include "ScriptAPI/Time.h"
#include "UI/Controls/Image.h"
#include "UI/Controls/Slider.h"
#include "UI/EventSystem/EventSystem.h"
#include "tests/UI/UILibraryTestClasses.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;
using Floats = std::vector<float>;

namespace uilib {
namespace {

class Sliders : public UILibraryTest {
protected:
    void SetUp() override {
        UILibraryTest::SetUp();
        canvas = MakeCanvas("canvas");
        Add<EventSystem>(Make("event system"));
        // A track of 100 x 20; fill and handle areas stretched over it.
        sr::Ref<GameObject> go = Make("slider", canvas);
        SetSize(go, 100, 20);
        go->SetActive(false);
        slider = Add<Slider>(go);
        sr::Ref<GameObject> fillArea = Stretched("fill area", go);
        fill = RectOf(Make("fill", fillArea));
        fillImage = Add<Image>(fill->get_gameObject());
        sr::Ref<GameObject> handleArea = Stretched("handle area", go);
        handle = RectOf(Make("handle", handleArea));
        handle->set_sizeDelta({20, 0});
        slider->set_fillRect(fill);
        slider->set_handleRect(handle);
        slider->set_value(0.5f);
        slider->get_onValueChanged()->AddListener(
            SliderEvent::Action::FromFunction(+[](float v) { Sent().push_back(v); }));
        go->SetActive(true);
        Sent().clear();
    }
    sr::Ref<GameObject> Stretched(const char* name, const sr::Ref<GameObject>& parent) {
        sr::Ref<GameObject> go = Make(name, parent);
        RectOf(go)->set_anchorMin({0, 0});
        RectOf(go)->set_anchorMax({1, 1});
        RectOf(go)->set_sizeDelta({0, 0});
        return go;
    }
    static Floats& Sent() {
        static Floats sent;
        return sent;
    }
    // The screen point at a fraction of the track's width, on its middle line.
    Vector2 OnTrack(float fraction) { return AlongWidth(slider->get_gameObject(), fraction); }
    static sr::Ref<UIPointerEventData> Pointer(Vector2 position) { return PointerAt(position); }
    static sr::Ref<UIAxisEventData> Move(NavigationDirection direction) { return MoveTowards(direction); }

    sr::Ref<GameObject> canvas;
    sr::Ref<Slider> slider;
    sr::Ref<RectTransform> fill, handle;
    sr::Ref<Image> fillImage;
};

TEST_F(Sliders, TheStoredValueKeepsToTheLimitsAndRoundsHalvesToEven) {
    slider->set_wholeNumbers(true);  // 0.5 rounds to 0
    slider->set_maxValue(10);
    slider->set_value(2.5f);
    slider->set_value(3.5f);
    slider->set_value(12);
    slider->set_value(-3);
    EXPECT_EQ(Sent(), (Floats{0, 2, 4, 10, 0}));
    Sent().clear();
    slider->set_minValue(5);  // above the value: it moves up and says so
    EXPECT_EQ(slider->get_value(), 5);
    EXPECT_EQ(Sent(), Floats{5});

    slider->set_maxValue(5);  // equal limits
    EXPECT_EQ(slider->get_normalizedValue(), 0);
    slider->set_value(9);
    EXPECT_EQ(slider->get_value(), 5);

    slider->set_wholeNumbers(false);
    slider->set_minValue(8);  // above the maximum
    EXPECT_EQ(slider->get_value(), 8);
    slider->set_value(6);
    slider->set_value(100);
    EXPECT_EQ(slider->get_value(), 5);
    slider->set_value(7);  // below the minimum
    EXPECT_EQ(slider->get_value(), 8);
    EXPECT_EQ((std::array{slider->get_minValue(), slider->get_maxValue()}), (std::array{8.f, 5.f}));
}

TEST_F(Sliders, FillAndHandleAnchorsShowTheValue) {
    slider->set_value(0.25f);
    EXPECT_EQ(fill->get_anchorMax(), Vector2(0.25f, 1));
    EXPECT_EQ(handle->get_anchorMin(), Vector2(0.25f, 0));
    EXPECT_EQ(handle->get_anchorMax(), Vector2(0.25f, 1));
    slider->set_direction(SliderDirection::RightToLeft);
    EXPECT_EQ(fill->get_anchorMin(), Vector2(0.75f, 0));
    EXPECT_EQ(fill->get_anchorMax(), Vector2(1, 1));
    EXPECT_EQ(handle->get_anchorMin(), Vector2(0.75f, 0));
    slider->set_direction(SliderDirection::BottomToTop);
    EXPECT_EQ(handle->get_anchorMax(), Vector2(1, 0.25f));

    // A filled image shows the value by its amount over the whole container.
    fillImage->set_type(Image::Type::Filled);
    slider->set_fillRect(nullptr);
    slider->set_fillRect(fill);
    slider->set_value(0.4f);
    EXPECT_FLOAT_EQ(fillImage->get_fillAmount(), 0.4f);
    EXPECT_EQ(fill->get_anchorMin(), Vector2(0, 0));
    EXPECT_EQ(fill->get_anchorMax(), Vector2(1, 1));
}

TEST_F(Sliders, ADirectionChangeAcrossAxesTurnsTheRectOnlyWhenAsked) {
    const sr::Ref<RectTransform> own = RectOf(slider->get_gameObject());
    slider->SetDirection(SliderDirection::RightToLeft, true);  // same axis: the size stays
    EXPECT_EQ(own->get_rect().get_size(), Vector2(100, 20));
    slider->SetDirection(SliderDirection::TopToBottom, false);
    EXPECT_EQ(own->get_rect().get_size(), Vector2(100, 20));
    slider->SetDirection(SliderDirection::LeftToRight, false);
    slider->SetDirection(SliderDirection::BottomToTop, true);
    EXPECT_EQ(own->get_rect().get_size(), Vector2(20, 100));
    EXPECT_EQ(slider->get_direction(), SliderDirection::BottomToTop);
}

TEST_F(Sliders, APressOnTheHandleKeepsTheValueAndElsewhereJumpsThere) {
    slider->OnPointerDown(Pointer(OnTrack(0.55f)));  // on the handle, 5 right of its centre
    EXPECT_TRUE(Sent().empty());
    slider->OnDrag(Pointer(OnTrack(0.8f)));  // the grab point follows the pointer
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_NEAR(Sent()[0], 0.75f, 1e-5f);
    slider->OnPointerUp(Pointer(OnTrack(0.8f)));

    Sent().clear();
    slider->OnPointerDown(Pointer(OnTrack(0.1f)));  // beside the handle: the value jumps
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_NEAR(Sent()[0], 0.1f, 1e-5f);
    slider->OnDrag(Pointer(OnTrack(1.5f)));  // past the end: clamped
    EXPECT_EQ(slider->get_value(), 1);

    Sent().clear();
    sr::Ref<UIPointerEventData> right = Pointer(OnTrack(0.3f));
    right->button = PointerButton::Right;
    slider->OnPointerDown(right);
    slider->OnDrag(right);
    slider->set_interactable(false);
    slider->OnDrag(Pointer(OnTrack(0.3f)));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Sliders, MovesStepByOneOnWholeNumbersAndATenthOfTheRangeOtherwise) {
    slider->OnMove(Move(NavigationDirection::Right));
    slider->OnMove(Move(NavigationDirection::Up));  // across the axis: navigation, no step
    EXPECT_FLOAT_EQ(slider->get_value(), 0.6f);
    slider->set_maxValue(10);
    slider->set_wholeNumbers(true);
    slider->set_value(5);
    slider->OnMove(Move(NavigationDirection::Left));
    EXPECT_EQ(slider->get_value(), 4);
    slider->set_direction(SliderDirection::TopToBottom);
    slider->OnMove(Move(NavigationDirection::Up));  // reversed: up lowers it
    EXPECT_EQ(slider->get_value(), 3);
}

}  // namespace
}  // namespace uilib
