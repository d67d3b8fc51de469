// The event bus on plain script objects: order by priority, handlers found
// by name with the catch-all as fallback, the argument count rule, errors
// reaching the sender, nested sends and the change check of the walk.
#include <functional>
#include <string>
#include <vector>

#include "Game/Framework/Crc32.h"
#include "Game/Framework/EventBus.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::EventBus;
using Game::EventBusPriority;

std::vector<std::string>& BusCalls() {
    static std::vector<std::string> calls;
    return calls;
}

// Handlers of every form the bus meets: none, one parameter, the catch-all.
class BusListener : public System::Object {
    SR_CLASS(BusListener, System::Object);

public:
    explicit BusListener(std::string tag = "") : tag(std::move(tag)) {}
    std::string tag;
    std::function<void()> onPing;  // runs inside OnPing

    void OnPing() {
        BusCalls().push_back(tag + ":Ping");
        if (onPing) onPing();
    }
    void OnValue(int32_t value) { BusCalls().push_back(tag + ":Value " + std::to_string(value)); }
    void OnFail() {
        BusCalls().push_back(tag + ":Fail");
        throw sr::Error<System::ArgumentException>("handler failed");
    }

private:
    SR_METHOD(OnPing);
    SR_METHOD(OnValue);
    SR_METHOD(OnFail);
};

class CatchAllListener : public System::Object {
    SR_CLASS(CatchAllListener, System::Object);

public:
    void OnAnyEvent(sr::Ref<System::String> name) { BusCalls().push_back("any:" + name->ToUtf8()); }

private:
    SR_METHOD(OnAnyEvent);
};

class SilentListener : public System::Object {
    SR_CLASS(SilentListener, System::Object);
};

// A component that counts what reaches it.
class ScoreCounter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ScoreCounter, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, scored) = 0;
    void OnScored(int32_t points) { scored += points; }

private:
    SR_METHOD(OnScored);
};

using BusTestClasses = TestClassesOf<BusListener, CatchAllListener, SilentListener, ScoreCounter>;

class EventBusTest : BusTestClasses, public ::testing::Test {
protected:
    void SetUp() override {
        BusCalls().clear();
        EventBus::ResetTables();
    }
    void TearDown() override { EventBus::ResetTables(); }
    sr::Ref<BusListener> Listener(const char* tag) { return sr::New<BusListener>(tag); }
};

TEST_F(EventBusTest, ListenersAreCalledByAscendingPriorityAndASecondRegistrationKeepsTheFirst) {
    auto late = Listener("4"), first = Listener("0"), normal = Listener("2");
    EventBus::AddListenerWithPriority("Ping", late, EventBusPriority::Last);
    EventBus::AddListenerWithPriority("Ping", first, EventBusPriority::First);
    EventBus::AddListener("Ping", normal);
    // Asked again with another priority: still once, still last.
    EventBus::AddListenerWithPriority("Ping", late, EventBusPriority::First);
    EventBus::Send("Ping");
    EXPECT_EQ(BusCalls(), (std::vector<std::string>{"0:Ping", "2:Ping", "4:Ping"}));
    EXPECT_EQ(EventBus::GetListeners(sr::Str("Ping"), false)->Count(), 3);
}

TEST_F(EventBusTest, TheArgumentCountPicksWhichHandlersRun) {
    auto listener = Listener("a");
    auto any = sr::New<CatchAllListener>();
    for (const char* name : {"Value", "Ping"}) {
        EventBus::AddListener(name, listener);
        EventBus::AddListener(name, any);
    }
    EventBus::Send("Value");                          // one parameter, none sent: passed over
    EventBus::SendWithArgument("Value", nullptr);     // a null argument is none
    EventBus::SendWithArgument("Value", sr::Box(7));  // called
    EventBus::SendWithArgument("Ping", sr::Box(1));   // no parameter, one sent: passed over
    // The catch-all gets the event's name, whatever was sent.
    EXPECT_EQ(BusCalls(), (std::vector<std::string>{"any:Value", "any:Value", "a:Value 7", "any:Value", "any:Ping"}));
}

