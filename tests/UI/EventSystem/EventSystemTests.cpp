// The event system: the current instance, module choice, selection and the
// order of merged hits.
#include "ScriptAPI/Camera.h"
#include "UI/EventSystem/EventDispatch.h"
#include "UI/EventSystem/EventSystem.h"
#include "tests/UI/EventSystem/EventTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;

namespace uievent {
namespace {

using Entries = std::vector<std::string>;

class EventSystems : public EventTest {
protected:
    // A system with one scripted module that wants to run.
    sr::Ref<ScriptedModule> SystemWithModule(const char* name) {
        // Without script assets in the tests the required system is added
        // by hand, first, as the data lists it.
        sr::Ref<GameObject> go = Make(name);
        Add<EventSystem>(go);
        sr::Ref<ScriptedModule> module = Add<ScriptedModule>(go);
        module->label = name;
        module->wants = true;
        return module;
    }
    static sr::Ref<EventSystem> SystemOf(const sr::Ref<ScriptedModule>& module) {
        return module->GetComponent<EventSystem>();
    }
};

TEST_F(EventSystems, OnlyTheCurrentSystemRuns) {
    sr::Ref<ScriptedModule> first = SystemWithModule("first");
    sr::Ref<ScriptedModule> second = SystemWithModule("second");
    EXPECT_EQ(EventSystem::get_current(), SystemOf(first));
    for (int frame = 0; frame < 2; ++frame) {
        SystemOf(first)->Update();
        SystemOf(second)->Update();
    }
    EXPECT_EQ(Log(), (Entries{"first.Activated", "first.Process"}));

    ResetEventLog();
    SystemOf(first)->set_enabled(false);
    EXPECT_EQ(EventSystem::get_current(), nullptr);
    SystemOf(second)->Update();
    EXPECT_EQ(Log(), (Entries{"first.Deactivated"}));
    SystemOf(second)->set_enabled(false);
    SystemOf(second)->set_enabled(true);
    EXPECT_EQ(EventSystem::get_current(), SystemOf(second));
    SystemOf(second)->Update();
    EXPECT_EQ(Log(), (Entries{"first.Deactivated", "second.Activated"}));
}

// A frame in which the active module changes, or the fallback picks one,
// processes nothing.
TEST_F(EventSystems, AFrameThatChangesTheModuleProcessesNothing) {
    sr::Ref<ScriptedModule> a = SystemWithModule("a");
    sr::Ref<ScriptedModule> b = Add<ScriptedModule>(a->get_gameObject());
    b->label = "b";
    a->wants = false;
    sr::Ref<EventSystem> system = SystemOf(a);
    system->Update();  // nobody wants: the fallback takes the first available
    system->Update();
    b->wants = true;
    system->Update();
    system->Update();
    EXPECT_EQ(Log(), (Entries{"a.Activated", "a.Process", "a.Deactivated", "b.Activated", "b.Process"}));
    EXPECT_EQ(system->activeInputModule().get(), b.get());
    EXPECT_EQ(system->modules()->Count(), 2);
    b->set_enabled(false);
    EXPECT_EQ(system->modules()->Count(), 1);
}

TEST_F(EventSystems, SelectingSendsDeselectAndSelectOnlyOnAChange) {
    sr::Ref<EventSystem> system = Add<EventSystem>(Make("system"));
    sr::Ref<GameObject> a = Make("a"), b = Make("b");
    Add<SelectProbe>(a);
    Add<SelectProbe>(b);
    system->SelectObject(a);
    system->SelectObject(a);
    system->SelectObject(b);
    system->SelectObject(nullptr);
    EXPECT_EQ(Log(), (Entries{"a.Select", "a.Deselect", "b.Select", "b.Deselect"}));
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(system->lastSelectedGameObject(), nullptr);
    EXPECT_FALSE(system->IsPointerOverObject());
}

// The members kept for old callers say what replaced them, word for word.
TEST_F(EventSystems, ObsoleteMembersCarryTheirNotes) {
    const std::pair<const sr::Class*, const char*> members[] = {{EventSystem::StaticClass(), "lastSelectedGameObject"},
                                                                 {RaycasterBase::StaticClass(), "priority"}};
    const char* notes[] = {"lastSelectedGameObject is no longer supported",
                           "Please use sortOrderPriority and renderOrderPriority"};
    for (int i = 0; i < 2; ++i) {
        const sr::Method* method = sr::FindMethod(members[i].first, members[i].second, 0, 0);
        ASSERT_NE(method, nullptr) << members[i].second;
        ASSERT_EQ(method->attributes.size(), 1u);
        auto* note = static_cast<ObsoleteAttribute*>(method->attributes[0].get());
        EXPECT_EQ(sr::ToUtf8(note->get_message().get()), notes[i]);
    }
    const sr::Field* field = UIPointerEventData::StaticClass()->FieldFromName("worldPosition");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(sr::ToUtf8(static_cast<ObsoleteAttribute*>(field->attributes[0].get())->get_message().get()),
              "Use either pointerCurrentRaycast.worldPosition or pointerPressRaycast.worldPosition");
}

TEST_F(EventSystems, SelectingFromASelectReceiverIsRefused) {
    sr::Ref<EventSystem> system = Add<EventSystem>(Make("system"));
    sr::Ref<GameObject> a = Make("a"), b = Make("b");
    Add<SelectProbe>(a);
    Add<SelectProbe>(b);
    OnNextEvent("a.Select", [&](const sr::Ref<UIEventData>&) { system->SelectObject(b); });
    scriptingtest::LogRecorder log;
    system->SelectObject(a);
    EXPECT_EQ(log.With("Attempted to select b").size(), 1u);
    EXPECT_EQ(system->currentSelectedGameObject(), a);
    EXPECT_FALSE(system->selectionInProgress());
    EXPECT_EQ(Log(), Entries{"a.Select"});
}

TEST_F(EventSystems, HitsOrderByCameraDepthFirstThenByTheirOwnKeys) {
    sr::Ref<EventSystem> system = Add<EventSystem>(Make("system"));
    sr::Ref<GameObject> nearObject = Make("near"), farObject = Make("far");
    sr::Ref<ScriptedRaycaster> low = Add<ScriptedRaycaster>(MakeAt("low", Vector3f(0, 0, 0), {"Camera"}));
    low->camera = low->GetComponent<Camera>();
    low->camera->set_depth(0);
    low->Hit(nearObject, 1.0f);
    sr::Ref<ScriptedRaycaster> high = Add<ScriptedRaycaster>(MakeAt("high", Vector3f(0, 0, 0), {"Camera"}));
    high->camera = high->GetComponent<Camera>();
    high->camera->set_depth(1);
    high->Hit(farObject, 50.0f);
    // Two equal hits of one raycaster: the nearer, then the first appended.
    high->Hit(nearObject, 20.0f);
    high->Hit(farObject, 20.0f);

    sr::Ref<RaycastHitList> hits = RaycastHitList::New();
    system->CollectHits(UIPointerEventData::New(system), hits);
    ASSERT_EQ(hits->Count(), 4);
    std::vector<std::pair<std::string, float>> order;
    for (int32_t i = 0; i < hits->Count(); ++i)
        order.emplace_back(sr::ToUtf8((*hits)[i].get_hitObject()->get_name().get()), (*hits)[i].distance);
    EXPECT_EQ(order, (std::vector<std::pair<std::string, float>>{{"near", 20}, {"far", 20}, {"far", 50}, {"near", 1}}));

    // Within one raycaster the sorting layer outranks the distance.
    UIRaycastHit a, b;
    a.distance = 1;
    b.distance = 9;
    b.sortingLayer = 1;
    EXPECT_GT(EventSystem::CompareHits(a, b), 0);
    b.sortingLayer = 0;
    EXPECT_LT(EventSystem::CompareHits(a, b), 0);
}

TEST_F(EventSystems, InactiveRaycastersAreNotAsked) {
    sr::Ref<EventSystem> system = Add<EventSystem>(Make("system"));
    sr::Ref<GameObject> holder = Make("holder");
    sr::Ref<ScriptedRaycaster> raycaster = Add<ScriptedRaycaster>(holder);
    raycaster->Hit(holder);
    sr::Ref<RaycastHitList> hits = RaycastHitList::New();
    system->CollectHits(UIPointerEventData::New(system), hits);
    EXPECT_EQ(hits->Count(), 1);
    holder->SetActive(false);
    system->CollectHits(UIPointerEventData::New(system), hits);
    EXPECT_EQ(hits->Count(), 0);
}

}  // namespace
}  // namespace uievent
