// Script events: stored calls found by name and run before the run-time
// calls, their modes and stored arguments, and what is skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptEvent.h"
#include "ScriptAPITestSupport.h"

namespace {

using namespace OrvanEngine::Events;

std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

class Receiver : public OrvanEngine::Object {
    SR_CLASS_IN("EventTest", Receiver, OrvanEngine::Object);

public:
    void Ping() { Heard().push_back("ping"); }
    void Fail() {
        Heard().push_back("fail");
        throw sr::Error<System::InvalidOperationException>("listener failed");
    }
    void TakeInt(int32_t value) { Heard().push_back("int " + std::to_string(value)); }
    void TakeFloat(float value) { Heard().push_back("float " + std::to_string(value)); }
    void TakeText(sr::Ref<System::String> value) { Heard().push_back("text " + sr::ToUtf8(value.get())); }
    void TakeFlag(bool value) { Heard().push_back(value ? "flag on" : "flag off"); }
    void TakeObject(sr::Ref<OrvanEngine::Object> value) { Heard().push_back(value == nullptr ? "object null" : "object"); }
    void TakeReceiver(sr::Ref<Receiver> value) { Heard().push_back(value == nullptr ? "receiver null" : "receiver"); }
    // Only a non-primitive overload: a stored int call must skip it.
    void Boxed(sr::Ref<System::String>) { Heard().push_back("boxed"); }
    SR_METHOD(Ping);
    SR_METHOD(Fail);
    SR_METHOD(TakeInt);
    SR_METHOD(TakeFloat);
    SR_METHOD(TakeText);
    SR_METHOD(TakeFlag);
    SR_METHOD(TakeObject);
    SR_METHOD(TakeReceiver);
    SR_METHOD(Boxed);
};

// Finds Ping on its base.
class DerivedReceiver : public Receiver {
    SR_CLASS_IN("EventTest", DerivedReceiver, Receiver);
};

class Other : public OrvanEngine::Object {
    SR_CLASS_IN("EventTest", Other, OrvanEngine::Object);
};

template <class T>
sr::Ref<T> Alive() {
    static int native = 0;
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("EventTest");
        i->Add<Receiver>();
        i->Add<DerivedReceiver>();
        i->Add<Other>();
        return i;
    }();
    (void)image;
    sr::Ref<T> object = sr::New<T>();
    object->SetCachedPtr(&native);
    return object;
}

sr::Ref<StoredCall> Stored(const sr::Ref<OrvanEngine::Object>& target, const char* method, ListenerMode mode) {
    sr::Ref<StoredCall> call = sr::New<StoredCall>();
    call->m_Target = target;
    call->m_MethodName = sr::Str(method);
    call->m_Mode = mode;
    return call;
}

class ScriptEventTest : public ::testing::Test {
protected:
    void SetUp() override { Heard().clear(); }
    sr::Ref<ScriptEvent> event = sr::New<ScriptEvent>();
    void Store(const sr::Ref<StoredCall>& call) { event->get_storedCalls()->m_Calls->Add(call); }
};

TEST_F(ScriptEventTest, StoredCallsRunBeforeRunTimeCallsWithTheirStoredArguments) {
    sr::Ref<Receiver> receiver = Alive<Receiver>();
    sr::Ref<DerivedReceiver> derived = Alive<DerivedReceiver>();
    const sr::Method* ping = PersistentEventBase::GetValidMethodInfo(sr::Ref<System::Object>(receiver), sr::Str("Ping"), {});
    ASSERT_NE(ping, nullptr);
    event->AddCall(DelegateCall::Create(sr::Ref<System::Object>(receiver), ping));

    Store(Stored(receiver, "Ping", ListenerMode::EventDefined));
    sr::Ref<StoredCall> withInt = Stored(receiver, "TakeInt", ListenerMode::Int);
    withInt->m_Arguments->m_IntArgument = 7;
    Store(withInt);
    sr::Ref<StoredCall> withFloat = Stored(receiver, "TakeFloat", ListenerMode::Float);
    withFloat->m_Arguments->m_FloatArgument = 0.5f;
    Store(withFloat);
    sr::Ref<StoredCall> withText = Stored(receiver, "TakeText", ListenerMode::String);
    withText->m_Arguments->m_StringArgument = sr::Str("hi");
    Store(withText);
    sr::Ref<StoredCall> withFlag = Stored(receiver, "TakeFlag", ListenerMode::Bool);
    withFlag->m_Arguments->m_BoolArgument = true;
    Store(withFlag);
    Store(Stored(derived, "Ping", ListenerMode::Void));  // found on the base class

    event->Invoke();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"ping", "int 7", "float 0.500000", "text hi", "flag on", "ping", "ping"}));
    // Rebuilt only when dirty: a second invocation runs the same calls.
    Heard().clear();
    event->Invoke();
    EXPECT_EQ(Heard().size(), 7u);
}

