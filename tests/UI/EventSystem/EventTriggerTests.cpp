// Event triggers: stored calls wired per event kind.
#include "ScriptAPI/ScriptEvent.h"
#include "UI/EventSystem/EventDispatch.h"
#include "UI/EventSystem/EventTrigger.h"
#include "tests/UI/EventSystem/EventTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;

namespace uievent {
namespace {

using Entries = std::vector<std::string>;

class EventTriggers : public EventTest {
protected:
    // An entry of the kind whose callback holds one stored call.
    sr::Ref<TriggerEntry> Entry(EventTriggerType type, const char* method, Events::ListenerMode mode,
                                int32_t value = 0) {
        sr::Ref<TriggerEntry> entry = sr::New<TriggerEntry>();
        entry->eventType = type;
        sr::Ref<Events::StoredCall> call = sr::New<Events::StoredCall>();
        call->m_Target = target;
        call->m_MethodName = sr::Str(method);
        call->m_Mode = mode;
        call->m_Arguments->m_IntArgument = value;
        entry->callback->get_storedCalls()->m_Calls->Add(call);
        entry->callback->DirtyPersistentCalls();
        return entry;
    }
    void SetUp() override {
        EventTest::SetUp();
        go = Make("trigger");
        trigger = Add<EventTrigger>(go);
        target = Add<TriggerTarget>(go);
    }
    sr::Ref<GameObject> go;
    sr::Ref<EventTrigger> trigger;
    sr::Ref<TriggerTarget> target;
};

TEST_F(EventTriggers, EntriesOfTheEventsKindFireInListOrder) {
    EXPECT_EQ(sr::New<TriggerEntry>()->eventType, EventTriggerType::PointerClick);
    EXPECT_EQ(int32_t(EventTriggerType::PointerClick), 4);
    sr::Ref<EventTrigger::Entries> entries = EventTrigger::Entries::New();
    entries->Add(Entry(EventTriggerType::PointerClick, "Mark", Events::ListenerMode::Int, 1));
    entries->Add(Entry(EventTriggerType::PointerDown, "Mark", Events::ListenerMode::Int, 9));
    entries->Add(Entry(EventTriggerType::PointerClick, "Mark", Events::ListenerMode::Int, 2));
    entries->Add(Entry(EventTriggerType::Submit, "Seen", Events::ListenerMode::EventDefined));
    trigger->set_triggers(entries);
    EventDispatch::Send(go, UIPointerEventData::New(nullptr), EventDispatch::pointerClickHandler());
    EXPECT_EQ(Log(), (Entries{"mark 1", "mark 2"}));
    ResetEventLog();
    // The event's own record reaches an event-defined call unchanged.
    EventDispatch::Send(go, UIEventData::New(nullptr), EventDispatch::submitHandler());
    EXPECT_EQ(Log(), Entries{"seen UIEventData"});
}

TEST_F(EventTriggers, WithoutAnEntryListEveryEventIsIgnored) {
    ASSERT_EQ(trigger->get_triggers(), nullptr);
    EXPECT_TRUE(EventDispatch::Send(go, UIPointerEventData::New(nullptr), EventDispatch::pointerClickHandler()));
    EXPECT_TRUE(EventDispatch::Send(go, UIAxisEventData::New(nullptr), EventDispatch::moveHandler()));
    EXPECT_TRUE(Log().empty());
}

// A failing callback ends the trigger's handling of the event; the
// dispatch logs it.
TEST_F(EventTriggers, AFailingCallbackSkipsTheLaterEntries) {
    sr::Ref<EventTrigger::Entries> entries = EventTrigger::Entries::New();
    entries->Add(Entry(EventTriggerType::PointerClick, "Mark", Events::ListenerMode::Int, 1));
    entries->Add(Entry(EventTriggerType::PointerClick, "Fail", Events::ListenerMode::Void));
    entries->Add(Entry(EventTriggerType::PointerClick, "Mark", Events::ListenerMode::Int, 3));
    trigger->set_triggers(entries);
    scriptingtest::LogRecorder log;
    EventDispatch::Send(go, UIPointerEventData::New(nullptr), EventDispatch::pointerClickHandler());
    EXPECT_EQ(Log(), Entries{"mark 1"});
    EXPECT_EQ(log.With("callback broke").size(), 1u);
}

}  // namespace
}  // namespace uievent
