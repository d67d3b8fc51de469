// Layout queries merged by priority, rebuild requests for the layout root,
// and the order of the four passes.
#include "UI/Core/CanvasRebuildRegistry.h"
#include "UI/Layout/LayoutElement.h"
#include "UI/Layout/LayoutRebuilder.h"
#include "UI/Layout/LayoutUtility.h"
#include "tests/UI/UILibraryTestClasses.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;

namespace uilib {
namespace {

class Layout : public UILibraryTest {};

TEST_F(Layout, TheHighestPriorityWithAnOpinionWins) {
    sr::Ref<GameObject> go = Make("element");
    sr::Ref<TextLike> text = Add<TextLike>(go);
    sr::Ref<LayoutElement> element = Add<LayoutElement>(go);
    sr::Ref<RectTransform> rect = RectOf(go);
    element->set_preferredWidth(80);
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 80);
    sr::Ref<Component> source;
    LayoutUtility::GetLayoutProperty(rect, [](ILayoutElement& e) { return e.get_preferredWidth(); }, 0, source);
    EXPECT_EQ(source.get(), element.get());
    element->set_preferredWidth(-1);  // no opinion: the text's value stands
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 120);
    element->set_preferredWidth(80);
    element->set_enabled(false);
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 120);
    text->minWidth = 200;
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 200);  // never below the minimum
    EXPECT_EQ(LayoutUtility::GetMinWidth(rect), 200);
    EXPECT_EQ(LayoutUtility::GetFlexibleHeight(rect), 0);
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(nullptr), 0);
}

TEST_F(Layout, AmongEqualPrioritiesTheLargerValueWinsWhicheverComesFirst) {
    for (auto [first, second] : {std::pair{50.f, 70.f}, std::pair{70.f, 50.f}}) {
        sr::Ref<GameObject> go = Make("element");
        Add<TextLike>(go)->preferredWidth = first;
        Add<TextLike>(go)->preferredWidth = second;
        EXPECT_EQ(LayoutUtility::GetPreferredWidth(RectOf(go)), 70) << first << ", " << second;
    }
}

class LayoutPasses : public UILibraryTest {
protected:
    void SetUp() override {
        UILibraryTest::SetUp();
        vertical = Make("vertical");
        horizontal = Make("horizontal", vertical);
        leaf = Make("leaf", horizontal);
        Add<ProbeGroup>(vertical);
        Add<ProbeGroup>(horizontal);
        Add<TextLike>(leaf);
        WillRender();
        Journal().clear();
    }
    sr::Ref<GameObject> vertical, horizontal, leaf;
};

TEST_F(LayoutPasses, OneRequestForTheOutermostGroupRunsInputsBottomUpAndControllersTopDown) {
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(leaf));
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(leaf));
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(horizontal));
    EXPECT_EQ(CanvasRebuildRegistry::instance().LayoutQueueCount(), 1);
    WillRender();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"leaf:inputH", "horizontal:inputH", "vertical:inputH",
                                                   "vertical:setH", "horizontal:setH", "leaf:inputV",
                                                   "horizontal:inputV", "vertical:inputV", "vertical:setV",
                                                   "horizontal:setV"}));
}

// The engine asks for driven properties to be applied again (a rect
// transform loaded or deactivated): the layout that holds it is rebuilt.
TEST_F(LayoutPasses, AReapplyNotificationRequestsTheLayoutThatHoldsTheRectangle) {
    RectTransform::SendReapplyDrivenProperties(RectOf(leaf));
    EXPECT_EQ(CanvasRebuildRegistry::instance().LayoutQueueCount(), 1);
    WillRender();
    ASSERT_FALSE(Journal().empty());
    EXPECT_EQ(Journal()[3], "vertical:setH");
}

TEST_F(LayoutPasses, ARectangleWithoutAGroupAboveOrAControllerOfItsOwnQueuesNothing) {
    sr::Ref<GameObject> loose = Make("loose");
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(loose));
    EXPECT_EQ(CanvasRebuildRegistry::instance().LayoutQueueCount(), 0);
    // A disabled group above does not carry the request upwards.
    vertical->GetComponent<ProbeGroup>()->set_enabled(false);
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(leaf));
    WillRender();
    EXPECT_EQ(Journal().front(), "leaf:inputH");
    EXPECT_EQ(Journal()[2], "horizontal:setH");
}

}  // namespace
}  // namespace uilib