TEST_F(ScriptEventTest, CallsThatCannotRunAreSkipped) {
    sr::Ref<Receiver> receiver = Alive<Receiver>();
    sr::Ref<Receiver> dead = sr::New<Receiver>();  // no native object
    Store(Stored(dead, "Ping", ListenerMode::Void));
    Store(Stored(receiver, "", ListenerMode::Void));
    sr::Ref<StoredCall> off = Stored(receiver, "Ping", ListenerMode::Void);
    off->m_CallState = 0;
    Store(off);
    Store(Stored(receiver, "Missing", ListenerMode::Void));
    Store(Stored(receiver, "Boxed", ListenerMode::Int));  // only a non-primitive overload
    Store(Stored(receiver, "Ping", ListenerMode(9)));
    event->Invoke();
    EXPECT_TRUE(Heard().empty()) << Heard().front();
}

TEST_F(ScriptEventTest, AnObjectArgumentOfTheWrongClassArrivesAsNull) {
    sr::Ref<Receiver> receiver = Alive<Receiver>();
    sr::Ref<StoredCall> fits = Stored(receiver, "TakeReceiver", ListenerMode::Object);
    fits->m_Arguments->m_ObjectArgument = Alive<DerivedReceiver>();
    fits->m_Arguments->m_ObjectArgumentTypeName = sr::Str("EventTest.Receiver, EventTest");
    Store(fits);
    sr::Ref<StoredCall> wrong = Stored(receiver, "TakeReceiver", ListenerMode::Object);
    wrong->m_Arguments->m_ObjectArgument = Alive<Other>();
    wrong->m_Arguments->m_ObjectArgumentTypeName = sr::Str("EventTest.Receiver, EventTest");
    Store(wrong);
    sr::Ref<StoredCall> plain = Stored(receiver, "TakeObject", ListenerMode::Object);  // no type name: Object
    plain->m_Arguments->m_ObjectArgument = Alive<Other>();
    Store(plain);
    event->Invoke();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"receiver", "receiver null", "object"}));
}

TEST_F(ScriptEventTest, RemovingAListenerRemovesEveryRunTimeEntryButNoStoredCall) {
    sr::Ref<Receiver> receiver = Alive<Receiver>();
    const sr::Method* ping = PersistentEventBase::GetValidMethodInfo(sr::Ref<System::Object>(receiver), sr::Str("Ping"), {});
    event->AddCall(DelegateCall::Create(sr::Ref<System::Object>(receiver), ping));
    event->AddCall(DelegateCall::Create(sr::Ref<System::Object>(receiver), ping));
    Store(Stored(receiver, "Ping", ListenerMode::Void));
    event->RemoveListener(receiver.get(), ping);
    event->Invoke();
    EXPECT_EQ(Heard(), std::vector<std::string>{"ping"});

    // Stored calls read anew replace the old run-time forms.
    event->get_storedCalls()->m_Calls->Clear();
    event->OnAfterDeserialize();
    Heard().clear();
    event->Invoke();
    EXPECT_TRUE(Heard().empty());
}

TEST_F(ScriptEventTest, CallsRefuseNullTargetsMethodsAndWrongArgumentCounts) {
    sr::Ref<Receiver> receiver = Alive<Receiver>();
    const sr::Method* ping = PersistentEventBase::GetValidMethodInfo(sr::Ref<System::Object>(receiver), sr::Str("Ping"), {});
    EXPECT_THROW(DelegateCall::Create(nullptr, ping), sr::Error<System::ArgumentNullException>);
    EXPECT_THROW(DelegateCall::Create(sr::Ref<System::Object>(receiver), nullptr), sr::Error<System::ArgumentNullException>);
    const sr::Method* takeInt =
        PersistentEventBase::GetValidMethodInfo(sr::Ref<System::Object>(receiver), sr::Str("TakeInt"), {sr::ClassOf<int32_t>()});
    ASSERT_NE(takeInt, nullptr);
    sr::Ref<ArgumentCall> call = ArgumentCall::Create(sr::Ref<System::Object>(receiver), takeInt, sr::Box(int32_t(3)));
    EXPECT_THROW(call->InvokeWith(ObjectArray::New(2)), sr::Error<System::ArgumentException>);
    EXPECT_THROW(PersistentEventBase::GetValidMethodInfo(nullptr, sr::Str("Ping"), {}), sr::Error<System::NullReferenceException>);
    EXPECT_NE(sr::ToUtf8(event->ToString().get()).find("OrvanEngine.Events.ScriptEvent"), std::string::npos);
}

// A listener that raises ends the pass and its exception reaches the
// caller; the next invocation runs only the calls it has then, not the
// stale pass again before them.
TEST_F(ScriptEventTest, ARaisingCallEndsThePassWithoutLeavingItForTheNextInvocation) {
    sr::Ref<Receiver> receiver = Alive<Receiver>();
    const sr::Ref<System::Object> target(receiver);
    const sr::Method* ping = PersistentEventBase::GetValidMethodInfo(target, sr::Str("Ping"), {});
    const sr::Method* fail = PersistentEventBase::GetValidMethodInfo(target, sr::Str("Fail"), {});
    event->AddCall(DelegateCall::Create(target, ping));
    event->AddCall(DelegateCall::Create(target, fail));
    event->AddCall(DelegateCall::Create(target, ping));
    EXPECT_THROW(event->Invoke(), sr::Error<System::InvalidOperationException>);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"ping", "fail"}));
    Heard().clear();
    event->RemoveListener(receiver.get(), fail);
    EXPECT_NO_THROW(event->Invoke());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"ping", "ping"}));
}

}  // namespace
