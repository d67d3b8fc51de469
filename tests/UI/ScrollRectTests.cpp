// Scroll rects on the virtual clock: where small content rests, the elastic
// edge and its return, inertia, the wheel, normalized positions, locked
// axes, the scrollbars, and the canvas update forced before the first use.
#include <cmath>

#include "ScriptAPI/Mathf.h"
#include "UI/Controls/ScrollRect.h"
#include "UI/Controls/Scrollbar.h"
#include "UI/Core/CanvasRebuildRegistry.h"
#include "UI/EventSystem/EventSystem.h"
#include "tests/UI/UILibraryTestClasses.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;
using Movement = ScrollRect::MovementType;

namespace uilib {
namespace {

class ScrollRects : public UILibraryTest {
protected:
    void SetUp() override {
        UILibraryTest::SetUp();
        canvas = MakeCanvas("canvas");
        Add<EventSystem>(Make("event system"));
        // A viewport of 100 x 100 at the canvas's origin.
        sr::Ref<GameObject> view = Make("view", canvas);
        SetSize(view, 100, 100);
        scroll = Add<ScrollRect>(view);
        content = RectOf(Make("content", view));
        SetSize(content->get_gameObject(), 200, 200);
        scroll->set_content(content);
    }
    // The content's left and bottom edges in the viewport.
    Vector2 ContentMin() {
        const Rect r = content->get_rect();
        const Vector3 p = content->get_localPosition();
        return {p.x + r.x, p.y + r.y};
    }
    sr::Ref<UIPointerEventData> Pointer(Vector2 viewLocal) {
        sr::Ref<UIPointerEventData> data = UIPointerEventData::New(EventSystem::get_current());
        const Vector3 world = RectOf(canvas)->get_localToWorldMatrix().MultiplyPoint3x4(Vector3(viewLocal.x, viewLocal.y, 0));
        data->position = Vector2(world.x, world.y);
        return data;
    }
    void Frames(int count, double seconds = 0.02) {
        for (int i = 0; i < count; ++i) {
            RunFrame(seconds);
            scroll->LateUpdate();
        }
    }

