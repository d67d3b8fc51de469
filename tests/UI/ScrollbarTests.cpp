// Scrollbars: the stepped value and what counts as a change, the clamped
// size and value, the handle's anchors, dragging it, pressing beside it,
// and move events against navigation.
#include <array>

#include "UI/Controls/Scrollbar.h"
#include "UI/EventSystem/EventSystem.h"
#include "tests/UI/ControlTestClasses.h"
#include "tests/UI/UILibraryTestClasses.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;
using Floats = std::vector<float>;

namespace uilib {
namespace {

class Scrollbars : public UILibraryTest {
protected:
    void SetUp() override {
        UILibraryTest::SetUp();
        canvas = MakeCanvas("canvas");
        Add<EventSystem>(Make("event system"));
        // A bar of 100 x 20 whose sliding area is the bar itself.
        sr::Ref<GameObject> go = Make("bar", canvas);
        SetSize(go, 100, 20);
        go->SetActive(false);
        bar = Add<Scrollbar>(go);
        handle = RectOf(Make("handle", go));
        handle->set_sizeDelta({0, 0});
        bar->set_handleRect(handle);
        bar->set_value(0);
        bar->get_onValueChanged()->AddListener(ScrollEvent::Action::FromFunction(+[](float v) { Sent().push_back(v); }));
        go->SetActive(true);
        Sent().clear();
    }
    static Floats& Sent() {
        static Floats sent;
        return sent;
    }
    // The screen point at a fraction of the bar's width, on its middle line.
    Vector2 OnBar(float fraction) { return AlongWidth(bar->get_gameObject(), fraction); }
    static sr::Ref<UIPointerEventData> Pointer(Vector2 position) { return PointerAt(position); }
    static sr::Ref<UIAxisEventData> Move(NavigationDirection direction) { return MoveTowards(direction); }

    sr::Ref<GameObject> canvas;
    sr::Ref<Scrollbar> bar;
    sr::Ref<RectTransform> handle;
};

TEST_F(Scrollbars, StepsShowTheNearestStepAndEverySetBetweenStepsReports) {
    bar->set_numberOfSteps(3);
    bar->Set(0.3f);
    EXPECT_EQ(bar->get_value(), 0.5f);
    bar->Set(0.3f);  // stored 0.3 against the stepped 0.5: a change again
    EXPECT_EQ(Sent(), (Floats{0.5f, 0.5f}));
    EXPECT_EQ(bar->get_stepSize(), 0.5f);
    for (const int32_t steps : {0, 1}) {
        bar->set_numberOfSteps(steps);
        EXPECT_EQ(bar->get_stepSize(), 0.1f) << steps;
        EXPECT_FLOAT_EQ(bar->get_value(), 0.3f) << steps;
    }
}

TEST_F(Scrollbars, SizeAndValueAreClampedAndPlaceTheHandle) {
    bar->set_size(1.5f);
    EXPECT_EQ(bar->get_size(), 1);
    bar->set_size(-1);
    EXPECT_EQ(bar->get_size(), 0);
    bar->set_size(0.2f);
    bar->set_value(2);
    EXPECT_EQ(bar->get_value(), 1);
    EXPECT_EQ(Sent(), Floats{1});
    bar->set_value(0.5f);  // the handle covers 0.4 to 0.6
    EXPECT_EQ(handle->get_anchorMin().x, 0.4f);
    EXPECT_FLOAT_EQ(handle->get_anchorMax().x, 0.6f);
    EXPECT_EQ(handle->get_anchorMax().y, 1);
    bar->set_value(0.25f);
    bar->set_direction(ScrollbarDirection::RightToLeft);  // 1 - 0.2 - 0.2 .. 1 - 0.2
    EXPECT_FLOAT_EQ(handle->get_anchorMin().x, 0.6f);
    EXPECT_FLOAT_EQ(handle->get_anchorMax().x, 0.8f);
}

TEST_F(Scrollbars, DraggingTheHandleKeepsTheGrabPointAndAFullHandleCannotMove) {
    bar->set_size(0.2f);  // the handle covers 0 to 20 of the 100
    sr::Ref<UIPointerEventData> drag = Pointer(OnBar(0.15f));  // 5 right of its centre
    bar->OnBeginDrag(drag);
    drag->position = OnBar(0.55f);
    bar->OnDrag(drag);  // corner at 40 of a track of 80
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_NEAR(Sent()[0], 0.5f, 1e-5f);

    Sent().clear();
    bar->set_size(1);
    bar->set_value(0);
    Sent().clear();
    drag->position = OnBar(0.9f);
    bar->OnDrag(drag);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Scrollbars, PressingBesideTheHandleStepsByItsSizeEachFrameUntilReleased) {
    StartFrameClock(0.02);
    bar->set_size(0.2f);
    bar->set_value(1);  // the handle covers 80 to 100
    Sent().clear();
    sr::Ref<UIPointerEventData> press = Pointer(OnBar(0.1f));
    bar->OnPointerDown(press);  // the first step at once
    for (int frame = 0; frame < 2; ++frame) {
        EndFrame();
        RunFrame(0.02);
    }
    bar->OnPointerUp(press);
    EndFrame();
    RunFrame(0.02);
    EndFrame();
    ASSERT_EQ(Sent().size(), 3u);
    EXPECT_FLOAT_EQ(Sent()[2], 0.4f);
}

TEST_F(Scrollbars, MovesAlongTheAxisChangeTheValueUnlessAnExplicitNeighbourIsSet) {
    bar->set_value(0.5f);
    sr::Ref<StateProbe> left = Add<StateProbe>(Make("left", canvas));
    SetSize(left->get_gameObject(), 20, 20);
    RectOf(left->get_gameObject())->set_anchoredPosition({-100, 0});
    Navigation navigation = bar->get_navigation();
    navigation.set_mode(NavigationMode::Automatic);
    bar->set_navigation(navigation);
    bar->OnMove(Move(NavigationDirection::Left));
    EXPECT_FLOAT_EQ(bar->get_value(), 0.4f);
    bar->OnMove(Move(NavigationDirection::Up));  // across the axis: navigation
    EXPECT_FLOAT_EQ(bar->get_value(), 0.4f);

    navigation.set_mode(NavigationMode::Explicit);
    navigation.set_selectOnLeft(left);
    bar->set_navigation(navigation);
    bar->OnMove(Move(NavigationDirection::Left));
    EXPECT_FLOAT_EQ(bar->get_value(), 0.4f);
    EXPECT_EQ(EventSystem::get_current()->currentSelectedGameObject(), left->get_gameObject());
    bar->OnMove(Move(NavigationDirection::Right));  // no neighbour on the right
    EXPECT_FLOAT_EQ(bar->get_value(), 0.5f);
}

TEST_F(Scrollbars, WithoutAHandleNothingIsPlacedOrDragged) {
    bar->set_handleRect(nullptr);
    bar->set_value(0.7f);
    sr::Ref<UIPointerEventData> drag = Pointer(OnBar(0.5f));
    bar->OnBeginDrag(drag);
    bar->OnDrag(drag);
    EXPECT_EQ(Sent(), Floats{0.7f});
}

}  // namespace
}  // namespace uilib
