#include <gtest/gtest.h>

#include <climits>

#include "TestSupport.h"

using srtest::Collect;
using srtest::Tracked;

namespace arr {

struct Pair {
    SR_STRUCT_IN("ArrayTests", Pair);
    SR_FIELD(int32_t, a) = 0;
    SR_FIELD(sr::Ref<System::String>, s);
};

sr::Image* Image() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("ArrayTests");
        i->Add<Pair>();
        return i;
    }();
    return image;
}

}  // namespace arr

using arr::Pair;

namespace {

TEST(Array, ElementsFollowThePaddedLength) {
    sr::Ref<sr::Array<float>> a = sr::NewArray<float>(3);
    EXPECT_EQ(a->Length(), 3);
    EXPECT_EQ(a->ElementClass(), sr::ClassOf<float>());
    EXPECT_EQ(a->GetClass()->Name(), "Single[]");
    EXPECT_EQ(reinterpret_cast<char*>(a->Data()) - reinterpret_cast<char*>(a.get()), 32);
    (*a)[2] = 4.5f;
    EXPECT_EQ(*static_cast<float*>(sr::ArrayElementPtr(a.get(), 2, 4)), 4.5f);
    EXPECT_EQ((*a)[0], 0.0f);
    EXPECT_EQ(sr::ArrayLength(nullptr), 0);
}

TEST(Array, ScriptIndexingIsBoundsChecked) {
    sr::Ref<sr::Array<int32_t>> a = sr::NewArray<int32_t>(3);
    for (int32_t bad : {-1, 3, 4, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW((*a)[bad], sr::Error<System::IndexOutOfRangeException>);
    }
    sr::Ref<sr::Array<int32_t>> empty = sr::NewArray<int32_t>(0);
    EXPECT_THROW((*empty)[0], sr::Error<System::IndexOutOfRangeException>);
    EXPECT_THROW(sr::NewArray<int32_t>(-1), sr::Error<System::OverflowException>);
    EXPECT_THROW(sr::ArrayNew(sr::ClassOf<int32_t>(), -5), sr::Error<System::OverflowException>);
}

TEST(Array, TheEngineMakesArraysByElementClass) {
    arr::Image();
    srtest::SupportImage();
    struct Row {
        const sr::Class* element;
        int32_t elementSize;
    } rows[] = {
        {sr::ClassOf<int32_t>(), 4},
        {sr::ClassOf<bool>(), 1},
        {sr::ClassOf<double>(), 8},
        {System::String::StaticClass(), 8},
        {Tracked::StaticClass(), 8},
        {Pair::StaticClass(), 16},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.element->FullName());
        sr::Ref<System::Array> a(sr::ArrayNew(r.element, 5));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->Length(), 5);
        EXPECT_EQ(a->ElementClass(), r.element);
        EXPECT_EQ(a->GetClass(), r.element->ArrayClass());
        EXPECT_EQ(r.element->ArrayElementSize(), r.elementSize);
        const char* data = static_cast<const char*>(a->Data());
        for (int i = 0; i < 5 * r.elementSize; ++i) ASSERT_EQ(data[i], 0);
    }
}

TEST(Array, ReferenceElementsAreCounted) {
    srtest::SupportImage();
    Collect();
    Tracked::destroyed = 0;
    {
        sr::Ref<System::Array> a(sr::ArrayNew(Tracked::StaticClass(), 2));
        sr::ArraySetReference(a.get(), 1, sr::New<Tracked>().get());
        Collect();
        EXPECT_EQ(Tracked::destroyed, 0);
        ASSERT_NE(sr::ArrayGetReference(a.get(), 1), nullptr);
        EXPECT_EQ(sr::ArrayGetReference(a.get(), 0), nullptr);
        EXPECT_THROW(sr::ArraySetReference(a.get(), 0, sr::Str("not tracked").get()),
                     sr::Error<System::InvalidCastException>);
        auto* typed = static_cast<sr::Array<sr::Ref<Tracked>>*>(a.get());
        EXPECT_EQ((*typed)[1].get(), sr::ArrayGetReference(a.get(), 1));
        sr::ArraySetReference(a.get(), 1, nullptr);
        Collect();
        EXPECT_EQ(Tracked::destroyed, 1);
        sr::ArraySetReference(a.get(), 0, sr::New<Tracked>().get());
    }
    Collect();
    EXPECT_EQ(Tracked::destroyed, 2);  // the array released what it held
}

