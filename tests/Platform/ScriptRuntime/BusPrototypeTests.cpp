// A listener table in the shape of the game's event bus, built on the
// runtime's reflection alone: handlers found once by name ("On" + event,
// instance methods of any access), called with the send's argument array.
// It pins what the runtime has to give such a table: priority order, the
// parameter-count failure told apart from every other one, a change of the
// walked list noticed, strong references, and the sending name taken off on
// every way out of a send.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Platform/ScriptRuntime/Reflection.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "TestSupport.h"

namespace busproto {

using ObjectArray = sr::Array<sr::Ref<System::Object>>;

class Bus {
public:
    void Add(const std::string& name, System::Object* target, int priority = 2) {
        List& list = m_Lists[name];
        for (const Listener& l : list.items)
            if (l.target.get() == target) return;
        const sr::Method* handler = sr::GetMethod(target->GetClass(), "On" + name, sr::BindingFlags::kInstanceAnyAccess);
        list.items.push_back({sr::Ref<System::Object>(target), handler, priority});
        std::stable_sort(list.items.begin(), list.items.end(),
                         [](const Listener& a, const Listener& b) { return a.priority < b.priority; });
        ++list.version;
    }
    void Remove(const std::string& name, System::Object* target) {
        auto it = m_Lists.find(name);
        if (it == m_Lists.end()) return;
        std::erase_if(it->second.items, [&](const Listener& l) { return l.target.get() == target; });
        ++it->second.version;
    }
    void Send(const std::string& name, const ObjectArray* args = nullptr) {
        m_Sending.push_back(name);
        // Off the list however the walk ends, a handler's exception included.
        struct Pop {
            std::vector<std::string>& sending;
            const std::string& name;
            ~Pop() { sending.erase(std::find(sending.begin(), sending.end(), name)); }
        } pop{m_Sending, name};
        auto it = m_Lists.find(name);
        if (it != m_Lists.end()) Walk(it->second, args);
    }
    bool IsSending(const std::string& name) const {
        return std::find(m_Sending.begin(), m_Sending.end(), name) != m_Sending.end();
    }

private:
    struct Listener {
        sr::Ref<System::Object> target;
        const sr::Method* handler;
        int priority;
    };
    struct List {
        std::vector<Listener> items;
        uint64_t version = 0;
    };
    static void Walk(List& list, const ObjectArray* args) {
        const uint64_t version = list.version;
        for (size_t i = 0;; ++i) {
            if (list.version != version)
                throw sr::Error<System::InvalidOperationException>(
                    "Collection was modified; enumeration operation may not execute.");
            if (i >= list.items.size()) break;
            const Listener& l = list.items[i];
            // A plain null test: a destroyed engine object is still called.
            if (l.target.get() == nullptr || !l.handler) continue;
            try {
                sr::InvokeMethod(l.handler, l.target.get(), args);
            } catch (const sr::Error<System::Reflection::TargetParameterCountException>&) {
                // A handler of another parameter count is passed over.
            }
        }
    }
    std::map<std::string, List> m_Lists;
    std::vector<std::string> m_Sending;
};

std::vector<int>& Calls() {
    static std::vector<int> calls;
    return calls;
}
Bus*& CurrentBus() {
    static Bus* bus = nullptr;
    return bus;
}

// A component, as listeners are; its native object is a stand-in.
class Listener : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("BusPrototypeTests", Listener, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, id) = 0;
    SR_NONSERIALIZED_FIELD(bool, sawSending) = false;
    void OnPing() {
        Calls().push_back(id);
        sawSending = CurrentBus()->IsSending("Ping");
    }
    void OnScore(int32_t points) { Calls().push_back(id * 1000 + points); }
    void OnLeave() {
        Calls().push_back(id);
        CurrentBus()->Remove("Leave", this);
    }
    void OnBoom() {
        Calls().push_back(id);
        throw sr::Error<System::ArgumentException>("boom");
    }
    SR_METHOD(OnPing);
    SR_METHOD(OnScore);
    SR_METHOD(OnLeave);
    SR_METHOD(OnBoom);
};

