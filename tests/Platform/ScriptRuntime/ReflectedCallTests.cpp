// What the UI library reflects with: methods by name and exact parameter
// classes, delegates bound to them, type names, strict unboxing, the
// dictionary's key checks and the exceptions found by class name.
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace reflcall {

class Base : public System::Object {
    SR_CLASS_IN("ReflectedCallTests", Base, System::Object);

public:
    SR_NONSERIALIZED_FIELD(int32_t, last) = 0;
    virtual void Hit(int32_t value) { last = value; }
    void Seen(float value) { last = int32_t(value * 10); }
    static void Shared(int32_t) {}
    SR_METHOD(Hit);
    SR_METHOD(Seen);
    SR_STATIC_METHOD(Shared);

private:
    void Hidden(bool value) { last = value ? 1 : -1; }
    SR_METHOD(Hidden);
};

class Derived : public Base {
    SR_CLASS_IN("ReflectedCallTests", Derived, Base);

public:
    void Hit(int32_t value) override { last = value * 100; }
    SR_METHOD(Hit);
};

sr::Image* Image() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("ReflectedCallTests");
        i->Add<Base>();
        i->Add<Derived>();
        return i;
    }();
    return image;
}

constexpr uint32_t kInstanceAnyAccess =
    sr::BindingFlags::kInstance | sr::BindingFlags::kPublic | sr::BindingFlags::kNonPublic;

}  // namespace reflcall


