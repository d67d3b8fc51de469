#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "Platform/ScriptRuntime/CycleCollection.h"
#include "Platform/ScriptRuntime/StaticReset.h"
#include "TestSupport.h"

using srtest::Collect;
using System::Collections::Generic::List;

namespace cycles {

// A node that counts the nodes alive.
class Node : public System::Object {
    SR_CLASS_IN("CycleTests", Node, System::Object);

public:
    using Handler = sr::Delegate<void()>;
    static inline int alive = 0;
    static inline std::set<const System::Object*> made;  // the nodes alive
    Node() {
        ++alive;
        made.insert(this);
    }
    ~Node() override {
        --alive;
        made.erase(this);
        if (order) order->push_back(this);
    }
    static inline std::vector<const System::Object*>* order = nullptr;  // destructions, when set
    void Poke() {}

    SR_FIELD(sr::Ref<System::Object>, next);
    SR_FIELD(sr::Ref<System::Object>, other);
    SR_FIELD(sr::Ref<Handler>, handler);
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<System::Object>>>, items);
    SR_FIELD(sr::Ref<List<sr::Ref<System::Object>>>, list);
    SR_STATIC_FIELD(sr::Ref<Node>, global);
};

// Plain values only: it can hold no reference, so the collection leaves it
// out of what it lists and reads.
class Leaf : public System::Object {
    SR_CLASS_IN("CycleTests", Leaf, System::Object);

public:
    static inline int alive = 0;
    Leaf() { ++alive; }
    ~Leaf() override {
        --alive;
        if (Node::order) Node::order->push_back(this);
    }
    SR_FIELD(int32_t, value) = 0;
    SR_FIELD(float, weight) = 0;
};

// A value holding a reference: its boxes and arrays hold one too.
struct Link {
    SR_STRUCT_IN("CycleTests", Link);
    SR_FIELD(int32_t, index) = 0;
    SR_FIELD(sr::Ref<System::Object>, target);
};

// A value of plain values: its boxes and arrays hold none.
struct Plain {
    SR_STRUCT_IN("CycleTests", Plain);
    SR_FIELD(int32_t, index) = 0;
    SR_FIELD(double, weight) = 0;
};

sr::Image* CycleImage() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("CycleTests");
        i->Add<Node>();
        i->Add<Leaf>();
        i->Add<Link>();
        i->Add<Plain>();
        return i;
    }();
    return image;
}

class CycleCollection : public ::testing::Test {
protected:
    void SetUp() override {
        CycleImage();
        Collect();
        sr::CollectCycles();
        Node::alive = 0;
    }
};

sr::Ref<Node> NewNode() { return sr::New<Node>(); }

