// The generic containers: the shuffled sequence, the float-keyed item tree
// and the sorted dictionary wrapper.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Game/Framework/Containers/FloatKeyTree.h"
#include "Game/Framework/Containers/Shuffle.h"
#include "Game/Framework/Containers/SortedDictionaryWrapper.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "tests/Game/GameTestSupport.h"

namespace gametest {
namespace {

using System::Random;
using IntList = System::Collections::Generic::List<int32_t>;

class PlacedItem final : public System::Object {
    SR_CLASS(PlacedItem, System::Object);

public:
    explicit PlacedItem(int32_t value) : id(value) {}
    int32_t id;
};
using ItemRef = sr::Ref<PlacedItem>;
using Tree = Game::FloatKeyTree<ItemRef>;

sr::Ref<IntList> ListOf(std::initializer_list<int32_t> values) {
    sr::Ref<IntList> list = IntList::New();
    for (int32_t v : values) list->Add(v);
    return list;
}

// Every element of the sequence's next enumerator.
std::vector<int32_t> Drain(const sr::Ref<Game::Shuffle<int32_t>>& sequence) {
    sr::Ref<Game::Shuffle<int32_t>> enumerator = sequence->GetEnumerator();
    std::vector<int32_t> produced;
    while (enumerator->MoveNext()) produced.push_back(enumerator->Current());
    return produced;
}

// A seed whose first draws below n, n - 1, ..., 2 are the wanted ones.
int32_t SeedDrawing(int32_t n, const std::vector<int32_t>& draws) {
    for (int32_t seed = 0; seed < 1000000; ++seed) {
        Random twin(seed);
        bool all = true;
        for (int32_t bound = n, i = 0; bound >= 2 && all; --bound, ++i) all = twin.Next(bound) == draws[size_t(i)];
        if (all) return seed;
    }
    ADD_FAILURE() << "no seed draws that";
    return 0;
}

class ShuffledSequence : public GameTest {};

TEST_F(ShuffledSequence, DrawsBelowNThenNMinusOneDownToTwoPickTheOrder) {
    struct Case {
        std::initializer_list<int32_t> source;
        std::vector<int32_t> draws;  // below n, n - 1, ..., 2
        std::vector<int32_t> order;
    };
    const Case cases[] = {
        {{1, 2, 3}, {0, 0}, {1, 3, 2}},           // 3 moves into 1's hole, then is picked
        {{1, 2, 3}, {2, 1}, {3, 2, 1}},           // the bound minus one each time: reversed
        {{1, 2, 3, 4}, {0, 0, 0}, {1, 4, 3, 2}},
        {{1, 2, 3, 4}, {3, 2, 1}, {4, 3, 2, 1}},
        {{1, 2, 3, 4, 5}, {1, 3, 0, 1}, {2, 4, 1, 5, 3}},
    };
    for (const Case& c : cases) {
        const int32_t n = static_cast<int32_t>(c.source.size());
        const int32_t seed = SeedDrawing(n, c.draws);
        sr::Ref<Random> random = sr::New<Random>(seed);
        EXPECT_EQ(Drain(Game::Shuffle<int32_t>::New(ListOf(c.source), random)), c.order) << "seed " << seed;
        // n - 1 draws: the shared source stands where a twin stands after them.
        Random twin(seed);
        for (int32_t bound = n; bound >= 2; --bound) twin.Next(bound);
        EXPECT_EQ(random->Next(), twin.Next());
    }
}

TEST_F(ShuffledSequence, AnEmptySourceGivesNothingAndOneElementComesWithoutADraw) {
    sr::Ref<Random> random = sr::New<Random>(7);
    EXPECT_TRUE(Drain(Game::Shuffle<int32_t>::New(ListOf({}), random)).empty());
    EXPECT_EQ(Drain(Game::Shuffle<int32_t>::New(ListOf({42}), random)), std::vector<int32_t>{42});
    EXPECT_EQ(random->Next(), Random(7).Next());
    // An array serves as well as a list; a null source fails at the first step.
    auto array = sr::Array<int32_t>::New(1);
    (*array)[0] = 9;
    EXPECT_EQ(Drain(Game::Shuffle<int32_t>::New(array, random)), std::vector<int32_t>{9});
    // Members of an enumeration, as a menu shuffles its choices.
    auto kinds = sr::Array<ManagerKind>::New(2);
    (*kinds)[0] = ManagerKind::ManagerA;
    (*kinds)[1] = ManagerKind::ManagerB;
    auto shuffledKinds = Game::Shuffle<ManagerKind>::New(kinds, random)->GetEnumerator();
    ASSERT_TRUE(shuffledKinds->MoveNext());
    const ManagerKind firstKind = sr::Unbox<ManagerKind>(shuffledKinds->get_Current());
    ASSERT_TRUE(shuffledKinds->MoveNext());
    EXPECT_NE(shuffledKinds->Current(), firstKind);
    EXPECT_FALSE(shuffledKinds->MoveNext());
    auto nothing = Game::Shuffle<int32_t>::New(sr::Ref<IntList>(), random)->GetEnumerator();
    EXPECT_THROW(nothing->MoveNext(), sr::Error<System::ArgumentNullException>);
}

TEST_F(ShuffledSequence, TheSourceIsReadOnceAtTheFirstStep) {
    sr::Ref<IntList> source = ListOf({1, 2, 3});
    auto shuffle = Game::Shuffle<int32_t>::New(source, sr::New<Random>(3))->GetEnumerator();
    source->Add(4);  // not read yet: seen
    ASSERT_TRUE(shuffle->MoveNext());
    source->Add(5);  // read: neither seen nor a change the walk complains of
    std::vector<int32_t> produced{shuffle->Current()};
    while (shuffle->MoveNext()) produced.push_back(shuffle->Current());
    std::sort(produced.begin(), produced.end());
    EXPECT_EQ(produced, (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(ShuffledSequence, TwoEnumerationsOfOneObjectAreIndependent) {
    sr::Ref<Random> random = sr::New<Random>(11);
    auto shuffle = Game::Shuffle<int32_t>::New(ListOf({1, 2, 3, 4, 5, 6}), random);
    auto first = shuffle->GetEnumerator();
    auto second = shuffle->GetEnumerator();
    EXPECT_EQ(first.get(), shuffle.get());
    EXPECT_NE(second.get(), shuffle.get());
    std::vector<int32_t> a, b;
    for (bool more = true; more;) {  // interleaved steps
        more = false;
        if (first->MoveNext()) a.push_back(first->Current()), more = true;
        if (second->MoveNext()) b.push_back(second->Current()), more = true;
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(b, a);
    // Both drew from the caller's source: ten draws.
    Random twin(11);
    for (int i = 0; i < 10; ++i) twin.Next(2);
    EXPECT_EQ(random->Next(), twin.Next());
    // The range-for takes a third, fresh enumerator.
    std::vector<int32_t> c;
    for (int32_t v : *shuffle) c.push_back(v);
    EXPECT_EQ(c.size(), 6u);
}

TEST_F(ShuffledSequence, ResetIsNotSupportedAndDisposeFinishes) {
    auto sequence = Game::Shuffle<int32_t>::New(ListOf({1, 2, 3}), sr::New<Random>(1));
    EXPECT_FALSE(sequence->MoveNext());  // not an enumerator before it is asked for one
    auto shuffle = Game::Shuffle<int32_t>::New(ListOf({1, 2, 3}), sr::New<Random>(1))->GetEnumerator();
    ASSERT_TRUE(shuffle->MoveNext());
    EXPECT_THROW(shuffle->Reset(), sr::Error<System::NotSupportedException>);
    shuffle->Dispose();
    EXPECT_FALSE(shuffle->MoveNext());
    // The untyped current is the element boxed.
    auto other = Game::Shuffle<int32_t>::New(ListOf({5}), sr::New<Random>(1))->GetEnumerator();
    ASSERT_TRUE(other->MoveNext());
    EXPECT_EQ(sr::Unbox<int32_t>(other->get_Current()), 5);
    EXPECT_FALSE(other->MoveNext());
    EXPECT_FALSE(other->MoveNext());
}

class FloatKeyTreeTest : public GameTest {
protected:
    sr::Ref<Tree> TreeOf(std::initializer_list<float> keys) {
        sr::Ref<Tree> tree = Tree::New();
        int32_t id = 0;
        for (float key : keys) tree->Add(sr::New<PlacedItem>(++id), key);
        return tree;
    }
    static std::vector<float> KeysIn(const sr::Ref<Tree>& tree, float from, float to) {
        auto pairs = Tree::PairList::New();
        tree->CollectPairsInRange(pairs, [](const ItemRef&) { return true; }, from, to);
        std::vector<float> keys;
        for (const auto& pair : *pairs) keys.push_back(pair.Key);
        return keys;
    }
};

TEST_F(FloatKeyTreeTest, EqualKeysGoLeftAndGreaterOnesRight) {
    sr::Ref<Tree> tree = TreeOf({5, 5, 5, 7});
    const auto& root = tree->get_Root();
    ASSERT_NE(root->get_Left().get(), nullptr);
    ASSERT_NE(root->get_Left()->get_Left().get(), nullptr);
    EXPECT_EQ(root->get_Item()->id, 1);
    EXPECT_EQ(root->get_Left()->get_Item()->id, 2);
    EXPECT_EQ(root->get_Left()->get_Left()->get_Item()->id, 3);
    EXPECT_EQ(root->get_Right()->get_Item()->id, 4);
    EXPECT_EQ(tree->FindParent(6).get(), root->get_Right().get());
    EXPECT_EQ(Tree::New()->FindParent(6).get(), nullptr);
}

TEST_F(FloatKeyTreeTest, RangesAreInclusiveAtBothEnds) {
    sr::Ref<Tree> tree = TreeOf({3, 10, 12, NAN});
    struct Case {
        float from, to;
        std::vector<float> keys;
    };
    const Case cases[] = {
        {10, 10, {10}}, {9, 10, {10}}, {10, 11, {10}}, {10.5f, 11, {}}, {9, 9.99f, {}},
        {3, 12, {3, 10, 12}},
        {-INFINITY, INFINITY, {3, 10, 12}},  // not a number is in no range
    };
    for (const Case& c : cases) EXPECT_EQ(KeysIn(tree, c.from, c.to), c.keys) << c.from << ".." << c.to;
}

TEST_F(FloatKeyTreeTest, RemoveUpToKeepsTheGreaterKeysRebuiltBalanced) {
    sr::Ref<Tree> tree = TreeOf({3, 10, 12});
    tree->RemoveUpTo(10);
    EXPECT_EQ(KeysIn(tree, -100, 100), std::vector<float>{12});
    EXPECT_EQ(tree->get_Root()->get_Item()->id, 3);
    // Nothing removed still rebuilds: the chain 1, 2, 3 becomes 2 over 1 and 3.
    sr::Ref<Tree> chain = TreeOf({1, 2, 3});
    chain->RemoveUpTo(0);
    EXPECT_EQ(chain->get_Root()->get_Key(), 2);
    EXPECT_EQ(chain->get_Root()->get_Left()->get_Key(), 1);
    EXPECT_EQ(chain->get_Root()->get_Right()->get_Key(), 3);
    chain->RemoveUpTo(3);
    EXPECT_EQ(chain->get_Root().get(), nullptr);
    chain->Rebalance();
    chain->RemoveUpTo(3);
    EXPECT_EQ(chain->get_Root().get(), nullptr);
}

TEST_F(FloatKeyTreeTest, SevenKeysRebalanceAroundTheMiddleAndBalanceIsReported) {
    sr::Ref<Tree> tree = TreeOf({1, 2, 3, 4, 5, 6, 7});
    EXPECT_FLOAT_EQ(tree->GetBalance().first, 7.0f / 3.0f);
    EXPECT_EQ(tree->GetBalance().second, 7.0f);
    tree->Rebalance();
    EXPECT_EQ(tree->get_Root()->get_Key(), 4);
    EXPECT_EQ(tree->get_Root()->get_Left()->get_Key(), 2);
    EXPECT_EQ(tree->get_Root()->get_Right()->get_Key(), 6);
    EXPECT_EQ(tree->GetBalance(), (std::pair<float, float>{1.0f, 3.0f}));
    std::vector<std::pair<float, int32_t>> visited;
    tree->Traverse(Tree::NodeVisitor::FromCallable(
        [&visited](Tree::NodeRef node, int32_t depth) { visited.push_back({node->get_Key(), depth}); }));
    EXPECT_EQ(visited, (std::vector<std::pair<float, int32_t>>{{1, 3}, {2, 2}, {3, 3}, {4, 1}, {5, 3}, {6, 2}, {7, 3}}));
    const auto empty = Tree::New()->GetBalance();
    EXPECT_TRUE(std::isnan(empty.first));
    EXPECT_EQ(empty.second, 0.0f);
}

TEST_F(FloatKeyTreeTest, AnyInRangeCallsTheTestOnlyWhereItMust) {
    int calls = 0;
    auto counting = Tree::ItemPredicate::FromCallable([&calls](ItemRef item) {
        ++calls;
        return item->id == 4;
    });
    EXPECT_FALSE(Tree::New()->AnyInRange(counting, -100, 100));
    EXPECT_FALSE(Tree::New()->AnyInRange(sr::Ref<Tree::ItemPredicate>(), -100, 100));  // a null test is never reached
    EXPECT_EQ(calls, 0);
    sr::Ref<Tree> tree = TreeOf({1, 2, 3, 4, 5, 6, 7});
    tree->Rebalance();
    EXPECT_TRUE(tree->AnyInRange(counting, 0, 10));  // true at the root, the first node visited
    EXPECT_EQ(calls, 1);
    calls = 0;
    EXPECT_FALSE(tree->AnyInRange(counting, 5, 5));  // only the path to 5 is walked
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(tree->QueryRange([](const Tree::NodeRef& node) { return node->get_Key() == 3; }, 3, 3));
    EXPECT_THROW(tree->AnyInRange(sr::Ref<Tree::ItemPredicate>(), 0, 10), sr::Error<System::NullReferenceException>);
}

TEST_F(FloatKeyTreeTest, CollectingAnswersFalseAndFillsTheGivenList) {
    sr::Ref<Tree> tree = TreeOf({1, 2, 3, 4, 5, 6, 7});
    tree->Rebalance();
    auto items = Tree::ItemList::New();
    items->Add(sr::New<PlacedItem>(99));  // cleared first
    EXPECT_FALSE(tree->CollectInRange(items, 1, 7));
    std::vector<int32_t> ids;
    for (const ItemRef& item : *items) ids.push_back(item->id);
    EXPECT_EQ(ids, (std::vector<int32_t>{4, 6, 7, 5, 2, 3, 1}));
    EXPECT_FALSE(tree->CollectInRange(items, [](const ItemRef& item) { return item->id % 2 == 0; }, 1, 7));
    EXPECT_EQ(items->Count(), 3);
    int calls = 0;
    auto test = [&calls](const ItemRef&) { return ++calls > 0; };
    EXPECT_THROW(tree->CollectInRange(sr::Ref<Tree::ItemList>(), test, 1, 7), sr::Error<System::NullReferenceException>);
    EXPECT_THROW(tree->CollectPairsInRange(sr::Ref<Tree::PairList>(), test, 1, 7),
                 sr::Error<System::NullReferenceException>);
    EXPECT_EQ(calls, 0);
}

TEST_F(FloatKeyTreeTest, TheUnloadWalkReachesItemsThroughTheNodes) {
    struct Seen : sr::RefVisitor {
        std::vector<System::Object*> objects;
        void Visit(System::Object* o) override { objects.push_back(o); }
    };
    sr::Ref<Tree> tree = TreeOf({1, 2});
    Seen fromTree, fromRoot;
    tree->VisitReferences(fromTree);
    EXPECT_NE(std::find(fromTree.objects.begin(), fromTree.objects.end(), tree->get_Root().get()),
              fromTree.objects.end());
    tree->get_Root()->VisitReferences(fromRoot);
    EXPECT_NE(std::find(fromRoot.objects.begin(), fromRoot.objects.end(), tree->get_Root()->get_Item().get()),
              fromRoot.objects.end());
    EXPECT_NE(std::find(fromRoot.objects.begin(), fromRoot.objects.end(), tree->get_Root()->get_Right().get()),
              fromRoot.objects.end());
}

TEST_F(GameTest, TheGenericContainersAreInstancesOfTheImagesDefinitions) {
    const sr::Image* image = sr::FindImage("Game");
    ASSERT_NE(image, nullptr);
    struct Case {
        const sr::Class* klass;
        const char* definition;
    };
    const Case cases[] = {
        {Game::Shuffle<int32_t>::StaticClass(), "Shuffle`1"},
        {Tree::StaticClass(), "FloatKeyTree`1"},
        {Tree::Node::StaticClass(), "FloatKeyTree`1/Node"},
        {Tree::KeyedItem::StaticClass(), "FloatKeyTree`1/KeyedItem"},
        {Game::SortedDictionaryWrapper<int32_t, int32_t>::StaticClass(), "SortedDictionaryWrapper`2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.klass->GenericDefinition(), image->ClassFromName("", c.definition)) << c.definition;
        EXPECT_EQ(c.klass->GetImage(), image) << c.definition;
    }
    EXPECT_NE(Game::FloatKeyTree<sr::Ref<System::String>>::StaticClass(), Tree::StaticClass());
}

class SortedDictionaryWrapperTest : public GameTest {};

TEST_F(SortedDictionaryWrapperTest, ValuesComeInKeyOrderAndAnAbsentKeyFails) {
    auto wrapper = Game::SortedDictionaryWrapper<int32_t, sr::Ref<System::String>>::New();
    EXPECT_FALSE(wrapper->HasEntries());
    wrapper->Set(7, sr::Str("seven"));
    wrapper->Set(2, sr::Str("two"));
    wrapper->Add(5, sr::Str("five"));
    EXPECT_TRUE(wrapper->ContainsKey(2));
    EXPECT_TRUE(wrapper->HasEntries());
    wrapper->Set(7, sr::Str("SEVEN"));
    std::vector<std::string> values;
    for (const auto& value : wrapper->Values()) values.push_back(value->ToUtf8());
    EXPECT_EQ(values, (std::vector<std::string>{"two", "five", "SEVEN"}));
    EXPECT_EQ(wrapper->Get(5)->ToUtf8(), "five");
    EXPECT_THROW(wrapper->Get(3), sr::Error<System::Collections::Generic::KeyNotFoundException>);
    EXPECT_THROW(wrapper->Add(5, sr::Str("again")), sr::Error<System::ArgumentException>);
}

}  // namespace
}  // namespace gametest
