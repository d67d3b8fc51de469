#include <gtest/gtest.h>

#include <stdexcept>

#include "TestSupport.h"

namespace inv {

struct V2 {
    SR_STRUCT_IN("InvokeTests", V2);
    SR_FIELD(float, x) = 0;
    SR_FIELD(float, y) = 0;
};

enum class Kind : int32_t { kA = 1, kB = 2 };
SR_ENUM(Kind, "InvokeTests", "Kind");

class Target : public System::Object {
    SR_CLASS_IN("InvokeTests", Target, System::Object);

public:
    int32_t AddInt(int32_t a, int32_t b) { return a + b; }
    float Scale(float f) { return f * 2; }
    bool Not(bool b) { return !b; }
    int64_t Wide(int64_t v) { return v + 1; }
    double Half(double d) { return d / 2; }
    sr::Ref<System::String> Echo(sr::Ref<System::String> s) { return s; }
    V2 Swap(const V2& v) {
        V2 r;
        r.x = v.y;
        r.y = v.x;
        return r;
    }
    void Out(int32_t& value, sr::Ref<System::String>& text) {
        value = 42;
        text = sr::Str("out");
    }
    Kind Flip(Kind k) { return k == Kind::kA ? Kind::kB : Kind::kA; }
    void Throw() { throw sr::Error<System::ArgumentException>("bad argument"); }
    void ThrowLibrary() { throw std::out_of_range("vector index"); }
    int32_t Count() const { return which; }
    static int32_t Square(int32_t v) { return v * v; }
    virtual sr::Ref<System::String> Name() { return sr::Str("base"); }
    void Overloaded(int32_t) { which = 1; }
    void Overloaded(float) { which = 2; }
    void TakeTarget(sr::Ref<Target> t) { other = t; }

    SR_METHOD(AddInt);
    SR_METHOD(Scale);
    SR_METHOD(Not);
    SR_METHOD(Wide);
    SR_METHOD(Half);
    SR_METHOD(Echo);
    SR_METHOD(Swap);
    SR_METHOD(Out);
    SR_METHOD(Flip);
    SR_METHOD(Throw);
    SR_METHOD(ThrowLibrary);
    SR_METHOD(Count);
    SR_STATIC_METHOD(Square);
    SR_METHOD(Name);
    SR_METHOD_OVERLOAD(Overloaded, void(int32_t));
    SR_METHOD_OVERLOAD(Overloaded, void(float));
    SR_METHOD(TakeTarget);

    SR_FIELD(int32_t, which) = 0;
    SR_FIELD(sr::Ref<Target>, other);
};

class Derived : public Target {
    SR_CLASS_IN("InvokeTests", Derived, Target);

public:
    sr::Ref<System::String> Name() override { return sr::Str("derived"); }
    int32_t OnlyHere() { return 7; }
    SR_METHOD(Name);
    SR_METHOD(OnlyHere);
};

class Constructed : public System::Object {
    SR_CLASS_IN("InvokeTests", Constructed, System::Object);

public:
    static inline bool failNext = false;
    void Construct() override {
        System::Object::Construct();
        if (failNext) throw sr::Error<System::InvalidOperationException>("no engine yet");
        built = true;
    }
    SR_FIELD(bool, built) = false;
};

sr::Image* InvokeImage() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("InvokeTests");
        i->Add<V2>();
        i->Add<Kind>();
        i->Add<Target>();
        i->Add<Derived>();
        i->Add<Constructed>();
        return i;
    }();
    return image;
}

}  // namespace inv

using namespace inv;