TEST_F(CycleCollection, WhatOnlyCyclesHoldIsDestroyedAndWhatIsHeldFromOutsideStaysWhole) {
    struct Case {
        const char* name;
        // Builds the graph; returns what the test keeps holding and the nodes
        // that must survive.
        std::function<std::vector<sr::Ref<Node>>()> build;
        int survivors;
    };
    const std::vector<Case> cases = {
        {"a node naming itself",
         [] {
             sr::Ref<Node> a = NewNode();
             a->next = a;
             return std::vector<sr::Ref<Node>>{};
         },
         0},
        {"two nodes naming each other, and a chain only they reach",
         [] {
             sr::Ref<Node> a = NewNode(), b = NewNode(), c = NewNode();
             a->next = b;
             b->next = a;
             b->other = c;
             c->next = NewNode();
             return std::vector<sr::Ref<Node>>{};
         },
         0},
        {"a node keeping a delegate to its own method",
         [] {
             sr::Ref<Node> a = NewNode();
             a->handler = Node::Handler::FromMethod(a, &Node::Poke);
             return std::vector<sr::Ref<Node>>{};
         },
         0},
        {"a cycle through an array and through a list",
         [] {
             sr::Ref<Node> a = NewNode(), b = NewNode();
             a->items = sr::Array<sr::Ref<System::Object>>::New(3);
             (*a->items)[1] = a;
             b->list = sr::New<List<sr::Ref<System::Object>>>();
             b->list->Add(b);
             return std::vector<sr::Ref<Node>>{};
         },
         0},
        {"a cycle held from outside keeps everything it reaches",
         [] {
             sr::Ref<Node> a = NewNode(), b = NewNode();
             a->next = b;
             b->next = a;
             b->other = NewNode();
             return std::vector<sr::Ref<Node>>{b};
         },
         3},
        {"a garbage cycle naming a held node lets it go again",
         [] {
             sr::Ref<Node> held = NewNode(), a = NewNode();
             a->next = a;
             a->other = held;
             held->next = NewNode();
             return std::vector<sr::Ref<Node>>{held};
         },
         2},
        {"a cycle reached from a held node's array stays",
         [] {
             sr::Ref<Node> held = NewNode(), a = NewNode();
             a->next = a;
             held->items = sr::Array<sr::Ref<System::Object>>::New(1);
             (*held->items)[0] = a;
             return std::vector<sr::Ref<Node>>{held};
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<sr::Ref<Node>> held = c.build();
        Collect();
        const int before = Node::alive;
        auto links = [&held] {
            std::vector<const System::Object*> all;
            for (const sr::Ref<Node>& node : held) {
                auto* next = dynamic_cast<const Node*>(node->next.get());
                all.insert(all.end(), {node->next.get(), node->other.get(), next ? next->next.get() : nullptr,
                                       node->items.get() ? (*node->items)[0].get() : nullptr});
            }
            return all;
        };
        const std::vector<const System::Object*> linked = links();
        sr::CollectCycles();
        EXPECT_EQ(Node::alive, c.survivors) << "of " << before;
        EXPECT_EQ(links(), linked);  // what stays keeps its links
        held.clear();
        Collect();
        sr::CollectCycles();
        EXPECT_EQ(Node::alive, 0);
    }
}

// The nodes the held ones reach over their two links (a reachable node
// already destroyed is a failure, and ends the walk).
std::vector<const System::Object*> Reachable(const std::vector<sr::Ref<Node>>& held) {
    std::vector<const System::Object*> seen, pending;
    std::set<const System::Object*> known;
    for (const sr::Ref<Node>& h : held) pending.push_back(h.get());
    while (!pending.empty()) {
        const System::Object* o = pending.back();
        pending.pop_back();
        if (!o || !known.insert(o).second) continue;
        if (!Node::made.count(o)) {
            ADD_FAILURE() << "a reachable node was destroyed";
            return seen;
        }
        seen.push_back(o);
        auto* node = static_cast<const Node*>(o);
        pending.push_back(node->next.get());
        pending.push_back(node->other.get());
    }
    return seen;
}

// The collection keeps no graph of its own, only the set of live objects:
// after every change of the objects and their links it must destroy exactly
// what a fresh walk from the held nodes does not reach.
TEST_F(CycleCollection, EveryStepDestroysExactlyWhatTheHeldNodesNoLongerReach) {
    std::mt19937 random(109);
    std::vector<sr::Ref<Node>> held;
    auto pick = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    auto reachable = [&held] { return Reachable(held); };
    for (int step = 0; step < 3000; ++step) {
        const int what = static_cast<int>(pick(6));
        if (held.size() < 8 || what == 0) {
            held.push_back(NewNode());  // many at first: the set grows past its first size
            if (step < 1500) held.push_back(NewNode());
        } else if (what == 1) {
            held.erase(held.begin() + static_cast<ptrdiff_t>(pick(held.size())));
        } else {
            // Links between any reachable nodes: cycles form and break.
            std::vector<const System::Object*> nodes = reachable();
            Node* from = const_cast<Node*>(static_cast<const Node*>(nodes[pick(nodes.size())]));
            System::Object* to = what == 5 ? nullptr : const_cast<System::Object*>(nodes[pick(nodes.size())]);
            (what % 2 ? from->next : from->other) = sr::Ref<System::Object>(to);
        }
        Collect();
        sr::CollectCycles();
        ASSERT_EQ(Node::alive, static_cast<int>(reachable().size())) << "step " << step;
    }
    held.clear();
    Collect();
    sr::CollectCycles();
    EXPECT_EQ(Node::alive, 0);
}

TEST_F(CycleCollection, ACycleAStaticFieldHeldIsCollectedOnceTheStaticsAreReleased) {
    // Every other static of the test binary is written back afterwards.
    sr::StaticResetList others;
    for (sr::Image* image : sr::GetImages()) others.AddStaticFields(image);

    sr::Ref<Node> a = NewNode(), b = NewNode();
    a->next = b;
    b->next = a;
    Node::global = a;
    a = b = nullptr;
    Collect();
    sr::CollectCycles();
    EXPECT_EQ(Node::alive, 2);  // a static is held from outside

    sr::ReleaseStaticFields();
    EXPECT_EQ(Node::global.get(), nullptr);
    sr::CollectCycles();
    EXPECT_EQ(Node::alive, 0);
    others.Reset();
}

// The count by class is the collection's own judgement, taken without
// destroying: what it names is what the collection then frees.
TEST_F(CycleCollection, TheCountByClassNamesWhatTheCollectionWouldFreeAndFreesNothing) {
    sr::Ref<Node> held = NewNode();
    held->next = held;  // a cycle held from outside
    {
        sr::Ref<Node> a = NewNode(), b = NewNode();
        a->next = b;
        b->next = a;
        b->items = sr::Array<sr::Ref<System::Object>>::New(1);
    }
    Collect();
    const std::map<std::string, size_t> counts = sr::CycleGarbageByClass();
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts.at(Node::StaticClass()->FullName()), 2u);
    EXPECT_EQ(counts.begin()->second + std::next(counts.begin())->second, 3u);  // and the array
    EXPECT_EQ(Node::alive, 3);
    EXPECT_EQ(sr::CycleGarbageByClass(), counts);  // nothing changed
    EXPECT_EQ(sr::CollectCycles(), 3u);
    EXPECT_EQ(Node::alive, 1);
    EXPECT_TRUE(sr::CycleGarbageByClass().empty());
    held->next = nullptr;
}

TEST_F(CycleCollection, NothingIsCollectedOffTheMainThreadOrWhileAScriptScopeIsOpen) {
    {
        sr::Ref<Node> a = NewNode();
        a->next = a;
    }
    size_t other = 99;
    std::thread([&] { other = sr::CollectCycles(); }).join();
    EXPECT_EQ(other, 0u);
    {
        sr::ScriptScope scope;
        EXPECT_EQ(sr::CollectCycles(), 0u);
    }
    EXPECT_EQ(Node::alive, 1);
    EXPECT_EQ(sr::CollectCycles(), 1u);
    EXPECT_EQ(Node::alive, 0);
}

}  // namespace cycles