TEST(Array, ValueElementsKeepTheirReferences) {
    arr::Image();
    sr::Ref<sr::Array<Pair>> pairs = sr::NewArray<Pair>(2);
    (*pairs)[1].s = sr::Str("kept");
    (*pairs)[1].a = 3;
    Collect();
    EXPECT_TRUE((*pairs)[1].s == "kept");
    EXPECT_EQ(Pair::StaticClass()->ReferenceOffsets(), std::vector<int32_t>{8});
}

TEST(List, GrowsInsertsRemovesAndChecksIndexes) {
    using IntList = System::Collections::Generic::List<int32_t>;
    sr::Ref<IntList> l = IntList::New();
    EXPECT_EQ(l->Capacity(), 0);
    for (int32_t i = 0; i < 5; ++i) l->Add(i);
    EXPECT_EQ(l->Count(), 5);
    EXPECT_GE(l->Capacity(), 5);
    l->Insert(0, 9);
    l->RemoveAt(3);  // the 2
    EXPECT_TRUE(l->Remove(4));
    EXPECT_FALSE(l->Remove(42));
    std::vector<int32_t> items(l->begin(), l->end());
    EXPECT_EQ(items, (std::vector<int32_t>{9, 0, 1, 3}));
    EXPECT_EQ(l->IndexOf(3), 3);
    EXPECT_TRUE(l->Contains(9));
    for (int32_t bad : {-1, 4}) EXPECT_THROW((*l)[bad], sr::Error<System::ArgumentOutOfRangeException>);
    EXPECT_THROW(l->Insert(6, 1), sr::Error<System::ArgumentOutOfRangeException>);
    l->Clear();
    EXPECT_EQ(l->Count(), 0);
    sr::Ref<System::Object> made(sr::ObjectNew(IntList::StaticClass()));  // the engine makes lists too
    ASSERT_TRUE(made);
    EXPECT_EQ(static_cast<IntList*>(made.get())->Count(), 0);
}

TEST(Box, ValuesAreCopiedAfterTheHeader) {
    arr::Image();
    sr::Ref<System::Object> five = sr::Box(int32_t{5});
    EXPECT_EQ(five->GetClass(), sr::ClassOf<int32_t>());
    EXPECT_EQ(sr::Unbox<int32_t>(five), 5);
    EXPECT_EQ(*static_cast<int32_t*>(sr::Unbox(five.get())), 5);
    EXPECT_EQ(static_cast<char*>(sr::Unbox(five.get())) - reinterpret_cast<char*>(five.get()), 24);
    EXPECT_THROW(sr::Unbox<float>(five), sr::Error<System::InvalidCastException>);
    EXPECT_THROW(sr::Unbox<int32_t>(nullptr), sr::Error<System::NullReferenceException>);

    Pair p;
    p.a = 7;
    p.s = sr::Str("x");
    sr::Ref<System::Object> boxed(sr::Box(Pair::StaticClass(), &p));
    p.a = 8;
    EXPECT_EQ(sr::Unbox<Pair>(boxed).a, 7);
    EXPECT_TRUE(sr::Unbox<Pair>(boxed).s == "x");

    sr::Ref<System::String> text = sr::Str("ref");
    System::String* slot = text.get();
    EXPECT_EQ(sr::Box(System::String::StaticClass(), &slot), text.get());  // references box as themselves
    EXPECT_EQ(sr::Box(nullptr, &slot), nullptr);
}

}  // namespace