namespace {

class Invoking : public ::testing::Test {
protected:
    void SetUp() override {
        InvokeImage();
        target = sr::New<Target>();
    }
    const sr::Method* M(const char* name, int count = -1) { return sr::FindMethod(target->GetClass(), name, count, 0); }
    sr::Ref<System::Object> Call(const sr::Method* m, std::initializer_list<void*> args) {
        std::vector<void*> a(args);
        return sr::Ref<System::Object>(sr::Invoke(m, target.get(), a.data(), &error));
    }
    sr::Ref<Target> target;
    System::Exception* error = nullptr;
};

TEST_F(Invoking, ValueArgumentsComeByAddressAndResultsAreBoxed) {
    int32_t a = 2, b = 3;
    EXPECT_EQ(sr::Unbox<int32_t>(Call(M("AddInt"), {&a, &b})), 5);
    float f = 1.25f;
    EXPECT_EQ(sr::Unbox<float>(Call(M("Scale"), {&f})), 2.5f);
    // A boolean travels in a 32-bit cell: any non-zero cell is true.
    for (uint32_t cell : {1u, 0x100u, 0x10000u, 0x80000000u, 0xFFFFFFFFu}) {
        EXPECT_EQ(sr::Unbox<bool>(Call(M("Not"), {&cell})), false) << std::hex << cell;
    }
    uint32_t falseCell = 0;
    EXPECT_EQ(sr::Unbox<bool>(Call(M("Not"), {&falseCell})), true);
    int64_t w = int64_t{1} << 40;
    EXPECT_EQ(sr::Unbox<int64_t>(Call(M("Wide"), {&w})), (int64_t{1} << 40) + 1);
    double d = 3.0;
    EXPECT_EQ(sr::Unbox<double>(Call(M("Half"), {&d})), 1.5);
    V2 v;
    v.x = 1;
    v.y = 2;
    sr::Ref<System::Object> swapped = Call(M("Swap"), {&v});
    EXPECT_EQ(swapped->GetClass(), V2::StaticClass());
    EXPECT_EQ(sr::Unbox<V2>(swapped).x, 2);
    Kind k = Kind::kA;
    sr::Ref<System::Object> flipped = Call(M("Flip"), {&k});
    EXPECT_EQ(flipped->GetClass(), sr::ClassOf<Kind>());
    EXPECT_EQ(sr::Unbox<Kind>(flipped), Kind::kB);
    EXPECT_EQ(error, nullptr);
}

TEST_F(Invoking, ReferencesComeAsThemselvesAndOutSlotsAreCounted) {
    sr::Ref<System::String> s = sr::Str("hello");
    EXPECT_EQ(Call(M("Echo"), {s.get()}).get(), s.get());
    EXPECT_EQ(Call(M("Echo"), {nullptr}).get(), nullptr);

    int32_t value = 0;
    sr::Ref<System::Object> text;
    EXPECT_EQ(Call(M("Out"), {&value, &text}).get(), nullptr);
    EXPECT_EQ(value, 42);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetRefCount(), 1u);
    EXPECT_EQ(static_cast<System::String*>(text.get())->ToUtf8(), "out");

    sr::Ref<System::Object> wrong = sr::Str("not a target");
    Call(M("TakeTarget"), {wrong.get()});
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetClass(), System::InvalidCastException::StaticClass());
}

TEST_F(Invoking, AScriptExceptionStaysInTheOutParameter) {
    EXPECT_EQ(Call(M("Throw"), {}).get(), nullptr);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetClass(), System::ArgumentException::StaticClass());
    EXPECT_EQ(error->MessageUtf8(), "bad argument");
    EXPECT_EQ(error->Frames().at(0).method, M("Throw"));  // the invoker's frame
    Call(M("Count"), {});
    EXPECT_EQ(error, nullptr);  // cleared by the next call

    Call(M("ThrowLibrary"), {});
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetClass(), System::Exception::StaticClass());
    EXPECT_EQ(error->MessageUtf8(), "vector index");

    EXPECT_EQ(sr::Invoke(M("Count"), nullptr, nullptr, &error), nullptr);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetClass(), System::NullReferenceException::StaticClass());
    EXPECT_THROW(sr::InvokeOrThrow(M("Throw"), target.get(), nullptr), sr::Error<System::ArgumentException>);
}

