// The generic collections of the core library: the list's search, range and
// sort members, the dictionary over value and reference keys, the queue,
// stack, set and sorted list, their checked walks and what they show the
// liveness walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "TestSupport.h"

namespace gencoll {

using namespace System::Collections::Generic;
using srtest::Collect;
using srtest::Tracked;

SR_ENUM_CLASS(Lane, int32_t, "GenericCollectionTests", Left = 0, Middle = 1, Right = 2);

struct Slot {
    SR_STRUCT_IN("GenericCollectionTests", Slot);
    SR_FIELD(int32_t, n) = 0;
    SR_FIELD(sr::Ref<System::Object>, held);
};

sr::Image* Image() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("GenericCollectionTests");
        i->Add<Slot>();
        return i;
    }();
    return image;
}

namespace {

using IntList = List<int32_t>;

template<class C>
std::vector<typename std::remove_cvref_t<decltype(*std::declval<const C&>().begin())>> Items(const C& c) {
    std::vector<std::remove_cvref_t<decltype(*c.begin())>> out;
    for (const auto& item : c) out.push_back(item);
    return out;
}

sr::Ref<IntList> ListOf(std::initializer_list<int32_t> items) {
    sr::Ref<IntList> list = IntList::New();
    for (int32_t i : items) list->Add(i);
    return list;
}

std::string Text(const sr::Ref<System::String>& s) { return sr::ToUtf8(s.get()); }

TEST(GenericList, SearchesByPredicateOrDelegate) {
    sr::Ref<IntList> l = ListOf({5, 8, 3, 8, 10});
    auto even = [](int32_t v) { return v % 2 == 0; };
    EXPECT_EQ(l->Find(even), 8);
    EXPECT_EQ(l->FindIndex(even), 1);
    EXPECT_EQ(l->Find([](int32_t v) { return v > 100; }), 0);  // the default when nothing matches
    EXPECT_EQ(l->FindIndex([](int32_t v) { return v > 100; }), -1);
    EXPECT_EQ(Items(*l->FindAll(even)), (std::vector<int32_t>{8, 8, 10}));
    EXPECT_TRUE(l->Exists([](int32_t v) { return v == 3; }));
    EXPECT_FALSE(l->TrueForAll(even));
    EXPECT_TRUE(IntList::New()->TrueForAll(even));

    using Predicate = sr::Delegate<bool(int32_t)>;
    sr::Ref<Predicate> big = Predicate::FromCallable([](int32_t v) { return v >= 8; });
    EXPECT_EQ(l->FindIndex(big), 1);
    EXPECT_EQ(l->RemoveAll(big), 3);
    EXPECT_EQ(Items(*l), (std::vector<int32_t>{5, 3}));
    sr::Ref<Predicate> none;
    EXPECT_THROW(l->Find(none), sr::Error<System::ArgumentNullException>);
    EXPECT_THROW(l->RemoveAll(none), sr::Error<System::ArgumentNullException>);
}

TEST(GenericList, RemoveAllKeepsOrderAndLosesNothingWhenThePredicateThrows) {
    sr::Ref<List<sr::Ref<Tracked>>> l = List<sr::Ref<Tracked>>::New();
    for (int i = 0; i < 6; ++i) l->Add(sr::New<Tracked>());
    std::vector<Tracked*> before;
    for (int32_t i = 0; i < l->Count(); ++i) before.push_back((*l)[i].get());
    int calls = 0;
    EXPECT_THROW(l->RemoveAll([&](const sr::Ref<Tracked>&) -> bool {
        if (++calls == 4) throw sr::Error<System::InvalidOperationException>("stop");
        return calls % 2 == 1;
    }), sr::Error<System::InvalidOperationException>);
    ASSERT_EQ(l->Count(), 6);
    std::vector<Tracked*> after;
    for (int32_t i = 0; i < l->Count(); ++i) after.push_back((*l)[i].get());
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after);  // the same items, none dropped or doubled

