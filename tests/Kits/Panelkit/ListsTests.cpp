// The list components on live game objects over frames of real time: a grid
// laying out rows, a scroll view moving a clipped panel's content (by calls,
// by drags on it or on a row below it), and centring on a child.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Kits/Panelkit/Lists/UICenterOnChild.h"
#include "Kits/Panelkit/Lists/UIDragScrollView.h"
#include "Kits/Panelkit/Lists/UIGrid.h"
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Kits/Panelkit/UIRoot.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "tests/Kits/Panelkit/LogCounter.h"
#include "tests/Kits/Panelkit/TweensAndToolsTestSupport.h"

namespace panelkitliststest {

using OrvanEngine::GameObject;
using OrvanEngine::Transform;
using OrvanEngine::Vector2;
using OrvanEngine::Vector3;
using OrvanEngine::Vector4;
using namespace Panelkit;

namespace {

// A clipped panel "View" (window x -100..100, y -50..50) with a scroll view,
// and under it a "Grid" whose rows are widgets.
class Lists : public panelkittest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        view = Make("View");
        panel = view->AddComponent<UIPanel>();
        panel->set_clipping(1);
        panel->set_clipRegion(Vector4(0, 0, 200, 100));
        scroll = view->AddComponent<UIScrollView>();
        gridObject = Make("Grid", view);
        grid = gridObject->AddComponent<UIGrid>();
    }
    // A widget row of the grid, its top left (pivot 0) or centre (pivot 4) on its position.
    sr::Ref<Transform> Row(const char* name, int32_t width, int32_t height, int32_t pivot = 0) {
        sr::Ref<UIWidget> w = Make(name, gridObject)->AddComponent<UIWidget>();
        w->set_width(width);
        w->set_height(height);
        w->set_pivot(pivot);
        return w->get_transform();
    }
    static void Drag(const sr::Ref<GameObject>& on, Vector2 delta) {
        on->SendMessage(sr::Str("Press"), sr::Box(true));
        on->SendMessage(sr::Str("Drag"), sr::Box(delta));
        on->SendMessage(sr::Str("EndDrag"));
        on->SendMessage(sr::Str("Press"), sr::Box(false));
    }
    Vector3 ViewAt() { return view->get_transform()->get_localPosition(); }
    // The content moved by (x, y): the view's object there, its clip region
    // the opposite way (the window stays on screen).
    void ExpectScrolledTo(float x, float y, int line) {
        const Vector3 at = ViewAt();
        const Vector4 clip = panel->get_clipRegion();
        EXPECT_NEAR(at.x, x, 1e-3f) << "line " << line;
        EXPECT_NEAR(at.y, y, 1e-3f) << "line " << line;
        EXPECT_NEAR(clip.x, -x, 1e-3f) << "line " << line;
        EXPECT_NEAR(clip.y, -y, 1e-3f) << "line " << line;
    }

    sr::Ref<GameObject> view, gridObject;
    sr::Ref<UIPanel> panel;
    sr::Ref<UIScrollView> scroll;
    sr::Ref<UIGrid> grid;
};

TEST_F(Lists, GridPlacesActiveAttachedChildrenInLinesInChildOrderOrByName) {
    grid->set_cellWidth(10);
    grid->set_cellHeight(20);
    std::vector<sr::Ref<Transform>> rows;
    for (const char* name : {"c", "a", "d", "b"}) rows.push_back(Row(name, 5, 5));
    sr::Ref<Transform> hidden = Row("0-hidden", 5, 5);
    hidden->get_gameObject()->SetActive(false);
    sr::Ref<Transform> moved = Row("0-moved", 5, 5);
    moved->SetParent(view->get_transform(), false);  // no longer the grid's
    const Vector3 aside(7, 7, 3);
    hidden->set_localPosition(aside);
    moved->set_localPosition(aside);

    struct Case {
        int32_t perLine;
        bool sorted;
        Vector2 at[4];  // of c, a, d, b
    } cases[] = {
        {0, false, {{0, 0}, {10, 0}, {20, 0}, {30, 0}}},
        {1, false, {{0, 0}, {0, -20}, {0, -40}, {0, -60}}},
        {3, false, {{0, 0}, {10, 0}, {20, 0}, {0, -20}}},
        {3, true, {{20, 0}, {0, 0}, {0, -20}, {10, 0}}},
        {1, true, {{0, -40}, {0, 0}, {0, -60}, {0, -20}}},
    };
    for (const Case& c : cases) {
        grid->set_perLine(c.perLine);
        grid->set_sorted(c.sorted);
        grid->Reposition();
        for (size_t i = 0; i < rows.size(); ++i) {
            const Vector3 p = rows[i]->get_localPosition();
            EXPECT_EQ(Vector2(p.x, p.y), c.at[i]) << "perLine " << c.perLine << " sorted " << c.sorted << " row " << i;
        }
        EXPECT_EQ(hidden->get_localPosition(), aside);
        EXPECT_EQ(moved->get_localPosition(), aside);
    }

    // A pending reposition waits for the grid's update; z stays.
    rows[0]->set_localPosition(Vector3(99, 99, 4));
    grid->set_repositionPending(true);
    EXPECT_EQ(rows[0]->get_localPosition().x, 99.f);
    Frames(1);
    EXPECT_FALSE(grid->get_repositionPending());
    EXPECT_EQ(rows[0]->get_localPosition(), Vector3(0, -40, 4));
}

