// Rows, columns and grids placing the children of a group's rectangle, and
// when a group asks for a rebuild.
#include <cmath>
#include <limits>

#include "UI/Core/CanvasRebuildRegistry.h"
#include "UI/Layout/GridLayoutGroup.h"
#include "UI/Layout/LayoutElement.h"
#include "UI/Layout/LayoutGroup.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;

namespace uilib {
namespace {

struct Placed {
    float left, top, width, height;
};

// Where a child lies against its parent's left and top edges.
Placed PlacementOf(const sr::Ref<RectTransform>& rect) {
    const Vector2 position = rect->get_anchoredPosition(), size = rect->get_sizeDelta(), pivot = rect->get_pivot();
    return {position.x - pivot.x * size.x, -position.y - (1.0f - pivot.y) * size.y, size.x, size.y};
}

class LayoutGroups : public UILibraryTest {
protected:
    sr::Ref<GameObject> Child(const sr::Ref<GameObject>& parent, float minWidth, float preferredWidth,
                              float flexibleWidth = -1) {
        sr::Ref<GameObject> child = Make("child", parent);
        sr::Ref<LayoutElement> element = Add<LayoutElement>(child);
        element->set_minWidth(minWidth);
        element->set_preferredWidth(preferredWidth);
        element->set_flexibleWidth(flexibleWidth);
        return child;
    }
    static int32_t Queued() { return CanvasRebuildRegistry::instance().LayoutQueueCount(); }
};

TEST_F(LayoutGroups, ARowSharesItsWidthByPaddingSpacingAlignmentAndForceExpand) {
    struct Case {
        bool forceExpand;
        TextAnchor alignment;
        float left0, width0, left1, width1;
    } cases[] = {
        {false, TextAnchor::UpperLeft, 10, 50, 65, 30},
        {false, TextAnchor::UpperCenter, 57.5f, 50, 112.5f, 30},  // the 85 block centred
        {true, TextAnchor::UpperLeft, 10, 97.5f, 112.5f, 77.5f},  // the 95 surplus split 47.5 each
    };
    for (const Case& c : cases) {
        sr::Ref<GameObject> go = Make("row");
        SetSize(go, 200, 40);
        sr::Ref<HorizontalLayoutGroup> row = Add<HorizontalLayoutGroup>(go);
        row->get_padding()->set_left(10);
        row->get_padding()->set_right(10);
        row->set_spacing(5);
        row->set_childForceExpandWidth(c.forceExpand);
        row->set_childAlignment(c.alignment);
        sr::Ref<GameObject> a = Child(go, 0, 50);
        Child(go, 0, 70)->SetActive(false);
        Child(go, 0, 70)->GetComponent<LayoutElement>()->set_ignoreLayout(true);
        sr::Ref<GameObject> b = Child(go, 0, 30);
        WillRender();

        EXPECT_EQ(row->get_rectChildren()->Count(), 2);
        EXPECT_EQ(row->get_preferredWidth(), 105);
        EXPECT_EQ(row->get_flexibleWidth(), c.forceExpand ? 2 : 0);
        const Placed pa = PlacementOf(RectOf(a)), pb = PlacementOf(RectOf(b));
        EXPECT_FLOAT_EQ(pa.left, c.left0) << int(c.alignment) << c.forceExpand;
        EXPECT_FLOAT_EQ(pa.width, c.width0);
        EXPECT_FLOAT_EQ(pb.left, c.left1);
        EXPECT_FLOAT_EQ(pb.width, c.width1);
        EXPECT_FLOAT_EQ(pa.height, 40);  // force expand height (the default) fills the row's height
    }
}

TEST_F(LayoutGroups, ARowNarrowerThanItsPreferredSizeLerpsFromTheMinimumAndOverflowsBelowIt) {
    for (auto [width, first, second] : {std::tuple{60.f, 38.f, 22.f}, std::tuple{20.f, 20.f, 10.f}}) {
        sr::Ref<GameObject> go = Make("row");
        SetSize(go, width, 40);
        sr::Ref<HorizontalLayoutGroup> row = Add<HorizontalLayoutGroup>(go);
        row->set_childForceExpandWidth(false);
        sr::Ref<GameObject> a = Child(go, 20, 50), b = Child(go, 10, 30);
        WillRender();
        EXPECT_EQ(row->get_minWidth(), 30);
        EXPECT_FLOAT_EQ(PlacementOf(RectOf(a)).width, first) << width;
        EXPECT_FLOAT_EQ(PlacementOf(RectOf(b)).width, second) << width;
        EXPECT_FLOAT_EQ(PlacementOf(RectOf(b)).left, first) << width;
    }
}

TEST_F(LayoutGroups, AcrossAColumnAFlexibleChildMayTakeTheWholeWidthAndAFixedOneItsPreferredWidth) {
    sr::Ref<GameObject> go = Make("column");
    SetSize(go, 100, 200);
    sr::Ref<VerticalLayoutGroup> column = Add<VerticalLayoutGroup>(go);
    column->set_padding(RectOffset::Create(10, 10, 4, 0));
    column->set_childForceExpandWidth(false);
    column->set_childForceExpandHeight(false);
    column->set_spacing(6);
    sr::Ref<GameObject> fixed = Child(go, 0, 50), flexible = Child(go, 0, 50, 1), wide = Child(go, 0, 120);
    for (const auto& child : {fixed, flexible, wide}) child->GetComponent<LayoutElement>()->set_preferredHeight(20);
    WillRender();
    EXPECT_FLOAT_EQ(PlacementOf(RectOf(fixed)).width, 50);
    EXPECT_FLOAT_EQ(PlacementOf(RectOf(flexible)).width, 80);  // the inner width, clamped by the full 100
    EXPECT_FLOAT_EQ(PlacementOf(RectOf(wide)).width, 80);
    EXPECT_FLOAT_EQ(PlacementOf(RectOf(fixed)).left, 10);
    EXPECT_FLOAT_EQ(PlacementOf(RectOf(flexible)).top, 30);
    EXPECT_FLOAT_EQ(PlacementOf(RectOf(wide)).top, 56);
    EXPECT_EQ(column->get_preferredHeight(), 4 + 20 * 3 + 6 * 2);
    EXPECT_EQ(column->get_preferredWidth(), 140);  // the widest child and the padding
}

class GridLayout : public LayoutGroups {
protected:
    sr::Ref<GridLayoutGroup> MakeGrid(int children, float width, float height) {
        root = Make("grid");
        SetSize(root, width, height);
        sr::Ref<GridLayoutGroup> grid = Add<GridLayoutGroup>(root);
        cells.clear();
        for (int i = 0; i < children; ++i) cells.push_back(Make("cell", root));
        return grid;
    }
    sr::Ref<GameObject> root;
    std::vector<sr::Ref<GameObject>> cells;
};

TEST_F(GridLayout, AFlexibleGridFromTheLowerRightCornerFillsLeftwardsThenUpwards) {
    sr::Ref<GridLayoutGroup> grid = MakeGrid(7, 330, 400);
    grid->set_spacing(Vector2(10, 10));
    grid->set_startCorner(GridLayoutGroup::Corner::LowerRight);
    WillRender();
    EXPECT_EQ(grid->get_preferredWidth(), 320);  // ceil(sqrt 7) = 3 columns
    EXPECT_EQ(grid->get_minWidth(), 100);
    EXPECT_EQ(grid->get_minHeight(), 320);  // floor(340.001 / 110) = 3 columns, so 3 rows
    EXPECT_EQ(grid->get_flexibleWidth(), -1);
    const float expected[7][2] = {{220, 220}, {110, 220}, {0, 220}, {220, 110}, {110, 110}, {0, 110}, {220, 0}};
    for (int i = 0; i < 7; ++i) {
        const Placed p = PlacementOf(RectOf(cells[i]));
        EXPECT_FLOAT_EQ(p.left, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(p.top, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(p.width, 100) << i;
        EXPECT_EQ(RectOf(cells[i])->get_anchorMin(), Vector2(0, 1)) << i;
    }
}

TEST_F(GridLayout, FixedCountsGiveTheOtherDimensionAndAreNeverBelowOne) {
    struct Case {
        GridLayoutGroup::Constraint constraint;
        int count, children;
        float preferredWidth, minHeight;
    } cases[] = {
        {GridLayoutGroup::Constraint::FixedRowCount, 2, 5, 300, 200},  // ceil(2.5 - 0.001) = 3 columns
        {GridLayoutGroup::Constraint::FixedRowCount, 2, 4, 200, 200},  // ceil(2 - 0.001) = 2
        {GridLayoutGroup::Constraint::FixedColumnCount, 3, 7, 300, 300},
        {GridLayoutGroup::Constraint::FixedColumnCount, 0, 3, 100, 300},  // stored as 1
    };
    for (const Case& c : cases) {
        sr::Ref<GridLayoutGroup> grid = MakeGrid(c.children, 500, 500);
        grid->set_constraint(c.constraint);
        grid->set_constraintCount(c.count);
        WillRender();
        EXPECT_EQ(grid->get_constraintCount(), std::max(c.count, 1));
        EXPECT_EQ(grid->get_preferredWidth(), c.preferredWidth) << c.count << " of " << c.children;
        EXPECT_EQ(grid->get_minHeight(), c.minHeight) << c.count << " of " << c.children;
    }
    sr::Ref<GridLayoutGroup> grid = MakeGrid(0, 100, 100);
    grid->set_constraintCount(-5);
    EXPECT_EQ(grid->get_constraintCount(), 1);
}

// A cell and spacing of 0 or less: placement puts every child in one row,
// while the row estimate follows the saturating float-to-int conversion.
TEST_F(GridLayout, ACellWithNoWidthPutsEveryChildInOneRow) {
    sr::Ref<GridLayoutGroup> grid = MakeGrid(3, 100, 100);
    grid->set_cellSize(Vector2(0, 20));
    WillRender();
    EXPECT_EQ(grid->get_minHeight(), 20);  // +infinity columns: one row
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(PlacementOf(RectOf(cells[i])).top, 0) << i;
    grid->set_cellSize(Vector2(-10, 20));
    WillRender();
    EXPECT_EQ(grid->get_minHeight(), 60);  // a negative quotient: one column, three rows
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(PlacementOf(RectOf(cells[i])).top, 0) << i;
}

TEST_F(LayoutGroups, SettersMarkTheGroupOnlyOnARealChange) {
    sr::Ref<GameObject> go = Make("grid");
    sr::Ref<GridLayoutGroup> grid = Add<GridLayoutGroup>(go);
    WillRender();
    ASSERT_EQ(Queued(), 0);
    grid->set_cellSize(Vector2(100, 100));
    grid->set_constraintCount(2);
    grid->set_childAlignment(TextAnchor::UpperLeft);
    grid->set_padding(grid->get_padding());
    grid->get_padding()->set_left(30);  // in place: nothing is marked
    EXPECT_EQ(Queued(), 0);
    grid->set_cellSize(Vector2(100, 100.00001f));  // within the vectors' ==, but not equal
    EXPECT_EQ(Queued(), 1);
    WillRender();
    grid->set_padding(RectOffset::Create(30, 0, 0, 0));  // another offset
    EXPECT_EQ(Queued(), 1);
    WillRender();
    grid->set_enabled(false);
    WillRender();
    grid->set_spacing(Vector2(4, 4));  // an inactive group asks for nothing
    EXPECT_EQ(Queued(), 0);
}

TEST_F(LayoutGroups, AChildAddedOrRemovedMarksTheGroup) {
    sr::Ref<GameObject> go = Make("row");
    SetSize(go, 200, 40);
    Add<HorizontalLayoutGroup>(go);
    sr::Ref<GameObject> loose = Make("loose");
    WillRender();
    ASSERT_EQ(Queued(), 0);
    SetParent(loose, go);
    EXPECT_EQ(Queued(), 1);
    WillRender();
    EXPECT_FLOAT_EQ(PlacementOf(RectOf(loose)).width, 200);
    SetParent(loose, nullptr);
    EXPECT_EQ(Queued(), 1);
}

TEST_F(LayoutGroups, ANestedGroupResizedByItsParentDoesNotMarkItselfARootGroupDoes) {
    sr::Ref<GameObject> outer = Make("outer");
    SetSize(outer, 200, 100);
    sr::Ref<VerticalLayoutGroup> column = Add<VerticalLayoutGroup>(outer);
    sr::Ref<GameObject> inner = Make("inner", outer);
    sr::Ref<HorizontalLayoutGroup> row = Add<HorizontalLayoutGroup>(inner);
    Child(inner, 0, 40);
    WillRender();
    EXPECT_FALSE(row->get_isRootLayoutGroup());
    EXPECT_TRUE(column->get_isRootLayoutGroup());
    EXPECT_FLOAT_EQ(PlacementOf(RectOf(inner)).width, 200);
    EXPECT_EQ(Queued(), 0);  // the parent's placement of the row queued nothing more
    RectOf(inner)->set_sizeDelta(Vector2(150, 50));
    EXPECT_EQ(Queued(), 0);
    RectOf(outer)->set_sizeDelta(Vector2(180, 100));
    EXPECT_EQ(Queued(), 1);
    WillRender();
    EXPECT_FLOAT_EQ(PlacementOf(RectOf(inner)).width, 180);
}

}  // namespace
}  // namespace uilib
