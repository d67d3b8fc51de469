// Event records and the dispatch of events to receiver components.
#include "ScriptAPI/Behaviour.h"
#include "UI/EventSystem/EventDispatch.h"
#include "UI/EventSystem/EventSystem.h"
#include "tests/UI/EventSystem/EventTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;

namespace uievent {
namespace {

class EventRecords : public EventTest {};
class Dispatch : public EventTest {};

using Entries = std::vector<std::string>;

TEST_F(EventRecords, AFreshPointerRecordHasItsDefaults) {
    sr::Ref<UIPointerEventData> record = UIPointerEventData::New(nullptr);
    EXPECT_EQ(record->pointerId, -1);
    EXPECT_TRUE(record->applyDragThreshold);
    EXPECT_EQ(record->button, PointerButton::Left);
    EXPECT_EQ(record->clickCount, 0);
    for (const UIRaycastHit* hit : {&record->pointerCurrentRaycast, &record->pointerPressRaycast}) {
        EXPECT_FALSE(hit->IsValid());
        EXPECT_EQ(hit->get_hitObject(), nullptr);
        EXPECT_EQ(hit->worldNormal, Vector3(0, 0, 0));
    }
    EXPECT_EQ(UIAxisEventData::New(nullptr)->direction, NavigationDirection::None);
    // A cleared hit's normal points up.
    UIRaycastHit hit;
    hit.distance = 3;
    hit.Clear();
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.worldNormal, Vector3(0, 1, 0));
}

TEST_F(EventRecords, PressTargetKeepsThePreviousOneOnlyOnAChange) {
    sr::Ref<GameObject> a = Make("a"), b = Make("b");
    sr::Ref<UIPointerEventData> record = UIPointerEventData::New(nullptr);
    record->set_pressTarget(a);
    record->set_pressTarget(b);
    EXPECT_EQ(record->get_previousPressTarget(), a);
    record->set_pressTarget(b);  // the same again: nothing moves
    EXPECT_EQ(record->get_previousPressTarget(), a);
    record->set_pressTarget(nullptr);
    EXPECT_EQ(record->get_pressTarget(), nullptr);
    EXPECT_EQ(record->get_previousPressTarget(), b);
}

TEST_F(EventRecords, AHitIsValidOnlyWhileItsObjectAndRaycasterLive) {
    sr::Ref<GameObject> go = Make("hit");
    sr::Ref<ScriptedRaycaster> raycaster = Add<ScriptedRaycaster>(Make("raycaster"));
    UIRaycastHit hit;
    hit.m_HitObject = go;
    EXPECT_FALSE(hit.IsValid());
    hit.raycaster = raycaster;
    EXPECT_TRUE(hit.IsValid());
    EXPECT_NE(sr::ToUtf8(hit.ToString().get()).find("hit"), std::string::npos);
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(go));
    EXPECT_FALSE(hit.IsValid());
}

// Of two receivers the first throws: both run, one exception is logged and
// the send reports a receiver.
TEST_F(Dispatch, AThrowingReceiverDoesNotStopTheOthers) {
    sr::Ref<GameObject> go = Make("button");
    Add<PointerProbe>(go);
    Add<PointerProbe>(go);
    OnNextEvent("button.Click", [](const sr::Ref<UIEventData>&) {
        throw sr::Error<System::InvalidOperationException>("receiver broke");
    });
    scriptingtest::LogRecorder log;
    EXPECT_TRUE(EventDispatch::Send(go, UIPointerEventData::New(nullptr), EventDispatch::pointerClickHandler()));
    EXPECT_EQ(Log(), (Entries{"button.Click", "button.Click"}));
    EXPECT_EQ(log.With("receiver broke").size(), 1u);
}

// A record of the wrong kind fails inside the receiver loop, logged like a
// receiver's exception.
TEST_F(Dispatch, ARecordOfTheWrongKindIsLoggedNotThrown) {
    sr::Ref<GameObject> go = Make("button");
    Add<PointerProbe>(go);
    scriptingtest::LogRecorder log;
    EXPECT_TRUE(EventDispatch::Send(go, UIEventData::New(nullptr), EventDispatch::pointerClickHandler()));
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(log.With("UIPointerEventData").size(), 1u);
}