TEST_F(Lists, GridCellsOfNoSizeAreReadAsOneAndLoggedOnce) {
    sr::Ref<Transform> a = Row("a", 5, 5), b = Row("b", 5, 5);
    grid->set_perLine(1);
    grid->set_cellHeight(0);
    EXPECT_EQ(grid->get_cellHeight(), 1.f);
    grid->set_cellWidth(-3);
    EXPECT_EQ(grid->get_cellWidth(), 1.f);

    // A 0 straight from data is read as 1 as well, and said once.
    panelkittest::LogCounter warned("a cell size below 1 is read as 1");
    grid->cellHeight = 0.f;
    grid->Reposition();
    grid->cellHeight = 0.f;
    grid->Reposition();
    EXPECT_EQ(b->get_localPosition().y, -1.f);
    EXPECT_EQ(grid->get_cellHeight(), 1.f);
    EXPECT_EQ(warned.count(), 1);
}

// Five rows of 150 x 40 from the grid's origin: the content is x 0..150,
// y -200..0 in the panel's space, taller than the window (y -50..50).
TEST_F(Lists, ScrollViewMovesThePanelAndItsClipOppositeAndKeepsTheContentWithin) {
    grid->set_perLine(1);
    grid->set_cellHeight(40);
    std::vector<sr::Ref<Transform>> rows;
    for (const char* name : {"r0", "r1", "r2", "r3", "r4"}) rows.push_back(Row(name, 150, 40));
    grid->Reposition();

    // The start: the content's top at the window's top; a vertical view keeps x.
    scroll->ResetPosition();
    ExpectScrolledTo(0, 50, __LINE__);
    const Vector3 rowOnScreen = rows[0]->get_position();

    // Within bounds nothing moves; past the bottom it comes back at once.
    scroll->MoveBy(Vector3(0, 60, 0));
    ExpectScrolledTo(0, 110, __LINE__);
    EXPECT_FALSE(scroll->RestrictWithinBounds(true));
    scroll->MoveBy(Vector3(0, 100, 0));
    EXPECT_TRUE(scroll->RestrictWithinBounds(true));
    ExpectScrolledTo(0, 150, __LINE__);  // the last row's bottom on the window's bottom

    // A spring takes a few frames of real time, then rests exactly in place.
    scroll->MoveBy(Vector3(0, -200, 0));
    EXPECT_TRUE(scroll->RestrictWithinBounds(false));
    EXPECT_EQ(ViewAt().y, -50.f);
    Frames(1);
    EXPECT_GT(ViewAt().y, -50.f);
    EXPECT_LT(ViewAt().y, 50.f);
    Frames(10);
    EXPECT_FALSE(scroll->get_isSpringing());
    ExpectScrolledTo(0, 50, __LINE__);
    EXPECT_NEAR(rows[0]->get_position().y, rowOnScreen.y, 1e-5f);

    // Content smaller than the window aligns with its top; UpdatePosition
    // keeps a moved content within bounds.
    for (size_t i = 1; i < rows.size(); ++i) rows[i]->get_gameObject()->SetActive(false);
    scroll->MoveBy(Vector3(0, 30, 0));
    scroll->UpdatePosition();
    ExpectScrolledTo(0, 50, __LINE__);

    // Both axes: the start is the top left. A panel that does not clip has no window.
    scroll->movement = UIScrollView::kUnrestricted;
    scroll->ResetPosition();
    ExpectScrolledTo(-100, 50, __LINE__);
    panel->set_clipping(0);
    scroll->MoveBy(Vector3(5, 5, 0));
    scroll->ResetPosition();
    EXPECT_FALSE(scroll->RestrictWithinBounds(true));
    ExpectScrolledTo(-95, 55, __LINE__);
}

TEST_F(Lists, DragsMoveAlongTheViewsAxisAndSpringBackUnlessDraggingIsOff) {
    grid->set_perLine(1);
    grid->set_cellHeight(40);
    for (const char* name : {"r0", "r1", "r2", "r3", "r4"}) Row(name, 150, 40);
    grid->Reposition();
    scroll->ResetPosition();

    scroll->canDrag = false;
    Drag(view, Vector2(20, 70));
    Frames(5);
    ExpectScrolledTo(0, 50, __LINE__);

    // Within bounds a drag stays where it was let go.
    scroll->canDrag = true;
    Drag(view, Vector2(20, 70));
    EXPECT_FALSE(scroll->get_isSpringing());
    ExpectScrolledTo(0, 120, __LINE__);
    // Dragged past the top it springs back.
    Drag(view, Vector2(0, -120));
    ExpectScrolledTo(0, 0, __LINE__);
    EXPECT_TRUE(scroll->get_isSpringing());
    Frames(10);
    ExpectScrolledTo(0, 50, __LINE__);
}