namespace cycles {

// Steps the sliced collection `budget` objects at a time until it ends;
// the number of steps.
int RunSliced(size_t budget) {
    EXPECT_TRUE(sr::BeginSlicedCycleCollection());
    int steps = 1;
    while (sr::StepSlicedCycleCollection(budget) == sr::SlicedCycleCollection::kRunning) ++steps;
    return steps;
}

TEST_F(CycleCollection, ASlicedCollectionFreesTheCyclesOfItsStartOnlyAtItsLastSlice) {
    {
        sr::Ref<Node> a = NewNode(), b = NewNode(), c = NewNode();
        a->next = b;
        b->next = c;
        c->next = a;
        a->handler = Node::Handler::FromMethod(a, &Node::Poke);
    }
    sr::Ref<Node> held = NewNode();
    held->next = held;
    Collect();
    ASSERT_TRUE(sr::BeginSlicedCycleCollection());
    EXPECT_FALSE(sr::BeginSlicedCycleCollection());  // one at a time
    int steps = 1;
    while (sr::StepSlicedCycleCollection(1) == sr::SlicedCycleCollection::kRunning) {
        ++steps;
        EXPECT_EQ(Node::alive, 4);  // nothing goes before the last slice
    }
    EXPECT_GT(steps, 4);
    EXPECT_EQ(Node::alive, 1);
    EXPECT_FALSE(sr::SlicedCycleCollectionRunning());
    EXPECT_EQ(sr::StepSlicedCycleCollection(1), sr::SlicedCycleCollection::kIdle);
    held->next = nullptr;
}

// Between the slices the links move: a node the early slices read as held
// by nothing outside is held again by the time the last one runs, and a
// cycle that forms while the collection runs is the next one's.
TEST_F(CycleCollection, WhatTheFramesBetweenSlicesHoldAgainStaysAndNewCyclesWaitForTheNextCollection) {
    sr::Ref<Node> root = NewNode();
    {
        sr::Ref<Node> a = NewNode(), b = NewNode();
        a->next = b;
        b->next = a;
        root->next = a;
    }
    Collect();
    ASSERT_TRUE(sr::BeginSlicedCycleCollection());
    ASSERT_EQ(sr::StepSlicedCycleCollection(1), sr::SlicedCycleCollection::kRunning);
    // The pair moves from the root to a node the collection never listed,
    // then to a C++ holder; the root names itself and is let go.
    sr::Ref<Node> keeper = NewNode();
    keeper->other = root->next;
    root->next = root;
    sr::Ref<Node> pair = static_cast<Node*>(keeper->other.get());
    keeper = nullptr;
    root = nullptr;
    Collect();
    EXPECT_EQ(Node::alive, 3);  // the root's cycle, the pair
    while (sr::StepSlicedCycleCollection(1) == sr::SlicedCycleCollection::kRunning) {
    }
    // The root's cycle goes now if the slices read the root after it
    // formed, at the next collection otherwise; the pair stays whole.
    EXPECT_GE(Node::alive, 2);
    ASSERT_TRUE(pair->next.get());
    EXPECT_EQ(static_cast<Node*>(pair->next.get())->next.get(), pair.get());
    RunSliced(1);
    EXPECT_EQ(Node::alive, 2);
    pair = nullptr;
    Collect();
    RunSliced(2);
    EXPECT_EQ(Node::alive, 0);
}

// A node read early names another, then goes; a holder of ours has taken
// the other by the time the slices read it: the early readings alone take
// that reference for the gone node's, and only the last slice's second
// look keeps the node. With two hundred such pairs and half the heap read
// in the first slice, some pair is read in that order whatever the order.
TEST_F(CycleCollection, ANodeWhoseHolderChangedBetweenSlicesIsJudgedAgainAndKept) {
    std::vector<sr::Ref<Node>> namers, named;
    for (int k = 0; k < 200; ++k) {
        namers.push_back(NewNode());
        namers.back()->next = NewNode();
        static_cast<Node*>(namers.back()->next.get())->other = NewNode();
    }
    Collect();
    ASSERT_TRUE(sr::BeginSlicedCycleCollection());
    ASSERT_EQ(sr::StepSlicedCycleCollection(sr::LiveObjectCount() / 2), sr::SlicedCycleCollection::kRunning);
    for (const sr::Ref<Node>& namer : namers) named.emplace_back(static_cast<Node*>(namer->next.get()));
    namers.clear();
    Collect();
    ASSERT_EQ(Node::alive, 400);
    while (sr::StepSlicedCycleCollection(0) == sr::SlicedCycleCollection::kRunning) {
    }
    EXPECT_EQ(Node::alive, 400);
    int whole = 0;
    for (const sr::Ref<Node>& node : named) whole += node->other.get() != nullptr;
    EXPECT_EQ(whole, 200);  // what a collection lets go of loses its links
    named.clear();
    Collect();
    EXPECT_EQ(Node::alive, 0);
}

// Changes of every kind between the slices (nodes made, dropped, linked,
// destroyed): a collection never frees a node the held ones reach, and one
// that runs with nothing changing frees all the rest.
TEST_F(CycleCollection, SlicedCollectionsAcrossChangesFreeNothingReachableAndEverythingElseWhenQuiet) {
    std::mt19937 random(211);
    std::vector<sr::Ref<Node>> held;
    auto pick = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    auto reachable = [&held] { return Reachable(held); };
    bool running = false;
    int finished = 0;
    for (int step = 0; step < 6000; ++step) {
        const int what = static_cast<int>(pick(7));
        if (held.size() < 8 || what == 0) {
            held.push_back(NewNode());
        } else if (what == 6) {
            // A holder of our own takes a node the nodes already name.
            std::vector<const System::Object*> nodes = reachable();
            held.emplace_back(const_cast<Node*>(static_cast<const Node*>(nodes[pick(nodes.size())])));
        } else if (what == 1) {
            held.erase(held.begin() + static_cast<ptrdiff_t>(pick(held.size())));
        } else {
            std::vector<const System::Object*> nodes = reachable();
            Node* from = const_cast<Node*>(static_cast<const Node*>(nodes[pick(nodes.size())]));
            System::Object* to = what == 5 ? nullptr : const_cast<System::Object*>(nodes[pick(nodes.size())]);
            (what % 2 ? from->next : from->other) = sr::Ref<System::Object>(to);
        }
        Collect();
        if (!running) running = sr::BeginSlicedCycleCollection();
        // About fifty slices a collection, whatever else the heap holds.
        const size_t budget = 1 + sr::LiveObjectCount() / 50 + pick(3);
        std::vector<const System::Object*> links;
        auto linksOf = [&reachable] {
            std::vector<const System::Object*> all;
            for (const System::Object* o : reachable())
                all.insert(all.end(), {o, static_cast<const Node*>(o)->next.get(), static_cast<const Node*>(o)->other.get()});
            return all;
        };
        links = linksOf();
        if (sr::StepSlicedCycleCollection(budget) == sr::SlicedCycleCollection::kFinished) {
            ASSERT_EQ(linksOf(), links) << "step " << step;  // what stays keeps its links
            running = false;
            ++finished;
            ASSERT_GE(Node::alive, static_cast<int>(reachable().size())) << "step " << step;
        }
    }
    EXPECT_GT(finished, 10);
    while (running && sr::StepSlicedCycleCollection(3) == sr::SlicedCycleCollection::kRunning) {
    }
    RunSliced(3);
    EXPECT_EQ(Node::alive, static_cast<int>(reachable().size()));
    held.clear();
    Collect();
    RunSliced(5);
    EXPECT_EQ(Node::alive, 0);
}

TEST_F(CycleCollection, TheWholeCollectionEndsASlicedOneAndFreesWhatItWould) {
    {
        sr::Ref<Node> a = NewNode();
        a->next = a;
    }
    Collect();
    ASSERT_TRUE(sr::BeginSlicedCycleCollection());
    EXPECT_EQ(sr::StepSlicedCycleCollection(1), sr::SlicedCycleCollection::kRunning);
    EXPECT_EQ(sr::CollectCycles(), 1u);
    EXPECT_FALSE(sr::SlicedCycleCollectionRunning());
    EXPECT_EQ(sr::StepSlicedCycleCollection(1), sr::SlicedCycleCollection::kIdle);
    {
        sr::Ref<Node> b = NewNode();
        b->next = b;
    }
    Collect();
    ASSERT_TRUE(sr::BeginSlicedCycleCollection());
    size_t other = 99;
    std::thread([&] { other = static_cast<size_t>(sr::StepSlicedCycleCollection(0)); }).join();
    EXPECT_EQ(other, static_cast<size_t>(sr::SlicedCycleCollection::kIdle));  // not the main thread's
    {
        sr::ScriptScope scope;
        EXPECT_EQ(sr::StepSlicedCycleCollection(0), sr::SlicedCycleCollection::kRunning);
    }
    EXPECT_EQ(Node::alive, 1);
    size_t destroyed = 0;
    EXPECT_EQ(sr::StepSlicedCycleCollection(0, &destroyed), sr::SlicedCycleCollection::kFinished);
    EXPECT_EQ(destroyed, 1u);
    EXPECT_EQ(Node::alive, 0);
}

}  // namespace cycles

