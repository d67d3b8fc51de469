// Typed events: stored calls from the data before run-time listeners, their
// modes, the lookup on base classes, and the typed calls' argument checks.
#include "UI/Controls/Button.h"
#include "UI/Core/UIEvents.h"
#include "tests/UI/UILibraryTestClasses.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;
using Events::ListenerMode;

namespace uilib {
namespace {

using FloatEvent = ScriptEvent<float>;

class UIEvents : public UILibraryTest {
protected:
    void SetUp() override {
        UILibraryTest::SetUp();
        target = Add<HookProbe>(Make("listener"));
    }
    void Store(const char* method, ListenerMode mode, std::function<void(Events::StoredCall&)> edit = {}) {
        sr::Ref<Events::StoredCall> call = sr::New<Events::StoredCall>();
        call->m_Target = target;
        call->m_MethodName = sr::Str(method);
        call->m_Mode = mode;
        if (edit) edit(*call);
        event->get_storedCalls()->m_Calls->Add(call);
        event->DirtyPersistentCalls();
    }
    sr::Ref<HookProbe> target;
    sr::Ref<FloatEvent> event = sr::New<FloatEvent>();
    sr::Ref<FloatEvent::Action> runtime =
        FloatEvent::Action::FromFunction(+[](float v) { Journal().push_back("runtime " + std::to_string(v)); });
};

TEST_F(UIEvents, StoredCallsRunBeforeRunTimeListenersInTheirModes) {
    event->AddListener(runtime);
    Store("TakeInt", ListenerMode::Int, [](Events::StoredCall& c) { c.m_Arguments->m_IntArgument = 7; });
    Store("TakeFloat", ListenerMode::Float, [](Events::StoredCall& c) { c.m_Arguments->m_FloatArgument = 1.5f; });
    Store("TakeFloat", ListenerMode::EventDefined);
    Store("Heard", ListenerMode::Void);  // only on the target's base class
    Store("Ping", ListenerMode::Void, [](Events::StoredCall& c) { c.m_CallState = 0; });
    Store("Missing", ListenerMode::Void);
    event->Invoke(2.5f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"int 7", "float 1.500000", "float 2.500000", "heard",
                                                   "runtime 2.500000"}));
}

TEST_F(UIEvents, AListenerAddedTwiceRunsTwiceAndOneRemovalTakesBoth) {
    event->Invoke(1.0f);  // no listeners: nothing
    event->AddListener(runtime);
    event->AddListener(runtime);
    event->Invoke(1.0f);
    EXPECT_EQ(Journal().size(), 2u);
    Journal().clear();
    event->RemoveListener(runtime);
    event->Invoke(1.0f);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(UIEvents, ATypedCallRefusesAWrongCountOrTypeAndCallsNothing) {
    sr::Ref<EventCall<float>> call = EventCall<float>::Create(runtime);
    sr::Ref<ObjectArray> two = ObjectArray::New(2);
    (*two)[0] = sr::Box(1.0f);
    (*two)[1] = sr::Box(2.0f);
    sr::Ref<ObjectArray> boxedInt = ObjectArray::New(1);
    (*boxedInt)[0] = sr::Box(int32_t(1));
    EXPECT_THROW(call->Invoke(two), sr::Error<System::ArgumentException>);
    EXPECT_THROW(call->Invoke(boxedInt), sr::Error<System::ArgumentException>);
    EXPECT_TRUE(Journal().empty());
    sr::Ref<ObjectArray> one = ObjectArray::New(1);
    (*one)[0] = sr::Box(3.0f);
    call->Invoke(one);
    EXPECT_EQ(Journal(), std::vector<std::string>{"runtime 3.000000"});
}

TEST_F(UIEvents, AStoredArgumentCallIgnoresTheEventsArgumentAndAGoneTargetIsNotCalled) {
    const sr::Method* takeFloat = Events::PersistentEventBase::GetValidMethodInfo(
        sr::Ref<System::Object>(target), sr::Str("TakeFloat"), {sr::ClassOf<float>()});
    ASSERT_NE(takeFloat, nullptr);
    sr::Ref<FixedArgumentCall<float>> fixed =
        FixedArgumentCall<float>::Create(sr::Ref<System::Object>(target), takeFloat, 0.25f);
    sr::Ref<EventCall<float>> bound = EventCall<float>::Create(sr::Ref<System::Object>(target), takeFloat);
    sr::Ref<ObjectArray> one = ObjectArray::New(1);
    (*one)[0] = sr::Box(9.0f);
    fixed->Invoke(one);
    EXPECT_EQ(Journal(), std::vector<std::string>{"float 0.250000"});
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(target));
    Journal().clear();
    bound->Invoke(one);
    fixed->Invoke(one);
    EXPECT_TRUE(Journal().empty());
}

// Loading drops the run-time forms of the stored calls: the next click runs
// the calls that were read, not the ones an earlier click made.
TEST_F(UIEvents, AButtonClickRunsTheStoredCallsLastRead) {
    sr::Ref<Button> button = Add<Button>(Make("button"));
    sr::Ref<ButtonClickEvent> click = button->get_onClick();
    sr::Ref<Events::StoredCall> call = sr::New<Events::StoredCall>();
    call->m_Target = target;
    call->m_MethodName = sr::Str("Ping");
    call->m_Mode = ListenerMode::Void;
    click->get_storedCalls()->m_Calls->Add(call);
    click->DirtyPersistentCalls();
    click->Invoke();
    EXPECT_EQ(Journal(), std::vector<std::string>{"ping"});
    call->m_MethodName = sr::Str("Heard");
    Reload(button);
    Journal().clear();
    ASSERT_EQ(button->get_onClick(), click);
    click->Invoke();
    EXPECT_EQ(Journal(), std::vector<std::string>{"heard"});
}

}  // namespace
}  // namespace uilib
