#include <gtest/gtest.h>

#include "TestSupport.h"

namespace del {

class Listener : public System::Object {
    SR_CLASS_IN("DelegateTests", Listener, System::Object);

public:
    SR_FIELD(int32_t, total) = 0;
    int32_t Add(int32_t v) { return total += v; }
    int32_t Double(int32_t v) { return total += 2 * v; }
};

int32_t g_Free = 0;
int32_t FreeAdd(int32_t v) { return g_Free += v; }

}  // namespace del

using namespace del;
using OnValue = sr::Delegate<int32_t(int32_t)>;

namespace {

TEST(Delegates, InvokeRunsEveryCallInOrderAndReturnsTheLast) {
    sr::Ref<Listener> l = sr::New<Listener>();
    std::vector<int> order;
    sr::Ref<OnValue> first = OnValue::FromCallable([&](int32_t v) { order.push_back(1); return v; });
    sr::Ref<OnValue> second = OnValue::FromMethod(l, &Listener::Add);
    sr::Ref<OnValue> both = sr::Combine(first, second);
    EXPECT_EQ(both->Count(), 2);
    EXPECT_EQ(both->Invoke(5), 5);  // the listener's total after adding 5
    EXPECT_EQ((*both)(1), 6);
    EXPECT_EQ(order.size(), 2u);
    EXPECT_TRUE(both->GetClass()->IsSubclassOf(System::MulticastDelegate::StaticClass()));
    g_Free = 0;
    EXPECT_EQ(OnValue::FromFunction(&FreeAdd)->Invoke(3), 3);
}

TEST(Delegates, CombineAndRemoveFollowTheScriptRules) {
    sr::Ref<Listener> l = sr::New<Listener>();
    sr::Ref<OnValue> a = OnValue::FromMethod(l, &Listener::Add);
    sr::Ref<OnValue> b = OnValue::FromMethod(l, &Listener::Double);
    sr::Ref<OnValue> none;
    EXPECT_EQ(sr::Combine(none, a).get(), a.get());
    EXPECT_EQ(sr::Combine(a, none).get(), a.get());

    sr::Ref<OnValue> aba = sr::Combine(sr::Combine(a, b), a);
    sr::Ref<OnValue> removed = sr::Remove(aba, OnValue::FromMethod(l, &Listener::Add));  // equal by target and method
    ASSERT_EQ(removed->Count(), 2);
    l->total = 0;
    removed->Invoke(1);
    EXPECT_EQ(l->total, 3);  // Add then Double: the last Add went

    sr::Ref<OnValue> abab = sr::Combine(aba, b);
    sr::Ref<OnValue> ab = sr::Combine(a, b);
    EXPECT_EQ(sr::Remove(abab, ab)->Count(), 2);            // the last run of the list
    EXPECT_EQ(sr::Remove(a, b).get(), a.get());             // absent: unchanged
    EXPECT_EQ(sr::Remove(a, a).get(), nullptr);             // nothing left
    EXPECT_EQ(sr::Remove(none, a).get(), nullptr);
    sr::Ref<OnValue> other = OnValue::FromMethod(sr::New<Listener>(), &Listener::Add);
    EXPECT_EQ(sr::Remove(a, other).get(), a.get());          // another target
    sr::Ref<OnValue> lambda = OnValue::FromCallable([](int32_t v) { return v; });
    EXPECT_EQ(sr::Remove(sr::Combine(a, lambda), lambda)->Count(), 1);
}

TEST(Delegates, ANullDelegateThrowsWhenInvoked) {
    sr::Ref<OnValue> none;
    EXPECT_THROW(none->Invoke(1), sr::Error<System::NullReferenceException>);
}

TEST(Delegates, TargetsAreReferencesOfTheDelegate) {
    sr::Ref<Listener> l = sr::New<Listener>();
    sr::Ref<OnValue> d = sr::Combine(OnValue::FromMethod(l, &Listener::Add), OnValue::FromFunction(&FreeAdd));
    std::vector<System::Object*> seen;
    sr::ForEachReference(d.get(), [&](System::Object* o) { seen.push_back(o); });
    EXPECT_EQ(seen, std::vector<System::Object*>{l.get()});
}

}  // namespace