sr::Ref<Listener> Make(int32_t id) {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("BusPrototypeTests");
        i->Add<Listener>();
        return i;
    }();
    (void)image;
    static int native = 0;
    sr::Ref<Listener> listener(static_cast<Listener*>(sr::ObjectNew(Listener::StaticClass())));
    listener->SetCachedPtr(&native);
    listener->id = id;
    return listener;
}

class BusPrototype : public ::testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        CurrentBus() = &bus;
    }
    void TearDown() override { CurrentBus() = nullptr; }
    Bus bus;
};

TEST_F(BusPrototype, ListenersRunInPriorityOrderWhateverTheRegistrationOrder) {
    const int priorities[] = {4, 0, 2, 3, 1};
    std::vector<sr::Ref<Listener>> listeners;
    for (int p : priorities) {
        listeners.push_back(Make(p));
        bus.Add("Ping", listeners.back().get(), p);
    }
    bus.Add("Ping", listeners[0].get(), 0);  // a second registration keeps the first priority
    bus.Send("Ping");
    EXPECT_EQ(Calls(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(listeners[0]->sawSending);
    EXPECT_FALSE(bus.IsSending("Ping"));
}

TEST_F(BusPrototype, AHandlerOfAnotherParameterCountIsSkippedAndTheWalkGoesOn) {
    sr::Ref<Listener> scorer = Make(1), other = Make(2);
    bus.Add("Score", scorer.get(), 0);
    bus.Add("Score", other.get(), 1);
    bus.Send("Score");  // no argument for a one-parameter handler
    EXPECT_TRUE(Calls().empty());
    sr::Ref<ObjectArray> args = ObjectArray::New(1);
    (*args)[0] = sr::Box(int32_t(5));
    bus.Send("Score", args.get());
    EXPECT_EQ(Calls(), (std::vector<int>{1005, 2005}));
}

TEST_F(BusPrototype, OtherFailuresEndTheSendAndTheNameIsTakenOff) {
    sr::Ref<Listener> first = Make(1), second = Make(2);
    bus.Add("Boom", first.get(), 0);
    bus.Add("Boom", second.get(), 1);
    EXPECT_THROW(bus.Send("Boom"), sr::Error<System::ArgumentException>);
    EXPECT_EQ(Calls(), (std::vector<int>{1}));
    EXPECT_FALSE(bus.IsSending("Boom"));
    // An argument of the wrong class is such a failure too.
    bus.Add("Score", first.get());
    sr::Ref<ObjectArray> args = ObjectArray::New(1);
    (*args)[0] = sr::Str("five");
    EXPECT_THROW(bus.Send("Score", args.get()), sr::Error<System::ArgumentException>);
    EXPECT_FALSE(bus.IsSending("Score"));
}

TEST_F(BusPrototype, AListChangedDuringItsOwnWalkEndsTheWalk) {
    sr::Ref<Listener> leaving = Make(1), next = Make(2);
    bus.Add("Leave", leaving.get(), 0);
    bus.Add("Leave", next.get(), 1);
    EXPECT_THROW(bus.Send("Leave"), sr::Error<System::InvalidOperationException>);
    EXPECT_EQ(Calls(), (std::vector<int>{1}));
    EXPECT_FALSE(bus.IsSending("Leave"));
    // The last listener removing itself is noticed as well.
    Calls().clear();
    EXPECT_THROW(bus.Send("Leave"), sr::Error<System::InvalidOperationException>);
    EXPECT_EQ(Calls(), (std::vector<int>{2}));
}

TEST_F(BusPrototype, ADestroyedTargetIsStillCalled) {
    sr::Ref<Listener> gone = Make(1);
    bus.Add("Ping", gone.get());
    gone->SetCachedPtr(nullptr);  // as the bridge does when the native object dies
    EXPECT_TRUE(gone == nullptr);  // the engine's null test sees it as gone
    bus.Send("Ping");
    EXPECT_EQ(Calls(), (std::vector<int>{1}));
}

}  // namespace busproto