    sr::Ref<IntList> ints = ListOf({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(ints->RemoveAll([](int32_t v) { return v % 3 != 0; }), 5);
    EXPECT_EQ(Items(*ints), (std::vector<int32_t>{3, 6}));
}

TEST(GenericList, RangesAndArrays) {
    sr::Ref<IntList> l = ListOf({1, 2, 3});
    l->AddRange(ListOf({4, 5}));
    sr::Ref<sr::Array<int32_t>> array = sr::NewArray<int32_t>(2);
    (*array)[0] = 8;
    (*array)[1] = 9;
    l->InsertRange(1, array);
    EXPECT_EQ(Items(*l), (std::vector<int32_t>{1, 8, 9, 2, 3, 4, 5}));
    l->InsertRange(7, std::vector<int32_t>{});  // at the end, nothing
    EXPECT_THROW(l->InsertRange(8, array), sr::Error<System::ArgumentOutOfRangeException>);
    EXPECT_THROW(l->AddRange(sr::Ref<IntList>()), sr::Error<System::ArgumentNullException>);

    // A list given itself inserts a copy of what it held.
    sr::Ref<IntList> self = ListOf({1, 2, 3});
    self->InsertRange(1, self);
    EXPECT_EQ(Items(*self), (std::vector<int32_t>{1, 1, 2, 3, 2, 3}));
    self = ListOf({1, 2});
    self->AddRange(*self);
    EXPECT_EQ(Items(*self), (std::vector<int32_t>{1, 2, 1, 2}));

    EXPECT_EQ(Items(*l->GetRange(2, 3)), (std::vector<int32_t>{9, 2, 3}));
    EXPECT_EQ(l->GetRange(7, 0)->Count(), 0);
    EXPECT_THROW(l->GetRange(-1, 1), sr::Error<System::ArgumentOutOfRangeException>);
    EXPECT_THROW(l->GetRange(0, -1), sr::Error<System::ArgumentOutOfRangeException>);
    try {
        l->GetRange(5, 3);
        ADD_FAILURE() << "past the end";
    } catch (const sr::Error<System::ArgumentOutOfRangeException>&) {
        ADD_FAILURE() << "a range past the end is an argument error, not an index out of range";
    } catch (const sr::Error<System::ArgumentException>&) {
    }

    sr::Ref<sr::Array<int32_t>> copy = l->ToArray();
    EXPECT_EQ(copy->Length(), 7);
    EXPECT_EQ((*copy)[1], 8);
    l->Reverse();
    EXPECT_EQ(Items(*l), (std::vector<int32_t>{5, 4, 3, 2, 9, 8, 1}));
    EXPECT_EQ((*copy)[0], 1);  // the array is a copy
}

TEST(GenericList, CapacityGrowsAndIsSetExactly) {
    sr::Ref<IntList> l = ListOf({1, 2, 3});
    l->set_Capacity(10);
    EXPECT_EQ(l->get_Capacity(), 10);
    EXPECT_EQ(Items(*l), (std::vector<int32_t>{1, 2, 3}));
    l->set_Capacity(3);
    EXPECT_EQ(l->Capacity(), 3);
    EXPECT_THROW(l->set_Capacity(2), sr::Error<System::ArgumentOutOfRangeException>);
    EXPECT_EQ(Items(*l), (std::vector<int32_t>{1, 2, 3}));
}

TEST(GenericList, SortIsRepeatableAndSurvivesBadComparisons) {
    struct Runner {
        int32_t score;
        int32_t id;
    };
    auto make = [] {
        sr::Ref<List<sr::Ref<System::String>>> l = List<sr::Ref<System::String>>::New();
        for (const char* s : {"bb", "a", "ccc", "dd", "e", "ff", "g"}) l->Add(sr::Str(s));
        return l;
    };
    // Ordered by length only: equal lengths come out the same on every run.
    auto byLength = [](const sr::Ref<System::String>& a, const sr::Ref<System::String>& b) {
        return a->Length() - b->Length();
    };
    sr::Ref<List<sr::Ref<System::String>>> first = make(), second = make();
    first->Sort(byLength);
    second->Sort(byLength);
    std::vector<std::string> a, b;
    for (const auto& s : *first) a.push_back(Text(s));
    for (const auto& s : *second) b.push_back(Text(s));
    EXPECT_EQ(a, b);
    for (size_t i = 1; i < a.size(); ++i) EXPECT_LE(a[i - 1].size(), a[i].size());

    using Comparison = sr::Delegate<int32_t(int32_t, int32_t)>;
    sr::Ref<IntList> ints = ListOf({5, -3, 9, 0, 9, 2});
    ints->Sort(Comparison::FromCallable([](int32_t x, int32_t y) { return y - x; }));
    EXPECT_EQ(Items(*ints), (std::vector<int32_t>{9, 9, 5, 2, 0, -3}));
    EXPECT_THROW(ints->Sort(sr::Ref<Comparison>()), sr::Error<System::ArgumentNullException>);

    // A comparison that throws leaves the list as it was; one with no
    // consistent order still leaves the same items.
    sr::Ref<IntList> big = IntList::New();
    for (int32_t i = 0; i < 200; ++i) big->Add((i * 37) % 101);
    const std::vector<int32_t> original = Items(*big);
    int calls = 0;
    EXPECT_THROW(big->Sort([&](int32_t x, int32_t y) {
        if (++calls == 150) throw sr::Error<System::InvalidOperationException>("stop");
        return x - y;
    }), sr::Error<System::InvalidOperationException>);
    EXPECT_EQ(Items(*big), original);
    uint32_t noise = 1;
    big->Sort([&](int32_t, int32_t) { return int32_t((noise = noise * 1103515245u + 12345u) >> 16) % 3 - 1; });
    std::vector<int32_t> shuffled = Items(*big), sortedOriginal = original;
    std::sort(shuffled.begin(), shuffled.end());
    std::sort(sortedOriginal.begin(), sortedOriginal.end());
    EXPECT_EQ(shuffled, sortedOriginal);
}

// Every collection's walk stops at its next step after a change.
TEST(GenericCollectionWalks, AChangeDuringAWalkThrowsAtTheNextStep) {
    auto throwsAfterChange = [](auto& collection, auto change) {
        int steps = 0;
        try {
            for (const auto& item : collection) {
                (void)item;
                if (++steps == 1) change();
            }
        } catch (const sr::Error<System::InvalidOperationException>&) {
            return steps == 1;
        }
        return false;
    };
    sr::Ref<IntList> list = ListOf({1, 2, 3});
    EXPECT_TRUE(throwsAfterChange(*list, [&] { list->Add(4); }));
    EXPECT_TRUE(throwsAfterChange(*list, [&] { list->RemoveAt(0); }));
    EXPECT_TRUE(throwsAfterChange(*list, [&] { list->Sort([](int32_t a, int32_t b) { return a - b; }); }));
    // The last step's change is caught too, and writing an item is no change.
    sr::Ref<IntList> one = ListOf({1});
    EXPECT_TRUE(throwsAfterChange(*one, [&] { one->Clear(); }));
    int seen = 0;
    for (int32_t& v : *list) (void)v, (*list)[0] = 7, ++seen;
    EXPECT_EQ(seen, list->Count());

    sr::Ref<Dictionary<int32_t, int32_t>> map = Dictionary<int32_t, int32_t>::New();
    for (int32_t i = 0; i < 3; ++i) map->Add(i, i);
    EXPECT_TRUE(throwsAfterChange(*map, [&] { map->Add(10, 0); }));
    EXPECT_TRUE(throwsAfterChange(*map, [&] { map->Remove(0); }));
    auto keys = map->Keys();
    EXPECT_TRUE(throwsAfterChange(keys, [&] { map->Set(11, 0); }));
    int replaced = 0;
    for (const auto& [key, value] : *map) (void)value, map->Set(key, 5), ++replaced;  // replacing is no change
    EXPECT_EQ(replaced, map->Count());

    sr::Ref<Queue<int32_t>> queue = Queue<int32_t>::New();
    queue->Enqueue(1);
    queue->Enqueue(2);
    EXPECT_TRUE(throwsAfterChange(*queue, [&] { queue->Dequeue(); }));
    sr::Ref<Stack<int32_t>> stack = Stack<int32_t>::New();
    stack->Push(1);
    stack->Push(2);
    EXPECT_TRUE(throwsAfterChange(*stack, [&] { stack->Push(3); }));
    sr::Ref<HashSet<int32_t>> set = HashSet<int32_t>::New();
    set->Add(1);
    set->Add(2);
    EXPECT_TRUE(throwsAfterChange(*set, [&] { set->Remove(2); }));
    sr::Ref<SortedList<int32_t, int32_t>> sorted = SortedList<int32_t, int32_t>::New();
    sorted->Add(1, 1);
    sorted->Add(2, 2);
    EXPECT_TRUE(throwsAfterChange(*sorted, [&] { sorted->Add(0, 0); }));
    auto values = sorted->Values();
    EXPECT_TRUE(throwsAfterChange(values, [&] { sorted->Remove(0); }));
}

TEST(GenericDictionary, ValueKeysOfEveryKind) {
    sr::Ref<Dictionary<int32_t, sr::Ref<System::String>>> ints = Dictionary<int32_t, sr::Ref<System::String>>::New();
    ints->Add(-1, sr::Str("minus"));
    ints->Add(1 << 20, sr::Str("big"));
    EXPECT_EQ(Text(ints->get_Item(-1)), "minus");
    EXPECT_EQ(Text((*ints)[1 << 20]), "big");

    sr::Ref<Dictionary<uint64_t, int32_t>> wide = Dictionary<uint64_t, int32_t>::New();
    wide->Add(1, 1);
    wide->Add((uint64_t(1) << 32) | 1, 2);  // the same low word
    wide->Add(~uint64_t(0), 3);
    EXPECT_EQ(wide->get_Item((uint64_t(1) << 32) | 1), 2);
    EXPECT_EQ(wide->get_Item(1), 1);
    EXPECT_EQ(wide->Count(), 3);

    sr::Ref<Dictionary<Lane, int32_t>> lanes = Dictionary<Lane, int32_t>::New();
    lanes->Add(Lane::Right, 2);
    lanes->Set(Lane::Left, 0);
    EXPECT_TRUE(lanes->ContainsKey(Lane::Left));
    EXPECT_FALSE(lanes->ContainsKey(Lane::Middle));
    EXPECT_EQ(lanes->GetClass()->GenericArguments()[0], sr::ClassOf<Lane>());

    // Strings by their characters, other objects by identity.
    sr::Ref<Dictionary<sr::Ref<System::String>, int32_t>> names = Dictionary<sr::Ref<System::String>, int32_t>::New();
    names->Add(sr::Str("coin"), 1);
    EXPECT_EQ(names->get_Item(sr::Str("coin")), 1);
    EXPECT_THROW(names->Add(sr::Str("coin"), 2), sr::Error<System::ArgumentException>);
    EXPECT_THROW(names->Add(sr::Ref<System::String>(), 2), sr::Error<System::ArgumentNullException>);
    sr::Ref<Dictionary<sr::Ref<Tracked>, int32_t>> objects = Dictionary<sr::Ref<Tracked>, int32_t>::New();
    sr::Ref<Tracked> a = sr::New<Tracked>(), b = sr::New<Tracked>();
    objects->Add(a, 1);
    EXPECT_TRUE(objects->ContainsKey(a));
    EXPECT_FALSE(objects->ContainsKey(b));
}

TEST(GenericDictionary, MissingPresentAndRemovedKeys) {
    using Map = Dictionary<int32_t, sr::Ref<Tracked>>;
    sr::Ref<Map> map = Map::New();
    sr::Ref<Tracked> held = sr::New<Tracked>();
    map->Add(7, held);
    map->Add(8, sr::Ref<Tracked>());
    EXPECT_THROW(map->Add(7, held), sr::Error<System::ArgumentException>);
    try {
        map->get_Item(9);
        ADD_FAILURE() << "no key 9";
    } catch (const sr::Error<KeyNotFoundException>& e) {
        EXPECT_EQ(Text(e.Exception()->message), "The given key was not present in the dictionary.");
    }
    EXPECT_THROW((*map)[9], sr::Error<KeyNotFoundException>);
    sr::Ref<Tracked> out;
    EXPECT_TRUE(map->TryGetValue(7, out));
    EXPECT_EQ(out.get(), held.get());
    EXPECT_FALSE(map->TryGetValue(9, out));
    EXPECT_TRUE(map->ContainsValue(held));
    EXPECT_TRUE(map->ContainsValue(sr::Ref<Tracked>()));  // the null of key 8
    EXPECT_TRUE(map->Remove(7));
    EXPECT_FALSE(map->Remove(7));
    EXPECT_FALSE(map->ContainsValue(held));
    EXPECT_EQ(map->get_Count(), 1);
    map->Clear();
    EXPECT_EQ(map->Count(), 0);
    EXPECT_FALSE(map->ContainsKey(8));

    // The string dictionary's indexer throws the same.
    sr::Ref<StringDictionary> strings = StringDictionary::New();
    EXPECT_THROW(strings->get_Item(sr::Str("absent").get()), sr::Error<KeyNotFoundException>);
}

TEST(GenericDictionary, WalksInAdditionOrderReusingFreedSlots) {
    using Map = Dictionary<int32_t, int32_t>;
    auto build = [] {
        sr::Ref<Map> map = Map::New();
        for (int32_t k : {50, 3, 1000, -7, 12, 99}) map->Add(k, k * 2);
        map->Remove(1000);
        map->Remove(12);
        map->Add(5, 10);    // into the slot freed last (12's)
        map->Add(6, 12);    // then 1000's
        map->Add(777, 0);   // then a new slot
        return map;
    };
    sr::Ref<Map> map = build();
    std::vector<int32_t> keys, values;
    for (const auto& pair : *map) keys.push_back(pair.Key);
    for (int32_t v : map->Values()) values.push_back(v);
    EXPECT_EQ(keys, (std::vector<int32_t>{50, 3, 6, -7, 5, 99, 777}));
    EXPECT_EQ(values, (std::vector<int32_t>{100, 6, 12, -14, 10, 198, 0}));
    EXPECT_EQ(map->Keys().Count(), 7);

    // Growth keeps the order; objects as keys walk in the same order on
    // every run, whatever their addresses.
    // An entry keeps its address while others come and go.
    sr::Ref<Map> many = Map::New();
    for (int32_t i = 0; i < 1000; ++i) many->Add(i * 7919 % 1009, i);
    int32_t* value = many->Find(7919 % 1009);
    for (int32_t i = 1000; i < 5000; ++i) many->Add(i * 7919 % 100003 + 1009, i);
    EXPECT_EQ(many->Find(7919 % 1009), value);
    for (int32_t i = 1000; i < 5000; ++i) many->Remove(i * 7919 % 100003 + 1009);
    int32_t expected = 0;
    bool ordered = true;
    for (const auto& [key, value] : *many) ordered = ordered && value == expected++;
    EXPECT_TRUE(ordered);
    EXPECT_EQ(many->get_Item(7919 % 1009), 1);

    using ObjectMap = Dictionary<sr::Ref<Tracked>, int32_t>;
    sr::Ref<ObjectMap> objects = ObjectMap::New();
    for (int32_t i = 0; i < 50; ++i) objects->Add(sr::New<Tracked>(), i);
    expected = 0;
    ordered = true;
    for (int32_t v : objects->Values()) ordered = ordered && v == expected++;
    EXPECT_TRUE(ordered);
}

TEST(GenericQueueAndStack, OrderEmptyErrorsAndArrays) {
    sr::Ref<Queue<int32_t>> q = Queue<int32_t>::New();
    EXPECT_THROW(q->Dequeue(), sr::Error<System::InvalidOperationException>);
    EXPECT_THROW(q->Peek(), sr::Error<System::InvalidOperationException>);
    // Wrapping round the ring and growing across the wrap keep the order.
    for (int32_t i = 0; i < 3; ++i) q->Enqueue(i);
    EXPECT_EQ(q->Dequeue(), 0);
    EXPECT_EQ(q->Dequeue(), 1);
    for (int32_t i = 3; i < 9; ++i) q->Enqueue(i);
    EXPECT_EQ(Items(*q), (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(q->Peek(), 2);
    EXPECT_TRUE(q->Contains(8));
    EXPECT_FALSE(q->Contains(1));
    sr::Ref<sr::Array<int32_t>> qa = q->ToArray();
    EXPECT_EQ(std::vector<int32_t>(qa->begin(), qa->end()), Items(*q));
    q->Clear();
    EXPECT_EQ(q->Count(), 0);
    EXPECT_THROW(q->Peek(), sr::Error<System::InvalidOperationException>);

    sr::Ref<Stack<int32_t>> s = Stack<int32_t>::New();
    EXPECT_THROW(s->Pop(), sr::Error<System::InvalidOperationException>);
    EXPECT_THROW(s->Peek(), sr::Error<System::InvalidOperationException>);
    for (int32_t i = 1; i <= 3; ++i) s->Push(i);
    EXPECT_EQ(Items(*s), (std::vector<int32_t>{3, 2, 1}));  // from the top
    sr::Ref<sr::Array<int32_t>> sa = s->ToArray();
    EXPECT_EQ(std::vector<int32_t>(sa->begin(), sa->end()), (std::vector<int32_t>{3, 2, 1}));
    EXPECT_EQ(s->Pop(), 3);
    EXPECT_EQ(s->Peek(), 2);
    EXPECT_EQ(s->Count(), 2);
    EXPECT_TRUE(s->Contains(1));
}

TEST(GenericHashSet, SetOperations) {
    auto setOf = [](std::initializer_list<int32_t> items) {
        sr::Ref<HashSet<int32_t>> set = HashSet<int32_t>::New();
        for (int32_t i : items) set->Add(i);
        return set;
    };
    sr::Ref<HashSet<int32_t>> s = setOf({1, 2, 3});
    EXPECT_FALSE(s->Add(2));
    EXPECT_TRUE(s->Add(4));
    s->UnionWith(ListOf({4, 5, 1, 6}));
    EXPECT_EQ(Items(*s), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    s->IntersectWith(ListOf({6, 2, 4, 4, 9}));
    EXPECT_EQ(Items(*s), (std::vector<int32_t>{2, 4, 6}));
    s->ExceptWith(setOf({4, 7}));
    EXPECT_EQ(Items(*s), (std::vector<int32_t>{2, 6}));
    s->UnionWith(s);
    s->IntersectWith(s);
    EXPECT_EQ(Items(*s), (std::vector<int32_t>{2, 6}));
    s->IntersectWith(std::vector<int32_t>{});
    EXPECT_EQ(s->Count(), 0);
    sr::Ref<HashSet<int32_t>> t = setOf({1});
    t->ExceptWith(t);
    EXPECT_EQ(t->Count(), 0);
    EXPECT_THROW(t->UnionWith(sr::Ref<IntList>()), sr::Error<System::ArgumentNullException>);

    // Null is an item of a set of references.
    sr::Ref<HashSet<sr::Ref<System::String>>> names = HashSet<sr::Ref<System::String>>::New();
    EXPECT_TRUE(names->Add(sr::Ref<System::String>()));
    EXPECT_TRUE(names->Add(sr::Str("a")));
    EXPECT_FALSE(names->Add(sr::Str("a")));
    EXPECT_TRUE(names->Contains(sr::Ref<System::String>()));
    EXPECT_EQ(names->Count(), 2);
}

TEST(GenericSortedList, KeysInOrderFoundByBinarySearch) {
    using Sorted = SortedList<int32_t, sr::Ref<System::String>>;
    sr::Ref<Sorted> sorted = Sorted::New();
    EXPECT_EQ(sorted->IndexOfKey(3), -1);
    sorted->Set(7, sr::Str("seven"));
    sorted->Add(2, sr::Str("two"));
    sorted->Set(5, sr::Str("five"));
    sorted->Set(5, sr::Str("FIVE"));
    std::vector<std::string> values;
    for (const auto& v : sorted->Values()) values.push_back(Text(v));
    EXPECT_EQ(values, (std::vector<std::string>{"two", "FIVE", "seven"}));
    EXPECT_EQ(Items(sorted->Keys()), (std::vector<int32_t>{2, 5, 7}));
    for (auto [key, index] : std::vector<std::pair<int32_t, int32_t>>{{2, 0}, {5, 1}, {7, 2}, {1, -1}, {6, -1}, {8, -1}})
        EXPECT_EQ(sorted->IndexOfKey(key), index) << key;
    EXPECT_THROW(sorted->Add(7, sr::Str("again")), sr::Error<System::ArgumentException>);
    EXPECT_THROW(sorted->get_Item(6), sr::Error<KeyNotFoundException>);
    EXPECT_EQ(Text(sorted->get_Item(7)), "seven");
    EXPECT_TRUE(sorted->ContainsValue(sr::Str("two")));
    EXPECT_TRUE(sorted->Remove(5));
    EXPECT_FALSE(sorted->ContainsKey(5));
    EXPECT_THROW(sorted->RemoveAt(2), sr::Error<System::ArgumentOutOfRangeException>);
    sorted->RemoveAt(0);
    EXPECT_EQ(Items(sorted->Keys()), (std::vector<int32_t>{7}));

    // Strings sort by their UTF-16 units.
    sr::Ref<SortedList<sr::Ref<System::String>, int32_t>> names = SortedList<sr::Ref<System::String>, int32_t>::New();
    for (const char* n : {"b", "B", "a", "ab"}) names->Add(sr::Str(n), 0);
    std::vector<std::string> keys;
    for (const auto& k : names->Keys()) keys.push_back(Text(k));
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "ab", "b"}));
    EXPECT_EQ(names->IndexOfKey(sr::Str("ab")), 2);
    EXPECT_THROW(names->ContainsKey(sr::Ref<System::String>()), sr::Error<System::ArgumentNullException>);
}

// What each collection shows the liveness walk: the references among its
// keys, values and items, and those inside struct items.
TEST(GenericCollectionReferences, EveryCollectionShowsTheReferencesItHolds) {
    Image();
    auto seen = [](const System::Object* collection) {
        std::vector<System::Object*> out;
        sr::ForEachReference(collection, [&](System::Object* o) { out.push_back(o); });
        return out;
    };
    auto contains = [](const std::vector<System::Object*>& v, const System::Object* o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    sr::Ref<Tracked> a = sr::New<Tracked>(), b = sr::New<Tracked>();

    sr::Ref<Dictionary<int32_t, sr::Ref<Tracked>>> byInt = Dictionary<int32_t, sr::Ref<Tracked>>::New();
    byInt->Add(1, a);
    byInt->Add(2, b);
    byInt->Remove(2);
    EXPECT_EQ(seen(byInt.get()), (std::vector<System::Object*>{a.get()}));
    sr::Ref<Dictionary<sr::Ref<Tracked>, Slot>> byObject = Dictionary<sr::Ref<Tracked>, Slot>::New();
    Slot slot;
    slot.held = b;
    byObject->Add(a, slot);
    EXPECT_EQ(seen(byObject.get()), (std::vector<System::Object*>{a.get(), b.get()}));

    sr::Ref<Queue<sr::Ref<Tracked>>> queue = Queue<sr::Ref<Tracked>>::New();
    queue->Enqueue(a);
    queue->Enqueue(b);
    queue->Dequeue();
    EXPECT_EQ(seen(queue.get()), (std::vector<System::Object*>{b.get()}));
    sr::Ref<Stack<Slot>> stack = Stack<Slot>::New();
    stack->Push(slot);
    EXPECT_TRUE(contains(seen(stack.get()), b.get()));
    sr::Ref<HashSet<sr::Ref<Tracked>>> set = HashSet<sr::Ref<Tracked>>::New();
    set->Add(a);
    set->Add(sr::Ref<Tracked>());
    EXPECT_EQ(seen(set.get()), (std::vector<System::Object*>{a.get()}));
    sr::Ref<SortedList<int32_t, sr::Ref<Tracked>>> sorted = SortedList<int32_t, sr::Ref<Tracked>>::New();
    sorted->Add(3, b);
    EXPECT_EQ(seen(sorted.get()), (std::vector<System::Object*>{b.get()}));

    // A held object stays until the collection lets it go.
    Collect();
    const int before = Tracked::destroyed;
    a = nullptr;
    byObject = nullptr;
    set = nullptr;
    Collect();
    EXPECT_EQ(Tracked::destroyed, before);  // still in byInt
    byInt->Clear();
    queue->Clear();
    Collect();
    EXPECT_EQ(Tracked::destroyed, before + 1);
}

TEST(GenericCollectionClasses, InstancesNameTheirDefinitionAndArguments) {
    struct Case {
        const sr::Class* klass;
        const char* name;
        std::vector<const sr::Class*> arguments;
    };
    const Case cases[] = {
        {Dictionary<int32_t, float>::StaticClass(), "Dictionary`2", {sr::ClassOf<int32_t>(), sr::ClassOf<float>()}},
        {Queue<sr::Ref<System::String>>::StaticClass(), "Queue`1", {System::String::StaticClass()}},
        {Stack<uint8_t>::StaticClass(), "Stack`1", {sr::ClassOf<uint8_t>()}},
        {HashSet<int64_t>::StaticClass(), "HashSet`1", {sr::ClassOf<int64_t>()}},
        {SortedList<int32_t, int32_t>::StaticClass(), "SortedList`2", {sr::ClassOf<int32_t>(), sr::ClassOf<int32_t>()}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.klass->Name(), c.name);
        EXPECT_EQ(c.klass->GenericArguments(), c.arguments) << c.name;
        ASSERT_NE(c.klass->GenericDefinition(), nullptr) << c.name;
        EXPECT_EQ(c.klass->GenericDefinition()->GetImage(), sr::GetCorlibImage()) << c.name;
        sr::Ref<System::Object> made(sr::ObjectNew(c.klass));
        EXPECT_EQ(made->GetClass(), c.klass) << c.name;
    }
}

}  // namespace
}  // namespace gencoll