TEST_F(Invoking, StaticMethodsTakeNoTarget) {
    int32_t v = 9;
    void* args[] = {&v};
    sr::Ref<System::Object> r(sr::Invoke(M("Square"), nullptr, args, &error));
    EXPECT_EQ(sr::Unbox<int32_t>(r), 81);
}

TEST_F(Invoking, VirtualMethodsDispatchToTheOverride) {
    sr::Ref<Derived> derived = sr::New<Derived>();
    const sr::Method* baseName = M("Name");
    System::Exception* e = nullptr;
    sr::Ref<System::Object> r(sr::Invoke(baseName, derived.get(), nullptr, &e));
    EXPECT_TRUE(sr::Ref<System::String>(static_cast<System::String*>(r.get())) == "derived");
    EXPECT_EQ(sr::GetVirtualMethod(derived.get(), baseName)->klass, Derived::StaticClass());
    EXPECT_EQ(sr::GetVirtualMethod(target.get(), baseName), baseName);
    const sr::Method* count = M("Count");
    EXPECT_EQ(sr::GetVirtualMethod(derived.get(), count), count);
    const sr::Method* square = M("Square");
    EXPECT_EQ(sr::GetVirtualMethod(derived.get(), square), square);
}

// A target of the method's own class is called without the class test;
// any other target is tested as before.
TEST_F(Invoking, TheTargetsClassIsTestedUnlessItIsTheMethodsOwn) {
    const sr::Method* count = M("Count");
    EXPECT_NE(count->ownClassInvoker, nullptr);
    EXPECT_EQ(M("Square")->ownClassInvoker, nullptr);
    const sr::Method* onlyHere = sr::FindMethod(Derived::StaticClass(), "OnlyHere", 0, 0);
    ASSERT_NE(onlyHere, nullptr);

    sr::Ref<Derived> derived = sr::New<Derived>();
    derived->which = 3;
    target->which = 5;
    sr::Ref<System::Object> text = sr::Str("not a target");
    struct Case {
        const sr::Method* method;
        System::Object* on;
        const sr::Class* thrown;  // null: returns
        int32_t result;
    } cases[] = {
        {count, target.get(), nullptr, 5},
        {count, derived.get(), nullptr, 3},
        {onlyHere, derived.get(), nullptr, 7},
        {onlyHere, target.get(), System::InvalidCastException::StaticClass(), 0},
        {count, text.get(), System::InvalidCastException::StaticClass(), 0},
        {count, nullptr, System::NullReferenceException::StaticClass(), 0},
    };
    for (const Case& c : cases) {
        System::Exception* e = nullptr;
        sr::Ref<System::Object> r(sr::Invoke(c.method, c.on, nullptr, &e));
        if (c.thrown) {
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->GetClass(), c.thrown);
            EXPECT_EQ(r.get(), nullptr);
        } else {
            EXPECT_EQ(e, nullptr);
            EXPECT_EQ(sr::Unbox<int32_t>(r), c.result);
        }
    }
}

TEST_F(Invoking, OverloadsAreRegisteredWithTheirSignatures) {
    const sr::Class* c = Target::StaticClass();
    std::vector<const sr::Method*> overloads;
    for (const sr::Method* m : c->Methods())
        if (m->name == "Overloaded") overloads.push_back(m);
    ASSERT_EQ(overloads.size(), 2u);
    EXPECT_EQ(overloads[0]->ParamType(0)->GetClass(), sr::ClassOf<int32_t>());
    EXPECT_EQ(overloads[1]->ParamType(0)->GetClass(), sr::ClassOf<float>());
    float f = 1;
    Call(overloads[1], {&f});
    EXPECT_EQ(target->which, 2);
}

