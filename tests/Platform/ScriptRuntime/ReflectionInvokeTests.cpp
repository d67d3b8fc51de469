// Methods found by name with binding flags, and called with an argument
// array: what a listener table and a load dispatcher ask of reflection.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/Reflection.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "TestSupport.h"

namespace reflinvoke {

class Receiver : public System::Object {
    SR_CLASS_IN("ReflectionInvokeTests", Receiver, System::Object);

public:
    SR_NONSERIALIZED_FIELD(int32_t, calls) = 0;
    SR_NONSERIALIZED_FIELD(double, seen) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, text);

    void OnScored(int32_t points) { ++calls, seen = points; }
    void OnDistance(double metres) { ++calls, seen = metres; }
    void OnFlag(bool on) { ++calls, seen = on ? 1 : -1; }
    void OnNamed(sr::Ref<System::String> name) { ++calls, text = name; }
    void OnTwo(int64_t a, float b) { ++calls, seen = double(a) + b; }
    void OnFail() {
        ++calls;
        throw sr::Error<System::IO::FileNotFoundException>("save.dat");
    }
    void OnReset() { ++calls; }
    static void OnStatic() {}
    SR_METHOD(OnScored);
    SR_METHOD(OnDistance);
    SR_METHOD(OnFlag);
    SR_METHOD(OnNamed);
    SR_METHOD(OnTwo);
    SR_METHOD(OnFail);
    SR_METHOD(OnReset);
    SR_STATIC_METHOD(OnStatic);

private:
    void OnHidden() { ++calls; }
    SR_METHOD(OnHidden);
};

// Hides the base's OnReset with one of its own, of another signature.
class Special : public Receiver {
    SR_CLASS_IN("ReflectionInvokeTests", Special, Receiver);

public:
    void OnReset(int32_t times) { calls += times * 10; }
    static void OnShared() {}
    SR_METHOD(OnReset);
    SR_STATIC_METHOD(OnShared);
};

sr::Image* Image() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("ReflectionInvokeTests");
        i->Add<Receiver>();
        i->Add<Special>();
        return i;
    }();
    return image;
}

}  // namespace reflinvoke