    sr::Ref<GameObject> canvas;
    sr::Ref<ScrollRect> scroll;
    sr::Ref<RectTransform> content;
};

TEST_F(ScrollRects, SmallContentComesToRestWhereItsPivotSideMeetsTheViewport) {
    StartFrameClock(0.02);
    SetSize(content->get_gameObject(), 50, 50);
    const struct {
        float pivot, left;
    } cases[] = {{0, -50}, {0.5f, -25}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pivot);
        content->set_pivot({c.pivot, 0.5f});
        content->set_anchoredPosition({30, 0});
        scroll->set_movementType(Movement::Elastic);
        Frames(200);
        EXPECT_NEAR(ContentMin().x, c.left, 0.01f);

        scroll->set_movementType(Movement::Clamped);  // a drag cannot move it away
        scroll->StopMovement();
        sr::Ref<UIPointerEventData> drag = Pointer({0, 0});
        scroll->OnBeginDrag(drag);
        drag->position = drag->position + Vector2(40, 0);
        scroll->OnDrag(drag);
        scroll->OnEndDrag(drag);
        EXPECT_NEAR(ContentMin().x, c.left, 0.01f);
    }
}

TEST_F(ScrollRects, AnElasticOverDragLagsByTheRubberDeltaAndReturnsSmoothly) {
    StartFrameClock(0.02);
    scroll->set_inertia(false);
    sr::Ref<UIPointerEventData> drag = Pointer({0, 0});
    scroll->OnBeginDrag(drag);
    drag->position = drag->position + Vector2(70, 0);  // 20 past the left edge
    scroll->OnDrag(drag);
    const float rubber = (1 - 1 / (20 * 0.55f / 100 + 1)) * 100;
    EXPECT_NEAR(content->get_anchoredPosition().x, 50 + rubber, 1e-4f);
    scroll->OnEndDrag(drag);

    float previous = content->get_anchoredPosition().x, speed = 0, expected = previous;
    for (int frame = 0; frame < 5; ++frame) {
        Frames(1);
        expected = Mathf::SmoothDamp(expected, 50, speed, 0.1f, INFINITY, 0.02f);
        const float now = content->get_anchoredPosition().x;
        EXPECT_LT(now, previous);
        EXPECT_NEAR(now, expected, 1e-3f) << frame;
        EXPECT_NEAR(scroll->get_velocity().x, speed, 1e-2f) << frame;
        previous = now;
        expected = now;
    }
    Frames(100);
    EXPECT_NEAR(content->get_anchoredPosition().x, 50, 0.01f);
}

TEST_F(ScrollRects, InertiaDecaysByTheRatePerSecondAndStopsBelowOneUnit) {
    StartFrameClock(0.5);
    scroll->set_movementType(Movement::Unrestricted);
    scroll->set_velocity({100, 1.5f});
    Frames(1, 0.5);
    const float rate = std::sqrt(0.135f);
    EXPECT_NEAR(scroll->get_velocity().x, 100 * rate, 1e-3f);
    EXPECT_EQ(scroll->get_velocity().y, 0);  // 1.5 x 0.37 is below 1
    EXPECT_NEAR(content->get_anchoredPosition().x, 100 * rate * 0.5f, 1e-3f);
}

TEST_F(ScrollRects, AFrameWithoutTimeLeavesVelocityAndPositionFinite) {
    StartFrameClock(0.02);
    Frames(1);  // the first frame rebuilds and takes the resting position
    sr::Ref<UIPointerEventData> drag = Pointer({0, 0});
    scroll->OnBeginDrag(drag);
    drag->position = drag->position + Vector2(10, 0);
    scroll->OnDrag(drag);
    Frames(1);
    const Vector2 measured = scroll->get_velocity();
    ASSERT_NEAR(measured.x, 10 / 0.02f * 0.2f, 1e-2f);  // a fifth of the way to 10 units in 0.02 s
    drag->position = drag->position + Vector2(10, 0);
    scroll->OnDrag(drag);
    Frames(1, 0);
    EXPECT_EQ(scroll->get_velocity().x, measured.x);
    scroll->OnEndDrag(drag);
    Frames(1, 0);
    EXPECT_TRUE(std::isfinite(content->get_anchoredPosition().x));
    EXPECT_EQ(content->get_anchoredPosition().x, 20);
}

TEST_F(ScrollRects, AVerticalOnlyViewTurnsAMostlyHorizontalWheelIntoVerticalScrolling) {
    scroll->set_horizontal(false);
    scroll->set_movementType(Movement::Unrestricted);
    sr::Ref<UIPointerEventData> wheel = Pointer({0, 0});
    wheel->scrollDelta = Vector2(5, 1);
    scroll->OnScroll(wheel);
    EXPECT_EQ(content->get_anchoredPosition(), Vector2(0, 5));
    wheel->scrollDelta = Vector2(1, 3);  // mostly vertical: y negated
    scroll->OnScroll(wheel);
    EXPECT_EQ(content->get_anchoredPosition(), Vector2(0, 2));
}

TEST_F(ScrollRects, ALockedAxisKeepsTheContentFromEverySource) {
    scroll->set_horizontal(false);
    scroll->set_movementType(Movement::Unrestricted);
    sr::Ref<UIPointerEventData> drag = Pointer({0, 0});
    scroll->OnBeginDrag(drag);
    drag->position = drag->position + Vector2(30, 20);
    scroll->OnDrag(drag);
    scroll->OnEndDrag(drag);
    scroll->set_horizontalNormalizedPosition(0);
    scroll->set_velocity({500, 0});
    StartFrameClock(0.02);
    Frames(3);
    EXPECT_EQ(content->get_anchoredPosition().x, 0);
    EXPECT_EQ(content->get_anchoredPosition().y, 20);
}

TEST_F(ScrollRects, NormalizedPositionsOfFittingContentAreZeroOrOneAndTinyMovesDoNothing) {
    SetSize(content->get_gameObject(), 50, 50);
    content->set_anchoredPosition({10, 0});
    EXPECT_EQ(scroll->get_horizontalNormalizedPosition(), 0);
    content->set_anchoredPosition({-10, 0});
    EXPECT_EQ(scroll->get_horizontalNormalizedPosition(), 1);

    SetSize(content->get_gameObject(), 200, 200);
    content->set_anchoredPosition({0, 0});  // content -100..100 in -50..50: half way
    EXPECT_FLOAT_EQ(scroll->get_horizontalNormalizedPosition(), 0.5f);
    scroll->set_velocity({7, 7});
    scroll->set_horizontalNormalizedPosition(0.5f + 0.005f / 100);  // 0.005 units
    EXPECT_EQ(content->get_localPosition().x, 0);
    EXPECT_EQ(scroll->get_velocity().x, 7);
    scroll->set_normalizedPosition({0, 1});
    EXPECT_EQ(content->get_localPosition().x, 50);  // the left edges meet
    EXPECT_EQ(content->get_localPosition().y, -50);
    EXPECT_EQ(scroll->get_velocity(), Vector2(0, 0));
}

TEST_F(ScrollRects, ScrollbarsShowTheViewAndMoveTheContent) {
    sr::Ref<GameObject> barObject = Make("bar", canvas);
    SetSize(barObject, 100, 10);
    sr::Ref<Scrollbar> bar = Add<Scrollbar>(barObject);
    scroll->set_horizontalScrollbar(bar);
    WillRender();  // the rebuild after layout sets them up
    EXPECT_EQ(bar->get_size(), 0.5f);
    EXPECT_EQ(bar->get_value(), 0.5f);
    bar->set_value(0);
    EXPECT_EQ(content->get_localPosition().x, 50);
    scroll->set_horizontalScrollbar(nullptr);  // the listener goes
    bar->set_value(1);
    EXPECT_EQ(content->get_localPosition().x, 50);
}

TEST_F(ScrollRects, TheFirstUseAfterEnablingForcesACanvasUpdateUnlessLayoutIsRunning) {
    const auto queued = [&](const char* name) {
        sr::Ref<ProbeElement> probe = ProbeElement::Make(name, content);
        CanvasRebuildRegistry::RegisterCanvasElementForLayoutRebuild(probe.get());
        return probe;
    };
    sr::Ref<UIPointerEventData> wheel = Pointer({0, 0});
    sr::Ref<ProbeElement> first = queued("first");
    scroll->OnScroll(wheel);  // not rebuilt since enabling: the queue runs first
    EXPECT_EQ(CanvasRebuildRegistry::instance().LayoutQueueCount(), 0);
    EXPECT_FALSE(Journal().empty());

    Journal().clear();
    sr::Ref<ProbeElement> second = queued("second");
    scroll->OnScroll(wheel);  // rebuilt: nothing forced
    EXPECT_TRUE(Journal().empty());

    scroll->set_enabled(false);
    scroll->set_enabled(true);
    // Inside the layout passes no update is forced (it would run them again, without end).
    second->action = [&] { scroll->OnScroll(wheel); };
    Journal().clear();
    CanvasRebuildRegistry::instance().PerformUpdate();  // the registry's own passes, outside the notification
    EXPECT_EQ(Journal(), (std::vector<std::string>{"second:0", "second:1", "second:2"}));
    EXPECT_EQ(CanvasRebuildRegistry::instance().LayoutQueueCount(), 0);
}

}  // namespace
}  // namespace uilib
