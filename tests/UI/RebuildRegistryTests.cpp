// The canvas rebuild registry run by the canvases' will-render notification:
// the phase order, parents first, failures contained, and what registration
// does while the passes run.
#include "UI/Core/CanvasRebuildRegistry.h"
#include "tests/UI/UILibraryTestClasses.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;

namespace uilib {
namespace {

using Registry = CanvasRebuildRegistry;
using Phase = RebuildPhase;

class RebuildRegistry : public UILibraryTest {
protected:
    void SetUp() override {
        UILibraryTest::SetUp();
        parentObject = Make("parent");
        childObject = Make("child", parentObject);
        parent = ProbeElement::Make("parent", parentObject->get_transform());
        child = ProbeElement::Make("child", childObject->get_transform());
    }
    sr::Ref<GameObject> parentObject, childObject;
    sr::Ref<ProbeElement> parent, child;
};

TEST_F(RebuildRegistry, LayoutPhasesRunParentsFirstThenTheGraphicPhases) {
    Registry::RegisterCanvasElementForLayoutRebuild(child.get());
    Registry::RegisterCanvasElementForLayoutRebuild(parent.get());
    Registry::RegisterCanvasElementForLayoutRebuild(child.get());
    Registry::RegisterCanvasElementForGraphicRebuild(child.get());
    WillRender();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"parent:0", "child:0", "parent:1", "child:1", "parent:2", "child:2",
                                                   "child:3", "child:4"}));
    Journal().clear();
    WillRender();  // both queues were emptied
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(Registry::IsRebuildingLayout());
    EXPECT_FALSE(Registry::IsRebuildingGraphics());
}

TEST_F(RebuildRegistry, AnElementThrowingInLayoutStillGetsTheLaterPhasesAndSoDoTheOthers) {
    parent->action = [] { throw sr::Error<System::InvalidOperationException>("layout failed"); };
    Registry::RegisterCanvasElementForLayoutRebuild(parent.get());
    Registry::RegisterCanvasElementForLayoutRebuild(child.get());
    scriptingtest::LogRecorder log;
    WillRender();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"parent:0", "child:0", "parent:1", "child:1", "parent:2", "child:2"}));
    EXPECT_EQ(log.With("layout failed").size(), 1u);
}

TEST_F(RebuildRegistry, GraphicRegistrationIsClosedDuringTheGraphicPhasesButOpenDuringLayout) {
    parent->actionPhase = Phase::BeforeRender;
    int32_t before = -1, after = -1;
    parent->action = [&] {
        before = Registry::instance().GraphicQueueCount();
        Registry::RegisterCanvasElementForGraphicRebuild(child.get());
        after = Registry::instance().GraphicQueueCount();
    };
    child->action = [&] { Registry::RegisterCanvasElementForGraphicRebuild(child.get()); };
    Registry::RegisterCanvasElementForLayoutRebuild(child.get());
    Registry::RegisterCanvasElementForGraphicRebuild(parent.get());
    scriptingtest::LogRecorder log;
    WillRender();
    EXPECT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(before, after);
    // The child queued itself from its layout rebuild: it is rebuilt in
    // this frame's graphic phases, after the parent queued before it.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"child:0", "child:1", "child:2", "parent:3", "child:3", "parent:4",
                                                   "child:4"}));
}

TEST_F(RebuildRegistry, LeavingTheRunningLayoutQueueIsRefusedButTheGraphicQueueIsLeft) {
    child->action = [&] { Registry::UnregisterCanvasElementForRebuild(child.get()); };
    Registry::RegisterCanvasElementForLayoutRebuild(child.get());
    Registry::RegisterCanvasElementForGraphicRebuild(child.get());
    scriptingtest::LogRecorder log;
    WillRender();
    EXPECT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"child:0", "child:1", "child:2"}));
}

TEST_F(RebuildRegistry, AnElementGoneBeforeTheNotificationIsDroppedUnbuilt) {
    Registry::RegisterCanvasElementForLayoutRebuild(child.get());
    Registry::RegisterCanvasElementForGraphicRebuild(child.get());
    Registry::RegisterCanvasElementForGraphicRebuild(parent.get());
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(childObject));
    WillRender();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"parent:3", "parent:4"}));
    EXPECT_EQ(Registry::instance().LayoutQueueCount(), 0);
    EXPECT_EQ(Registry::instance().GraphicQueueCount(), 0);
}

}  // namespace
}  // namespace uilib