namespace {

using reflinvoke::Receiver;
using reflinvoke::Special;
using ObjectArray = sr::Array<sr::Ref<System::Object>>;

template<class... A>
sr::Ref<ObjectArray> Args(A... values) {
    sr::Ref<ObjectArray> args = ObjectArray::New(sizeof...(A));
    int32_t at = 0;
    (((*args)[at++] = values), ...);
    return args;
}

TEST(ReflectionLookUp, InstanceMethodsOfAnyAccessMostDerivedFirstByExactName) {
    reflinvoke::Image();
    constexpr uint32_t k52 = sr::BindingFlags::kInstanceAnyAccess;
    static_assert(k52 == 52);
    struct Case {
        const sr::Class* klass;
        const char* name;
        uint32_t flags;
        const sr::Class* declaredBy;  // null: not found
    };
    const sr::Class* receiver = Receiver::StaticClass();
    const sr::Class* special = Special::StaticClass();
    const Case cases[] = {
        {special, "OnReset", k52, special},      // the derived class's hides the base's
        {receiver, "OnReset", k52, receiver},
        {special, "OnScored", k52, receiver},    // then the bases
        {special, "OnHidden", k52, receiver},    // private too
        {special, "onscored", k52, nullptr},     // exact letter case
        {receiver, "OnStatic", k52, nullptr},    // never a static one
        {receiver, "OnStatic", sr::BindingFlags::kStatic | sr::BindingFlags::kPublic, receiver},
        {special, "OnStatic", sr::BindingFlags::kStatic | sr::BindingFlags::kPublic, nullptr},  // not a base's
        {special, "OnScored", k52 | sr::BindingFlags::kDeclaredOnly, nullptr},
        {special, "OnMissing", k52, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.klass->Name() + "." + c.name);
        const sr::Method* found = sr::GetMethod(c.klass, c.name, c.flags);
        EXPECT_EQ(found ? found->klass : nullptr, c.declaredBy);
    }
    // The hiding method is the one that runs.
    sr::Ref<Special> target = sr::New<Special>();
    sr::InvokeMethod(sr::GetMethod(special, "OnReset", k52), target.get(), Args(sr::Box(int32_t(2))).get());
    EXPECT_EQ(target->calls, 20);
}

TEST(ReflectionInvoke, BindsEachElementAsABoxedArgument) {
    reflinvoke::Image();
    struct Case {
        const char* method;
        sr::Ref<ObjectArray> args;
        double seen;
    };
    const Case cases[] = {
        {"OnScored", Args(sr::Box(int32_t(7))), 7},
        {"OnScored", Args(sr::Box(int16_t(-3))), -3},        // a narrower integer widens
        {"OnScored", Args(sr::Ref<System::Object>()), 0},    // null: the parameter's default
        {"OnDistance", Args(sr::Box(2.5f)), 2.5},            // float to double
        {"OnDistance", Args(sr::Box(int32_t(4))), 4},
        {"OnFlag", Args(sr::Box(true)), 1},
        {"OnTwo", Args(sr::Box(int32_t(1)), sr::Box(0.5f)), 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        sr::Ref<Receiver> target = sr::New<Receiver>();
        sr::InvokeMethod(sr::GetMethod(Receiver::StaticClass(), c.method, 52), target.get(), c.args.get());
        EXPECT_EQ(target->calls, 1);
        EXPECT_EQ(target->seen, c.seen);
    }
    sr::Ref<Receiver> target = sr::New<Receiver>();
    sr::InvokeMethod(sr::GetMethod(Receiver::StaticClass(), "OnNamed", 52), target.get(),
                     Args(sr::Ref<System::Object>(sr::Str("coins"))).get());
    EXPECT_EQ(target->text, "coins");
    sr::InvokeMethod(sr::GetMethod(Receiver::StaticClass(), "OnReset", 52), target.get(), nullptr);
    EXPECT_EQ(target->calls, 2);
}

TEST(ReflectionInvoke, ArgumentsThatDoNotBindCallNothing) {
    reflinvoke::Image();
    struct Case {
        const char* method;
        sr::Ref<ObjectArray> args;
        bool countMismatch;  // else ArgumentException
    };
    const Case cases[] = {
        {"OnScored", nullptr, true},  // a one-parameter method reached with no argument
        {"OnScored", Args(sr::Box(int32_t(1)), sr::Box(int32_t(2))), true},
        {"OnReset", Args(sr::Box(int32_t(1))), true},
        {"OnScored", Args(sr::Box(int64_t(1))), false},   // narrowing is no fit
        {"OnScored", Args(sr::Box(1.0)), false},
        {"OnFlag", Args(sr::Box(int32_t(1))), false},
        {"OnNamed", Args(sr::Box(int32_t(1))), false},
        {"OnDistance", Args(sr::Ref<System::Object>(sr::Str("1"))), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        sr::Ref<Receiver> target = sr::New<Receiver>();
        const sr::Method* method = sr::GetMethod(Receiver::StaticClass(), c.method, 52);
        if (c.countMismatch) {
            EXPECT_THROW(sr::InvokeMethod(method, target.get(), c.args.get()),
                         sr::Error<System::Reflection::TargetParameterCountException>);
        } else {
            EXPECT_THROW(sr::InvokeMethod(method, target.get(), c.args.get()), sr::Error<System::ArgumentException>);
        }
        EXPECT_EQ(target->calls, 0);
    }
}

TEST(ReflectionInvoke, TheCalleesExceptionReachesTheCallerUnwrapped) {
    reflinvoke::Image();
    sr::Ref<Receiver> target = sr::New<Receiver>();
    try {
        sr::InvokeMethod(sr::GetMethod(Receiver::StaticClass(), "OnFail", 52), target.get(), nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const sr::ScriptError& error) {
        EXPECT_EQ(error.Exception()->GetClass(), System::IO::FileNotFoundException::StaticClass());
        EXPECT_EQ(error.Exception()->get_Message()->ToUtf8(), "save.dat");
        EXPECT_EQ(error.Exception()->get_InnerException(), nullptr);
    }
    EXPECT_EQ(target->calls, 1);
}

}  // namespace