TEST_F(EventBusTest, AnArgumentOfTheWrongTypeReachesTheSender) {
    EventBus::AddListener("Value", Listener("a"));
    EXPECT_THROW(EventBus::SendWithArgument("Value", sr::Str("seven")), sr::Error<System::ArgumentException>);
    EXPECT_FALSE(EventBus::IsSending("Value"));
}

TEST_F(EventBusTest, AHandlersErrorStopsTheLaterListenersAndReachesTheSender) {
    auto before = sr::New<CatchAllListener>(), after = sr::New<CatchAllListener>();
    auto failing = Listener("failing");
    EventBus::AddListenerWithPriority("Fail", before, EventBusPriority::First);
    EventBus::AddListenerWithPriority("Fail", failing, EventBusPriority::Normal);
    EventBus::AddListenerWithPriority("Fail", after, EventBusPriority::Last);
    EXPECT_THROW(EventBus::Send("Fail"), sr::Error<System::ArgumentException>);
    EXPECT_EQ(BusCalls(), (std::vector<std::string>{"any:Fail", "failing:Fail"}));
    // The name left the list of sends in progress with the error.
    EXPECT_FALSE(EventBus::IsSending("Fail"));
}

TEST_F(EventBusTest, IsSendingHoldsThroughANestedSendUntilTheOuterOneEnds) {
    auto outer = Listener("outer");
    std::vector<bool> seen;
    int depth = 0;
    outer->onPing = [&] {
        seen.push_back(EventBus::IsSending("Ping"));
        if (depth++ == 0) {
            EventBus::Send("Ping");  // the same event again, in full
            seen.push_back(EventBus::IsSending("Ping"));
        }
    };
    EventBus::AddListener("Ping", outer);
    EXPECT_FALSE(EventBus::IsSending("Ping"));
    EventBus::Send("Ping");
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(BusCalls().size(), 2u);
    EXPECT_FALSE(EventBus::IsSending("Ping"));
    EXPECT_FALSE(EventBus::IsSending("ping"));  // exact text
}

TEST_F(EventBusTest, ChangingTheListenersOfTheEventBeingSentEndsTheSend) {
    auto first = Listener("first"), second = Listener("second");
    first->onPing = [&] { EventBus::RemoveListener("Ping", first); };
    EventBus::AddListenerWithPriority("Ping", first, EventBusPriority::First);
    EventBus::AddListener("Ping", second);
    EXPECT_THROW(EventBus::Send("Ping"), sr::Error<System::InvalidOperationException>);
    EXPECT_EQ(BusCalls(), (std::vector<std::string>{"first:Ping"}));
    EXPECT_FALSE(EventBus::IsSending("Ping"));
    // Listeners of other events may change during a send.
    second->onPing = [&] { EventBus::AddListener("Value", second); };
    EventBus::Send("Ping");
    EXPECT_EQ(EventBus::GetListeners(sr::Str("Value"), false)->Count(), 1);
}

TEST(NameHash, KnownValuesAndCaseModes) {
    using Game::Crc32;
    struct Case {
        const char16_t* text;
        Crc32::CaseMode mode;
        uint32_t key;
    };
    for (const Case& c :
         {Case{u"", Crc32::CaseMode::AsIs, 0xFFFFFFFFu}, Case{u"abc", Crc32::CaseMode::AsIs, 0xCADBBE3Du},
          Case{u"ABC", Crc32::CaseMode::Lower, 0xCADBBE3Du}, Case{u"abc", Crc32::CaseMode::Upper, 0x5C7CFCB7u},
          Case{u"ABC", Crc32::CaseMode(3), 0x5C7CFCB7u},
          Case{u"\u0141", Crc32::CaseMode::AsIs, 0x2C266174u}})  // only the low byte counts: as "A"
        EXPECT_EQ(Crc32::ComputeString(System::String::New(c.text), c.mode), c.key) << int(c.mode);
    EXPECT_EQ(Crc32::ComputeString(sr::Str("A"), Crc32::CaseMode::AsIs), 0x2C266174u);
    EXPECT_THROW(Crc32::ComputeString(nullptr, Crc32::CaseMode::AsIs), sr::Error<System::NullReferenceException>);
}