namespace cycles {

bool LeftOut(const System::Object* object) {
    return (sr::detail::HeapAccess::Bits(object) & sr::detail::kGCSlotFree) != 0;
}

// What a node of a garbage cycle holds in its other link: what can hold no
// reference is left out of the collection's list and goes by its count
// with the cycle; what can hold one (a box or an array of a value with a
// reference) is listed, and a cycle through it is found.
TEST_F(CycleCollection, WhatHoldsNoReferenceIsLeftOutAndGoesWithTheCycleThatHoldsIt) {
    struct Case {
        const char* name;
        std::function<sr::Ref<System::Object>(const sr::Ref<Node>& cycle)> make;
        bool leftOut;
    };
    const std::vector<Case> cases = {
        {"a class of plain values", [](const sr::Ref<Node>&) { return sr::Ref<System::Object>(sr::New<Leaf>()); }, true},
        {"a string", [](const sr::Ref<Node>&) { return sr::Ref<System::Object>(sr::Str("held by a cycle")); }, true},
        {"an array of numbers", [](const sr::Ref<Node>&) { return sr::Ref<System::Object>(sr::Array<int32_t>::New(4)); }, true},
        {"an array of plain values", [](const sr::Ref<Node>&) { return sr::Ref<System::Object>(sr::Array<Plain>::New(2)); }, true},
        {"a boxed number", [](const sr::Ref<Node>&) { return sr::Box(int32_t(7)); }, true},
        {"a boxed plain value", [](const sr::Ref<Node>&) { return sr::Box(Plain{}); }, true},
        {"a boxed value naming the cycle",
         [](const sr::Ref<Node>& cycle) {
             Link link;
             link.target = cycle;
             return sr::Box(link);
         },
         false},
        {"an array of values naming the cycle",
         [](const sr::Ref<Node>& cycle) {
             sr::Ref<sr::Array<Link>> links = sr::Array<Link>::New(3);
             (*links)[2].target = cycle;
             return sr::Ref<System::Object>(links);
         },
         false},
        {"a list naming the cycle",
         [](const sr::Ref<Node>& cycle) {
             sr::Ref<List<sr::Ref<System::Object>>> list = sr::New<List<sr::Ref<System::Object>>>();
             list->Add(cycle);
             return sr::Ref<System::Object>(list);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collect();
        const size_t live = sr::LiveObjectCount();
        sr::Ref<System::Object> alsoHeld;
        {
            // Two garbage cycles: a node naming itself, and one closed
            // through what the node holds when that can hold a reference.
            sr::Ref<Node> a = NewNode(), b = NewNode();
            a->next = a;
            a->other = c.make(a);
            b->other = c.make(b);
            EXPECT_EQ(LeftOut(a->other.get()), c.leftOut);
            EXPECT_FALSE(LeftOut(a.get()));
            if (c.leftOut) {
                b->next = b;
                alsoHeld = b->other;  // held from outside as well: it stays
            }
        }
        Collect();
        const size_t garbage = sr::LiveObjectCount() - live - (alsoHeld ? 1 : 0);
        const std::map<std::string, size_t> named = sr::CycleGarbageByClass();
        EXPECT_EQ(named.at(Node::StaticClass()->FullName()), 2u);
        size_t total = 0;
        for (const auto& [name, count] : named) total += count;
        EXPECT_EQ(total, garbage);  // what it names is what the collection frees
        EXPECT_EQ(sr::CollectCycles(), garbage);
        EXPECT_EQ(Node::alive, 0);
        if (alsoHeld) {
            EXPECT_EQ(alsoHeld->GetRefCount(), 1u);
            alsoHeld = nullptr;
        }
        Collect();
        EXPECT_EQ(sr::LiveObjectCount(), live);
    }
    EXPECT_EQ(Leaf::alive, 0);
}

// Garbage goes in address order, what it alone holds among it, whether the
// collection listed that or not.
TEST_F(CycleCollection, GarbageAndWhatOnlyItHoldsAreDestroyedInAddressOrder) {
    std::vector<const System::Object*> order;
    {
        std::vector<sr::Ref<Node>> ring;
        for (int k = 0; k < 40; ++k) {
            ring.push_back(NewNode());
            ring.back()->other = sr::New<Leaf>();
        }
        for (size_t k = 0; k < ring.size(); ++k) ring[k]->next = ring[(k + 1) % ring.size()];
    }
    Collect();
    Node::order = &order;
    EXPECT_EQ(sr::CollectCycles(), 80u);
    Node::order = nullptr;
    EXPECT_EQ(order.size(), 80u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(Leaf::alive, 0);
}

// Between the slices what the collection left out is made, dropped and
// handed about, at addresses the listed ones freed too: the collection
// frees the cycles of its start with what only they hold, and nothing that
// is held.
TEST_F(CycleCollection, WhatHoldsNoReferenceMadeAndDestroyedBetweenSlicesChangesNothingItFinds) {
    std::vector<sr::Ref<Node>> held;
    std::vector<sr::Ref<Leaf>> leaves;
    for (int k = 0; k < 60; ++k) {
        sr::Ref<Node> a = NewNode(), b = NewNode();
        a->next = b;
        b->next = a;
        a->other = sr::New<Leaf>();
        b->other = sr::Str("a cycle's");
        if (k % 3 == 0) held.push_back(a);
    }
    Collect();
    ASSERT_EQ(Node::alive, 120);
    ASSERT_TRUE(sr::BeginSlicedCycleCollection());
    std::mt19937 random(5);
    int slices = 0;
    while (sr::StepSlicedCycleCollection(7) == sr::SlicedCycleCollection::kRunning) {
        ++slices;
        // New leaves and numbers given to garbage and held nodes alike, the
        // old ones dropped; ours made and let go.
        Node* node = static_cast<Node*>(Node::made.size() ? const_cast<System::Object*>(*std::next(
            Node::made.begin(), static_cast<ptrdiff_t>(random() % Node::made.size()))) : nullptr);
        if (node) node->other = random() % 2 ? sr::Ref<System::Object>(sr::New<Leaf>()) : sr::Box(int32_t(slices));
        leaves.push_back(sr::New<Leaf>());
        if (leaves.size() > 3) leaves.erase(leaves.begin());
        sr::Ref<Node> passing = NewNode();
        passing->other = sr::Array<int32_t>::New(slices);
        passing = nullptr;
        Collect();
    }
    EXPECT_GT(slices, 10);
    EXPECT_EQ(Node::alive, 40);  // the held pairs
    for (const sr::Ref<Node>& a : held) {
        ASSERT_NE(a->other.get(), nullptr);
        ASSERT_NE(static_cast<Node*>(a->next.get())->other.get(), nullptr);
    }
    EXPECT_EQ(Leaf::alive, static_cast<int>(leaves.size()) + [&] {
        int n = 0;
        for (const sr::Ref<Node>& a : held)
            for (const Node* x : std::initializer_list<const Node*>{a.get(), static_cast<const Node*>(a->next.get())})
                n += dynamic_cast<const Leaf*>(x->other.get()) != nullptr;
        return n;
    }());
    held.clear();
    leaves.clear();
    Collect();
    RunSliced(0);
    EXPECT_EQ(Node::alive, 0);
    EXPECT_EQ(Leaf::alive, 0);
}

}  // namespace cycles

namespace cycles {

// A node with one more field of its own and the default visitor: read
// through its class's slots, its base's and its own.
class Branch : public Node {
    SR_CLASS_IN("CycleVisitTests", Branch, Node);

public:
    SR_FIELD(sr::Ref<System::Object>, extra);
};

// A reference held outside the registered fields, reported by its own
// visitor after its one field.
class Keeper : public System::Object {
    SR_CLASS_IN("CycleVisitTests", Keeper, System::Object);

public:
    SR_FIELD(sr::Ref<System::Object>, field);
    sr::Ref<System::Object> hidden;
    void VisitReferences(sr::RefVisitor& visitor) const override {
        System::Object::VisitReferences(visitor);
        if (hidden.get()) visitor.Visit(hidden.get());
    }
};

// A node whose own visitor reports a hidden reference before its base's.
class KeeperNode : public Node {
    SR_CLASS_IN("CycleVisitTests", KeeperNode, Node);

public:
    sr::Ref<System::Object> hidden;
    void VisitReferences(sr::RefVisitor& visitor) const override {
        if (hidden.get()) visitor.Visit(hidden.get());
        Node::VisitReferences(visitor);
    }
};

// Derives from a class with its own visitor without one of its own: the
// base's visitor is its.
class KeeperChild : public Keeper {
    SR_CLASS_IN("CycleVisitTests", KeeperChild, Keeper);
};

sr::Image* CycleVisitImage() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("CycleVisitTests");
        i->Add<Branch>();
        i->Add<Keeper>();
        i->Add<KeeperNode>();
        i->Add<KeeperChild>();
        return i;
    }();
    return image;
}

std::vector<System::Object*> Visited(const System::Object* object) {
    struct Collecting final : sr::RefVisitor {
        std::vector<System::Object*> seen;
        void Visit(System::Object* o) override { seen.push_back(o); }
    } visitor;
    object->VisitReferences(visitor);
    return visitor.seen;
}

std::vector<System::Object*> Walked(const System::Object* object) {
    std::vector<System::Object*> seen;
    sr::ForEachReference(object, [&seen](System::Object* o) { seen.push_back(o); });
    return seen;
}

bool ReadThroughSlots(const System::Object* object) {
    return (sr::detail::HeapAccess::Bits(object) & sr::detail::kGCPlainSlots) != 0;
}

// Each class, holding references in each way it can, with a cycle closed
// back to a node through the last of them: the collection reads exactly
// what the class's visitor reports, in its order, through the slots only
// when the class keeps the default visitor, and finds the cycle whichever
// way it is read, sliced or whole.
TEST_F(CycleCollection, EachClassIsReadAsItsOwnVisitorReportsThroughTheSlotsOnlyWhenItKeepsTheDefault) {
    CycleVisitImage();
    struct Case {
        const char* name;
        // The object, holding the node through the last reference it
        // reports.
        std::function<sr::Ref<System::Object>(const sr::Ref<Node>& node)> make;
        bool throughSlots;
    };
    auto leaf = [] { return sr::Ref<System::Object>(sr::New<Leaf>()); };
    const std::vector<Case> cases = {
        {"a node", [&](const sr::Ref<Node>& node) {
             sr::Ref<Node> n = NewNode();
             n->next = leaf();
             n->other = node;
             return sr::Ref<System::Object>(n);
         }, true},
        {"a derived node with a field of its own", [&](const sr::Ref<Node>& node) {
             sr::Ref<Branch> b = sr::New<Branch>();
             b->next = leaf();
             b->other = leaf();
             b->extra = node;
             return sr::Ref<System::Object>(b);
         }, true},
        {"a class with its own visitor", [&](const sr::Ref<Node>& node) {
             sr::Ref<Keeper> k = sr::New<Keeper>();
             k->field = leaf();
             k->hidden = node;
             return sr::Ref<System::Object>(k);
         }, false},
        {"a node with its own visitor", [&](const sr::Ref<Node>& node) {
             sr::Ref<KeeperNode> k = sr::New<KeeperNode>();
             k->hidden = leaf();
             k->next = leaf();
             k->other = node;
             return sr::Ref<System::Object>(k);
         }, false},
        {"a class that inherits its base's own visitor", [&](const sr::Ref<Node>& node) {
             sr::Ref<KeeperChild> k = sr::New<KeeperChild>();
             k->field = leaf();
             k->hidden = node;
             return sr::Ref<System::Object>(k);
         }, false},
        {"a list", [&](const sr::Ref<Node>& node) {
             sr::Ref<List<sr::Ref<System::Object>>> list = sr::New<List<sr::Ref<System::Object>>>();
             list->Add(leaf());
             list->Add(nullptr);
             list->Add(node);
             return sr::Ref<System::Object>(list);
         }, false},
        {"an array", [&](const sr::Ref<Node>& node) {
             sr::Ref<sr::Array<sr::Ref<System::Object>>> items = sr::Array<sr::Ref<System::Object>>::New(3);
             (*items)[0] = leaf();
             (*items)[2] = node;
             return sr::Ref<System::Object>(items);
         }, false},
        {"a boxed value", [&](const sr::Ref<Node>& node) {
             Link link;
             link.target = node;
             return sr::Box(link);
         }, false},
    };
    for (const bool sliced : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (sliced ? ", sliced" : ", whole"));
            Collect();
            const size_t live = sr::LiveObjectCount();
            {
                sr::Ref<Node> node = NewNode();
                sr::Ref<System::Object> object = c.make(node);
                node->next = object;  // the cycle: node -> object -> ... -> node
                EXPECT_EQ(ReadThroughSlots(object.get()), c.throughSlots);
                const std::vector<System::Object*> reported = Visited(object.get());
                EXPECT_EQ(Walked(object.get()), reported);
                EXPECT_FALSE(reported.empty());
                EXPECT_EQ(Walked(node.get()), Visited(node.get()));
            }
            Collect();
            ASSERT_GT(sr::LiveObjectCount(), live);  // held by the cycle alone
            size_t destroyed = 0;
            if (sliced) {
                ASSERT_TRUE(sr::BeginSlicedCycleCollection());
                sr::SlicedCycleCollection step;
                while ((step = sr::StepSlicedCycleCollection(1, &destroyed)) == sr::SlicedCycleCollection::kRunning) {}
                EXPECT_EQ(step, sr::SlicedCycleCollection::kFinished);
            } else {
                destroyed = sr::CollectCycles();
            }
            Collect();
            EXPECT_GT(destroyed, 0u);
            EXPECT_EQ(sr::LiveObjectCount(), live);
            EXPECT_EQ(Node::alive, 0);
        }
    }
    EXPECT_EQ(Leaf::alive, 0);
}

}  // namespace cycles
