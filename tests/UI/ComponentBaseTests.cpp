// The UI component base on live game objects, and the component queries by
// interface the library makes.
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/CanvasGroup.h"
#include "ScriptAPI/Object.h"
#include "tests/UI/UILibraryTestClasses.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine;

namespace uilib {
namespace {

using ComponentList = System::Collections::Generic::List<sr::Ref<Component>>;

class ComponentBase : public UILibraryTest {};

TEST_F(ComponentBase, ActiveNeedsTheComponentEnabledAndItsGameObjectActiveInTheHierarchy) {
    sr::Ref<GameObject> parent = Make("parent");
    sr::Ref<GameObject> child = Make("child", parent);
    sr::Ref<HookProbe> probe = Add<HookProbe>(child);
    EXPECT_TRUE(probe->IsActive());
    EXPECT_EQ(probe->enables, 1);
    probe->set_enabled(false);
    EXPECT_FALSE(probe->IsActive());
    probe->set_enabled(true);
    parent->SetActive(false);
    EXPECT_FALSE(probe->IsActive());
    parent->SetActive(true);
    EXPECT_TRUE(probe->IsActive());
    EXPECT_EQ(probe->enables, 3);
}

TEST_F(ComponentBase, ADestroyedComponentStillHeldAnswersDestroyed) {
    sr::Ref<GameObject> go = Make("element");
    sr::Ref<HookProbe> probe = Add<HookProbe>(go);
    EXPECT_FALSE(probe->IsDestroyed());
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(probe));
    EXPECT_TRUE(probe->IsDestroyed());
}

TEST_F(ComponentBase, EngineMessagesReachTheHooksNamedAfterThem) {
    sr::Ref<GameObject> go = Make("element");
    sr::Ref<HookProbe> probe = Add<HookProbe>(go);
    SetSize(go, 10, 20);
    EXPECT_GE(probe->dimensionChanges, 1);
}

// Interface searches find script components implementing the interface and
// engine components whose script class does, in component order.
TEST_F(ComponentBase, ComponentsAreFoundByInterface) {
    sr::Ref<GameObject> go = Make("element");
    sr::Ref<HookProbe> first = Add<HookProbe>(go);
    sr::Ref<CanvasGroup> group = Add<CanvasGroup>(go);
    sr::Ref<HookProbe> second = Add<HookProbe>(go);
    sr::Ref<ComponentList> list = ComponentList::New();
    go->get_transform()->GetComponents(sr::GetSystemType<ITestMarker>(), list);
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ((*list)[0].get(), first.get());
    EXPECT_EQ((*list)[1].get(), second.get());
    EXPECT_EQ(dynamic_cast<ITestMarker*>((*list)[1].get())->Mark(), 7);

    list->Clear();
    go->get_transform()->GetComponents(sr::GetSystemType<ICanvasHitFilter>(), list);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ((*list)[0].get(), group.get());
}

}  // namespace
}  // namespace uilib