TEST_F(EventBusTest, NamesAreKeyedByTheirCaseSensitiveCrc) {
    auto upper = Listener("upper"), lower = Listener("lower");
    EventBus::AddListener("PING", upper);
    EventBus::AddListener("Ping", lower);
    EventBus::Send("Ping");
    EXPECT_EQ(BusCalls(), (std::vector<std::string>{"lower:Ping"}));
    // Two names of one key are one list: "Ping" and a text of its CRC.
    // ("plumless" and "buckeroo" are the textbook CRC-32 collision.)
    ASSERT_EQ(Game::Crc32::ComputeString(sr::Str("plumless"), Game::Crc32::CaseMode::AsIs),
              Game::Crc32::ComputeString(sr::Str("buckeroo"), Game::Crc32::CaseMode::AsIs));
    auto colliding = sr::New<CatchAllListener>();
    EventBus::AddListener("plumless", colliding);
    EventBus::AddListener("buckeroo", colliding);  // already registered through the other name
    EventBus::AddListener("buckeroo", upper);      // no handler: a record all the same, passed over
    BusCalls().clear();
    EventBus::Send("buckeroo");
    EXPECT_EQ(BusCalls(), (std::vector<std::string>{"any:buckeroo"}));
    EXPECT_EQ(EventBus::GetListeners(sr::Str("plumless"), false)->Count(), 2);
}

TEST_F(EventBusTest, RemovalAndResetDropRegistrations) {
    auto a = Listener("a"), b = Listener("b");
    EventBus::AddListener("Ping", a);
    EventBus::AddListener("Value", a);
    EventBus::AddListener("Ping", b);
    EventBus::AddListener("Silent", sr::New<SilentListener>());  // inert, but kept
    EventBus::RemoveListener("Ping", b);
    EventBus::RemoveListener("Ping", sr::New<BusListener>());  // never registered: nothing
    EXPECT_EQ(EventBus::GetTargetEvents(b, false)->Count(), 0);  // its entry stays, empty
    EventBus::RemoveAllListeners(a);
    EXPECT_EQ(EventBus::GetTargetEvents(a, false).get(), nullptr);
    EventBus::Send("Ping");
    EventBus::SendWithArgument("Value", sr::Box(1));
    EventBus::Send("Silent");
    EXPECT_TRUE(BusCalls().empty());
    EXPECT_EQ(EventBus::GetListeners(sr::Str("Ping"), false)->Count(), 0);  // empty lists are kept
    EXPECT_EQ(EventBus::GetListeners(sr::Str("Silent"), false)->Count(), 1);

    EventBus::AddListener("Ping", a);
    EventBus::ResetTables();
    EventBus::RemoveAllListeners(a);
    EventBus::Send("Ping");
    EXPECT_TRUE(BusCalls().empty());
    EXPECT_EQ(EventBus::GetListeners(sr::Str("Ping"), false).get(), nullptr);
}

class EventBusOnComponents : BusTestClasses, public GameTest {};

TEST_F(EventBusOnComponents, ADestroyedComponentIsStillCalled) {
    // Components remove their own registrations: the bus keeps a destroyed
    // one and calls it.
    sr::Ref<ScoreCounter> counter = Add<ScoreCounter>(Make("counter"));
    EventBus::ResetTables();
    EventBus::AddListener("Scored", counter);
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(counter));
    ASSERT_TRUE(counter == nullptr);
    EventBus::SendWithArgument("Scored", sr::Box(3));
    EXPECT_EQ(counter.get()->scored, 3);
    EventBus::ResetTables();
}

TEST_F(EventBusTest, TheTestListenersHandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(BusListener::StaticClass(),
                                   {BusHandler("Ping"), BusHandler("Value"), BusHandler("Fail")}));
    EXPECT_TRUE(MethodsFoundByName(CatchAllListener::StaticClass(), {BusHandler("AnyEvent")}));
}

}  // namespace
}  // namespace gametest