TEST(MethodSearch, FiltersAndBaseClasses) {
    InvokeImage();
    const sr::Class* derived = Derived::StaticClass();
    const sr::Class* base = Target::StaticClass();
    struct Row {
        const char* name;
        int count;
        uint32_t filter;
        const sr::Class* found;  // declaring class, or null
    } rows[] = {
        {"Name", -1, 0, derived},        // the class before its bases
        {"AddInt", 2, 0, base},          // then the bases
        {"AddInt", 1, 0, nullptr},       // parameter count must match
        {"AddInt", -1, 8, nullptr},      // this class only
        {"OnlyHere", -1, 8, derived},
        {"Square", -1, 1, nullptr},      // instance methods only
        {"Square", -1, 2, base},         // static methods only
        {"Name", -1, 2, nullptr},
        {"AddInt", -1, 4, nullptr},      // parameterless only
        {"Count", -1, 4, base},
        {"Missing", -1, 0, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " filter " + std::to_string(r.filter));
        const sr::Method* m = sr::FindMethod(derived, r.name, r.count, r.filter);
        EXPECT_EQ(m ? m->klass : nullptr, r.found);
    }
    std::vector<const sr::Method*> own;
    sr::CollectMethods(derived, own, 8);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0]->name, "Name");
    EXPECT_EQ(own[1]->name, "OnlyHere");
    std::vector<const sr::Method*> statics;
    sr::CollectMethods(derived, statics, 2);
    ASSERT_EQ(statics.size(), 1u);
    EXPECT_EQ(statics[0]->name, "Square");
    std::vector<const sr::Method*> all;
    sr::CollectMethods(derived, all, 1);
    EXPECT_EQ(all.size(), 2u + base->Methods().size() - 1);
}

TEST_F(Invoking, ByNameWithTheNumericBinder) {
    auto scale = [&](sr::Ref<System::Object> arg) { return sr::Unbox<float>(sr::Ref<System::Object>(sr::InvokeByName(target.get(), "Scale", arg.get()))); };
    EXPECT_EQ(scale(sr::Box(int32_t{3})), 6.0f);
    EXPECT_EQ(scale(sr::Box(1.5)), 3.0f);
    EXPECT_EQ(scale(sr::Box(uint8_t{4})), 8.0f);
    sr::Ref<System::String> s = sr::Str("echo");
    EXPECT_EQ(sr::InvokeByName(target.get(), "Echo", s.get()), s.get());
    EXPECT_THROW(sr::InvokeByName(target.get(), "Echo", sr::Box(int32_t{1}).get()),
                 sr::Error<System::MissingMethodException>);
    EXPECT_THROW(sr::InvokeByName(target.get(), "AddInt", sr::Box(int32_t{1}).get()),
                 sr::Error<System::MissingMethodException>);
    EXPECT_THROW(sr::InvokeByName(target.get(), "Nothing", nullptr), sr::Error<System::MissingMethodException>);
    EXPECT_THROW(sr::InvokeByName(nullptr, "Count", nullptr), sr::Error<System::NullReferenceException>);
    EXPECT_EQ(sr::Unbox<int32_t>(sr::Ref<System::Object>(sr::InvokeByName(target.get(), "Count", nullptr))), 0);
    // A boxed boolean reaches the parameter as the cell it reads.
    for (bool value : {false, true})
        EXPECT_EQ(sr::Unbox<bool>(sr::Ref<System::Object>(sr::InvokeByName(target.get(), "Not", sr::Box(value).get()))),
                  !value);

    sr::InvokeByName(target.get(), "Overloaded", sr::Box(2.0f).get());
    EXPECT_EQ(target->which, 2);  // the exact fit, not the first convertible one
    sr::InvokeByName(target.get(), "Overloaded", sr::Box(2.0).get());
    EXPECT_EQ(target->which, 1);  // converted: the first that takes it
}