TEST_F(Dispatch, OnlyEnabledActiveBehavioursReceiveWhileOtherComponentsAlways) {
    sr::Ref<GameObject> parent = Make("parent");
    sr::Ref<GameObject> go = Make("button", parent);
    sr::Ref<PointerProbe> probe = Add<PointerProbe>(go);
    sr::Ref<UIPointerEventData> data = UIPointerEventData::New(nullptr);

    probe->set_enabled(false);
    EXPECT_FALSE(EventDispatch::Send(go, data, EventDispatch::pointerClickHandler()));
    probe->set_enabled(true);
    parent->SetActive(false);
    EXPECT_FALSE(EventDispatch::Send(go, data, EventDispatch::pointerClickHandler()));
    EXPECT_FALSE(EventDispatch::IsEligibleComponent<IPointerClickReceiver>(sr::Ref<Component>(probe)));
    parent->SetActive(true);
    EXPECT_TRUE(EventDispatch::IsEligibleComponent<IPointerClickReceiver>(sr::Ref<Component>(probe)));
    EXPECT_FALSE(EventDispatch::IsEligibleComponent<IDragReceiver>(sr::Ref<Component>(probe)));
    EXPECT_TRUE(Log().empty());

    sr::Ref<PlainReceiver> plain = sr::New<PlainReceiver>();
    EXPECT_TRUE(EventDispatch::IsEligibleComponent<IPointerClickReceiver>(sr::Ref<Component>(plain)));
    EXPECT_THROW(EventDispatch::CollectReceivers(go, IPointerClickReceiver::StaticClass(), nullptr),
                 sr::Error<System::ArgumentNullException>);
}

TEST_F(Dispatch, SendUpHierarchyStopsAtTheFirstObjectWithAReceiver) {
    sr::Ref<GameObject> root = Make("root");
    sr::Ref<GameObject> parent = Make("parent", root);
    sr::Ref<GameObject> child = Make("child", parent);
    Add<PointerProbe>(root);
    Add<PointerProbe>(parent);
    Add<DragProbe>(child);
    sr::Ref<GameObject> took =
        EventDispatch::SendUpHierarchy(child, UIPointerEventData::New(nullptr), EventDispatch::pointerDownHandler());
    EXPECT_EQ(took, parent);
    EXPECT_EQ(Log(), Entries{"parent.Down"});
    EXPECT_EQ(EventDispatch::SendUpHierarchy(child, UIPointerEventData::New(nullptr), EventDispatch::dropHandler()),
              nullptr);
}

TEST_F(Dispatch, FindReceiverPassesOverDisabledReceivers) {
    EXPECT_EQ(EventDispatch::FindReceiver<IPointerClickReceiver>(nullptr), nullptr);
    sr::Ref<GameObject> parent = Make("parent");
    sr::Ref<GameObject> child = Make("child", parent);
    Add<ClickProbe>(parent);
    Add<ClickProbe>(child)->set_enabled(false);
    EXPECT_EQ(EventDispatch::FindReceiver<IPointerClickReceiver>(child), parent);
    EXPECT_EQ(EventDispatch::FindReceiver<IDropReceiver>(child), nullptr);
}

// A receiver that itself sends up another hierarchy leaves the outer walk
// its own chain: the outer walk answers the object that took its event.
TEST_F(Dispatch, ANestedHierarchySendKeepsTheOuterWalksChain) {
    sr::Ref<GameObject> root = Make("root");
    sr::Ref<GameObject> button = Make("button", root);
    sr::Ref<GameObject> child = Make("child", button);
    Add<PointerProbe>(button);
    sr::Ref<GameObject> otherRoot = Make("otherRoot");
    sr::Ref<GameObject> other = Make("other", Make("otherMiddle", otherRoot));
    Add<PointerProbe>(otherRoot);
    sr::Ref<GameObject> inner;
    OnNextEvent("button.Down", [&](const sr::Ref<UIEventData>& data) {
        inner = EventDispatch::SendUpHierarchy(other, data, EventDispatch::pointerDownHandler());
    });
    sr::Ref<GameObject> outer =
        EventDispatch::SendUpHierarchy(child, UIPointerEventData::New(nullptr), EventDispatch::pointerDownHandler());
    EXPECT_EQ(outer, button);
    EXPECT_EQ(inner, otherRoot);
    EXPECT_EQ(Log(), (Entries{"button.Down", "otherRoot.Down"}));
    EXPECT_EQ(EventDispatch::ChainsInUse(), 0);
}

}  // namespace

}  // namespace uievent