namespace {

TEST(ReflectedCalls, MethodsAreFoundByExactParameterClassesOnTheClassAndItsBases) {
    reflcall::Image();
    const sr::Class* derived = reflcall::Derived::StaticClass();
    struct Case {
        const char* name;
        std::vector<const sr::Class*> parameters;
        uint32_t flags;
        const sr::Class* declaredBy;  // null: not found
    } cases[] = {
        {"Hit", {sr::ClassOf<int32_t>()}, reflcall::kInstanceAnyAccess, reflcall::Derived::StaticClass()},
        {"Seen", {sr::ClassOf<float>()}, reflcall::kInstanceAnyAccess, reflcall::Base::StaticClass()},
        {"Seen", {sr::ClassOf<double>()}, reflcall::kInstanceAnyAccess, nullptr},  // exact classes only
        {"Seen", {}, reflcall::kInstanceAnyAccess, nullptr},
        {"Hidden", {sr::ClassOf<bool>()}, reflcall::kInstanceAnyAccess, reflcall::Base::StaticClass()},
        {"Shared", {sr::ClassOf<int32_t>()}, reflcall::kInstanceAnyAccess, nullptr},  // instance methods only
        {"Shared", {sr::ClassOf<int32_t>()}, sr::BindingFlags::kStatic | sr::BindingFlags::kPublic,
         reflcall::Base::StaticClass()},
    };
    for (const Case& c : cases) {
        const sr::Method* m = sr::FindMethodByParameters(derived, c.name, c.parameters, c.flags);
        EXPECT_EQ(m ? m->klass : nullptr, c.declaredBy) << c.name << " with " << c.parameters.size();
    }
}

TEST(ReflectedCalls, ADelegateOfAFoundMethodRunsTheTargetsOverrideAndCombines) {
    reflcall::Image();
    using OnInt = sr::Delegate<void(int32_t)>;
    using OnBool = sr::Delegate<void(bool)>;
    sr::Ref<reflcall::Derived> derived = sr::New<reflcall::Derived>();
    sr::Ref<System::Object> target(derived);
    const sr::Method* baseHit =
        sr::FindMethodByParameters(reflcall::Base::StaticClass(), "Hit", {sr::ClassOf<int32_t>()}, reflcall::kInstanceAnyAccess);
    ASSERT_NE(baseHit, nullptr);
    sr::Ref<OnInt> hit = OnInt::FromMethodInfo(target, baseHit);
    hit->Invoke(3);
    EXPECT_EQ(derived->last, 300);  // the override, as a virtual call
    EXPECT_EQ(hit->GetTarget(), target.get());

    sr::Ref<OnInt> twice = sr::Combine(hit, OnInt::FromMethodInfo(target, baseHit));
    EXPECT_EQ(twice->Count(), 2);
    EXPECT_TRUE(OnInt::FromMethodInfo(target, baseHit)->SameCalls(*hit));
    EXPECT_FALSE(twice->SameCalls(*hit));
    EXPECT_EQ(sr::Remove(twice, OnInt::FromMethodInfo(target, baseHit))->Count(), 1);

    const sr::Method* hidden =
        sr::FindMethodByParameters(reflcall::Derived::StaticClass(), "Hidden", {sr::ClassOf<bool>()}, reflcall::kInstanceAnyAccess);
    OnBool::FromMethodInfo(target, hidden)->Invoke(false);  // a boolean goes as a 32-bit cell
    EXPECT_EQ(derived->last, -1);
}

TEST(ReflectedCalls, TypeNamesResolveBareOrAssemblyQualified) {
    reflcall::Image();
    const sr::Class* derived = reflcall::Derived::StaticClass();
    const std::string qualified = sr::AssemblyQualifiedName(derived);
    EXPECT_EQ(qualified,
              "ReflectedCallTests.Derived, ReflectedCallTests, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(sr::FindClassByName(qualified), derived);
    EXPECT_EQ(sr::FindClassByName("ReflectedCallTests.Derived"), derived);
    EXPECT_EQ(sr::FindClassByName("ReflectedCallTests.Derived", "ReflectedCallTests"), derived);
    EXPECT_EQ(sr::FindClassByName("ReflectedCallTests.Derived, corlib"), nullptr);  // not in that assembly
    EXPECT_EQ(sr::FindClassByName("ReflectedCallTests.Missing"), nullptr);
    EXPECT_EQ(sr::FindClassByName(""), nullptr);
}

TEST(ReflectedCalls, UnboxingTakesOnlyABoxOfExactlyTheType) {
    sr::Ref<System::Object> boxedInt = sr::Box(int32_t(4));
    EXPECT_EQ(sr::Unbox<int32_t>(boxedInt), 4);
    EXPECT_THROW(sr::Unbox<float>(boxedInt), sr::Error<System::InvalidCastException>);
    EXPECT_THROW(sr::Unbox<int64_t>(boxedInt), sr::Error<System::InvalidCastException>);
    EXPECT_THROW(sr::Unbox<int32_t>(sr::Ref<System::Object>()), sr::Error<System::NullReferenceException>);
}

TEST(ReflectedCalls, TheDictionaryRefusesANullKeyAndARepeatedAdd) {
    using Map = System::Collections::Generic::Dictionary<sr::Ref<System::Object>, int32_t>;
    sr::Ref<Map> map = Map::New();
    sr::Ref<System::Object> a = sr::New<reflcall::Base>(), b = sr::New<reflcall::Base>();
    map->Add(a, 1);
    map->Set(b, 2);
    map->Set(b, 3);
    EXPECT_EQ(map->Count(), 2);
    int32_t value = 0;
    EXPECT_TRUE(map->TryGetValue(b, value));
    EXPECT_EQ(value, 3);
    EXPECT_THROW(map->Add(a, 5), sr::Error<System::ArgumentException>);
    sr::Ref<System::Object> none;
    EXPECT_THROW(map->Add(none, 1), sr::Error<System::ArgumentNullException>);
    EXPECT_THROW(map->ContainsKey(none), sr::Error<System::ArgumentException>);
    EXPECT_THROW(map->Remove(none), sr::Error<System::ArgumentException>);
    EXPECT_TRUE(map->Remove(a));
    EXPECT_FALSE(map->ContainsKey(a));
    EXPECT_EQ(map->GetClass()->Name(), "Dictionary`2");
}

TEST(ReflectedCalls, NotSupportedAndNotImplementedAreFoundByClassName) {
    for (const char* name : {"NotSupportedException", "NotImplementedException"}) {
        sr::Ref<System::Exception> made = sr::CreateException(sr::GetCorlibImage(), "System", name, "no");
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->GetClass()->Name(), name);
        EXPECT_TRUE(made->GetClass()->IsSubclassOf(System::SystemException::StaticClass()));
    }
    EXPECT_THROW(throw sr::Error<System::NotImplementedException>("x"), sr::Error<System::SystemException>);
}

}  // namespace