TEST(DefaultConstructor, RunsConstructAndReportsWhatItThrows) {
    InvokeImage();
    sr::Ref<System::Object> o(sr::ObjectNew(Constructed::StaticClass()));
    auto* c = static_cast<Constructed*>(o.get());
    EXPECT_FALSE(c->built);
    System::Exception* e = nullptr;
    EXPECT_TRUE(sr::RunDefaultConstructor(o.get(), &e));
    EXPECT_TRUE(c->built);
    EXPECT_EQ(e, nullptr);
    Constructed::failNext = true;
    EXPECT_FALSE(sr::RunDefaultConstructor(o.get(), &e));
    Constructed::failNext = false;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetClass(), System::InvalidOperationException::StaticClass());
    EXPECT_TRUE(sr::New<Constructed>()->built);  // script code's new runs it too
}

}  // namespace

namespace {

class Members : public System::Object {
    SR_CLASS_IN("InvokeTests", Members, System::Object);

public:
    static inline std::string log;
    void Take(float f) { log = "Take(" + std::to_string(f) + ")"; }
    void Pair(int32_t a, sr::Ref<System::String> b) { log = "Pair(" + std::to_string(a) + "," + sr::ToUtf8(b.get()) + ")"; }
    static int32_t Twice(int32_t v) { return 2 * v; }
    SR_METHOD(Take);
    SR_METHOD(Pair);
    SR_STATIC_METHOD(Twice);
};

class MoreMembers : public Members {
    SR_CLASS_IN("InvokeTests", MoreMembers, Members);
};

sr::Ref<sr::Array<sr::Ref<System::Object>>> ArgsOf(std::initializer_list<sr::Ref<System::Object>> items) {
    auto array = sr::NewArray<sr::Ref<System::Object>>(static_cast<int32_t>(items.size()));
    int32_t i = 0;
    for (const auto& item : items) (*array)[i++] = item;
    return array;
}

TEST(Invoke, MemberInvocationByNameFollowsTheBindingFlags) {
    sr::Image* image = sr::CreateImage("InvokeMembers");
    image->Add<Members>();
    image->Add<MoreMembers>();
    constexpr uint32_t kInstance = 308, kStatic = 312;
    auto target = sr::New<MoreMembers>();
    sr::InvokeMember(MoreMembers::StaticClass(), "Take", kInstance, target.get(), ArgsOf({sr::Box(int32_t{3})}).get());
    EXPECT_EQ(Members::log, "Take(3.000000)");  // an inherited method; the int converted
    sr::InvokeMember(Members::StaticClass(), "Pair", kInstance, target.get(), ArgsOf({sr::Box(int32_t{1}), sr::Str("b")}).get());
    EXPECT_EQ(Members::log, "Pair(1,b)");
    sr::Ref<System::Object> r(
        sr::InvokeMember(Members::StaticClass(), "Twice", kStatic, nullptr, ArgsOf({sr::Box(int32_t{21})}).get()));
    EXPECT_EQ(sr::Unbox<int32_t>(r), 42);
    // Static methods are the class's own; instance flags do not see them.
    EXPECT_THROW(sr::InvokeMember(MoreMembers::StaticClass(), "Twice", kStatic, nullptr, ArgsOf({sr::Box(1)}).get()),
                 sr::Error<System::MissingMethodException>);
    EXPECT_THROW(sr::InvokeMember(Members::StaticClass(), "Twice", kInstance, target.get(), ArgsOf({sr::Box(1)}).get()),
                 sr::Error<System::MissingMethodException>);
    EXPECT_THROW(sr::InvokeMember(Members::StaticClass(), "Take", kInstance, nullptr, nullptr),
                 sr::Error<System::NullReferenceException>);
    EXPECT_THROW(sr::InvokeMember(nullptr, "Take", kInstance, target.get(), nullptr),
                 sr::Error<System::NullReferenceException>);
    EXPECT_THROW(sr::InvokeMember(Members::StaticClass(), "Take", kInstance, target.get(), ArgsOf({sr::Str("no")}).get()),
                 sr::Error<System::MissingMethodException>);
}

}  // namespace