TEST_F(Lists, ARowWithADragForwarderDragsTheScrollViewAboveIt) {
    grid->set_perLine(1);
    grid->set_cellHeight(40);
    sr::Ref<Transform> row = Row("r0", 150, 40);
    for (const char* name : {"r1", "r2", "r3", "r4"}) Row(name, 150, 40);
    grid->Reposition();
    scroll->ResetPosition();
    sr::Ref<UIDragScrollView> forwarder = row->get_gameObject()->AddComponent<UIDragScrollView>();

    row->get_gameObject()->SendMessage(sr::Str("Press"), sr::Box(true));
    row->get_gameObject()->SendMessage(sr::Str("Drag"), sr::Box(Vector2(0, 30)));
    EXPECT_EQ(forwarder->scrollView.get(), scroll.get());  // found above the row
    ExpectScrolledTo(0, 80, __LINE__);
    EXPECT_TRUE(scroll->get_isDragging());
    row->get_gameObject()->SendMessage(sr::Str("EndDrag"));
    EXPECT_FALSE(scroll->get_isDragging());
}

// The content follows the finger on screen whatever the root's and the
// panel's scales: a delta in screen pixels is the root's virtual pixels times
// its adjustment, and the panel's own scale applies to its offsets.
TEST_F(Lists, ADragFollowsTheFingerUnderTheRootAndAScaledPanel) {
    sr::Ref<GameObject> ui = Make("UI");
    sr::Ref<UIRoot> root = ui->AddComponent<UIRoot>();
    root->UpdateScale();
    view->get_transform()->SetParent(ui->get_transform(), false);
    view->get_transform()->set_localScale(Vector3(0.5f, 0.5f, 1.f));
    sr::Ref<Transform> row = Row("r0", 150, 40);
    scroll->restrictWithinPanel = false;

    const float before = row->get_position().y;
    Drag(view, Vector2(0, 30));
    const float virtualPixels = 30.f * root->GetPixelSizeAdjustment();
    EXPECT_NEAR(row->get_position().y - before, virtualPixels * ui->get_transform()->get_localScale().y, 1e-6f);
    EXPECT_NEAR(panel->get_clipRegion().y, -2.f * virtualPixels, 1e-3f);  // in the panel's halved space
}

// Five cards of 80 x 40 centred on x 0, 100, ..., 400 in a horizontal view.
TEST_F(Lists, CenteringGlidesTheChildToTheWindowsCentreAndADragEndsOnTheNearest) {
    scroll->movement = UIScrollView::kHorizontal;
    grid->set_cellWidth(100);
    std::vector<sr::Ref<Transform>> cards;
    for (const char* name : {"c0", "c1", "c2", "c3", "c4"}) cards.push_back(Row(name, 80, 40, 4));
    grid->Reposition();
    sr::Ref<UICenterOnChild> centre = gridObject->AddComponent<UICenterOnChild>();
    sr::Ref<panelkittest::Probe> probe = Make("Probe")->AddComponent<panelkittest::Probe>();
    centre->onFinished = UICallback::List::New();
    centre->onFinished->Add(UICallback::Make(probe, sr::Str("Finished")));
    const int32_t& finished = probe->finished;

    centre->CenterOn(cards[2]);
    EXPECT_EQ(centre->get_centeredObject().get(), cards[2]->get_gameObject().get());
    Frames(1);
    EXPECT_EQ(finished, 0);
    EXPECT_LT(ViewAt().x, 0.f);
    EXPECT_GT(ViewAt().x, -200.f);
    Frames(2);
    EXPECT_EQ(finished, 1);
    ExpectScrolledTo(-200, 0, __LINE__);

    // Let go at 330 (dragging 130 to the left, the vertical part dropped):
    // card 3 is nearest and comes to the centre.
    Drag(view, Vector2(-130, 15));
    ExpectScrolledTo(-330, 0, __LINE__);
    Frames(5);
    EXPECT_EQ(centre->get_centeredObject().get(), cards[3]->get_gameObject().get());
    ExpectScrolledTo(-300, 0, __LINE__);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(scroll->get_isSpringing());  // the centring took the place of the spring back

    // Centring where it already is arrives at once.
    centre->CenterOn(cards[3]);
    EXPECT_EQ(finished, 3);
}

// The engine and the kit's touch input reach these by name: each must be registered.
TEST(PanelkitListMessages, EveryMessageMethodIsRegistered) {
    struct Case {
        const sr::Class* klass;
        std::vector<const char*> methods;
    } cases[] = {
        {sr::ClassOf<UIScrollView>(), {"Update", "OnDisable", "Press", "Drag", "EndDrag"}},
        {sr::ClassOf<UIDragScrollView>(), {"Press", "Drag", "EndDrag"}},
        {sr::ClassOf<UIGrid>(), {"Awake", "Update"}},
        {sr::ClassOf<UICenterOnChild>(), {"OnEnable", "OnDisable", "Update"}},
    };
    for (const Case& c : cases)
        for (const char* name : c.methods)
            EXPECT_NE(sr::GetMethod(c.klass, name, sr::BindingFlags::kInstanceAnyAccess), nullptr)
                << c.klass->Name() << "." << name;
}

}  // namespace
}  // namespace panelkitliststest
