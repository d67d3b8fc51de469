// Once warmed up, a frame in which nothing changes allocates nothing: the
// canvas with the showcase's panels (a graphic with a shadow, a mask with a
// child) through ten will-render notifications as hook 19 raises them.
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "UI/Core/Mask.h"
#include "tests/UI/UILibraryTestClasses.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;

namespace uilib {
namespace {

// Blocks made by every allocator of the memory manager so far.
uint64_t BlocksMade() {
    MemoryManager& manager = GetMemoryManager();
    uint64_t made = 0;
    for (int i = 0; i < manager.GetAllocatorCount(); ++i)
        if (BaseAllocator* allocator = manager.GetAllocator(i)) made += allocator->GetAllocationsMade();
    return made;
}

class SteadyFrame : public UILibraryTest {};

TEST_F(SteadyFrame, AnUnchangedCanvasAllocatesNoBlockPerFrame) {
    sr::Ref<GameObject> canvas = MakeCanvas("canvas");
    sr::Ref<GameObject> panel = Make("panel", canvas);
    SetSize(panel, 40, 24);
    Add<TestGraphic>(panel)->set_color(Color(0.2f, 0.4f, 1, 1));
    Add<Shadow>(panel)->set_effectDistance(Vector2(4, -4));
    sr::Ref<GameObject> maskPanel = Make("mask", canvas);
    SetSize(maskPanel, 40, 24);
    Add<TestGraphic>(maskPanel);
    Add<Mask>(maskPanel);
    sr::Ref<GameObject> child = Make("child", maskPanel);
    SetSize(child, 60, 60);
    Add<TestGraphic>(child);

    auto frame = [] { ScriptStaticCall("OrvanEngine", "Canvas", "SendWillRenderCanvases").Invoke(); };
    for (int i = 0; i < 10; ++i) frame();
    const uint64_t before = BlocksMade();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(BlocksMade() - before, 0u);
}

}  // namespace
}  // namespace uilib
