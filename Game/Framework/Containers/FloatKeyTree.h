#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "Game/Framework/Containers/GenericShell.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/Stack.h"

namespace Game {

namespace detail {
// The generic definitions FloatKeyTree`1, its node and its (key, item) pair.
const sr::Class* FloatKeyTreeDefinitionClass();
const sr::Class* FloatKeyTreeNodeDefinitionClass();
const sr::Class* FloatKeyTreeKeyedItemDefinitionClass();

// A test, visitor or other callable: a script delegate (null fails with
// NullReferenceException when it is called) or a C++ callable.
template<class F, class... A>
decltype(auto) CallTest(const F& f, const A&... args) {
    if constexpr (sr::IsRef<F>::value) return f->Invoke(args...);
    else return f(args...);
}
}  // namespace detail

// Items of a script class, each under a float key, asked for by key range:
// is there an item between two keys that passes a test, and which are
// they. T is the item's reference (sr::Ref<Item>). Adding keeps no
// balance; Rebalance rebuilds the tree balanced from its sorted nodes (its
// owner decides when), and RemoveUpTo rebuilds what it keeps.
//
// The queries share one traversal stack and route collected results
// through the tree, so they are not re-entrant: a test or visitor must not
// query or change the tree it runs in. Keys compare as plain floats: a key
// that is not a number is never in a range.
template<class T>
class FloatKeyTree final : public System::Object {
    SR_CLASS(FloatKeyTree, System::Object);
    static_assert(sr::IsRef<T>::value, "the items are script references");

public:
    // One entry. Left holds the keys not greater than this one, Right the
    // greater ones (after Add; a rebuild may put equal keys on either side).
    class Node final : public System::Object {
        SR_CLASS(Node, System::Object);

    public:
        static const sr::Class* sr_BuildShell() {
            return detail::GenericInstanceShell<Node, false>(
                "FloatKeyTree`1/Node", detail::FloatKeyTreeNodeDefinitionClass(), {detail::ArgumentOf<T>()});
        }
        Node() { sr::detail::EnsureDescribed<Node>(); }
        Node(T nodeItem, float nodeKey) : Node() {
            item = std::move(nodeItem);
            key = nodeKey;
        }

        const T& get_Item() const noexcept { return item; }
        void set_Item(T value) { item = std::move(value); }
        float get_Key() const noexcept { return key; }
        void set_Key(float value) noexcept { key = value; }
        const sr::Ref<Node>& get_Left() const noexcept { return left; }
        void set_Left(sr::Ref<Node> value) { left = std::move(value); }
        const sr::Ref<Node>& get_Right() const noexcept { return right; }
        void set_Right(sr::Ref<Node> value) { right = std::move(value); }

    private:
        SR_PRIVATE_FIELD(T, item);
        SR_PRIVATE_FIELD(float, key) = 0;
        SR_PRIVATE_FIELD(sr::Ref<Node>, left);
        SR_PRIVATE_FIELD(sr::Ref<Node>, right);
    };

    // A (key, item) pair of CollectPairsInRange: the class library's
    // key/value pair, which has no script class in this runtime.
    struct KeyedItem {
        SR_STRUCT(KeyedItem);

    public:
        static const sr::Class* sr_BuildShell() {
            return detail::GenericInstanceShell<KeyedItem>(
                "FloatKeyTree`1/KeyedItem", detail::FloatKeyTreeKeyedItemDefinitionClass(), {detail::ArgumentOf<T>()});
        }
        SR_FIELD(float, Key) = 0;
        SR_FIELD(T, Item);
    };

    using NodeRef = sr::Ref<Node>;
    using NodeList = System::Collections::Generic::List<NodeRef>;
    using NodeStack = System::Collections::Generic::Stack<NodeRef>;
    using ItemList = System::Collections::Generic::List<T>;
    using PairList = System::Collections::Generic::List<KeyedItem>;
    // The tests and the visitor as script delegates; every query also takes
    // a C++ callable of the same shape.
    using ItemPredicate = sr::Delegate<bool(T)>;
    using NodePredicate = sr::Delegate<bool(NodeRef)>;
    using NodeVisitor = sr::Delegate<void(NodeRef, int32_t)>;

    static const sr::Class* sr_BuildShell() {
        return detail::GenericInstanceShell<FloatKeyTree>("FloatKeyTree`1", detail::FloatKeyTreeDefinitionClass(),
                                                          {detail::ArgumentOf<T>()});
    }
    static sr::Ref<FloatKeyTree> New() { return sr::New<FloatKeyTree>(); }
    FloatKeyTree() : traversal(NodeStack::New()) {}

    // A new entry; a key equal to one there goes to its left.
    void Add(T item, float key) {
        NodeRef node = sr::New<Node>(std::move(item), key);
        if (root.get() == nullptr) {
            root = node;
            return;
        }
        Node* parent = FindParent(key).get();
        if (parent->get_Key() < key) parent->set_Right(node);
        else parent->set_Left(node);
    }

    // Rebuilds the whole tree balanced; nothing on an empty tree.
    void Rebalance() {
        if (root.get() == nullptr) return;
        sr::Ref<NodeList> nodes = NodeList::New();
        CollectNodes(root, nodes);
        root = BuildBalanced(nodes, 0, nodes->Count());
    }

    // Drops every entry whose key is at most limit and rebuilds the rest
    // balanced, even when nothing was dropped.
    void RemoveUpTo(float limit) {
        if (root.get() == nullptr) return;
        sr::Ref<NodeList> nodes = NodeList::New();
        CollectNodes(root, nodes);
        int32_t removed = 0;
        while (removed < nodes->Count() && (*nodes)[removed]->get_Key() <= limit) ++removed;
        root = removed < nodes->Count() ? BuildBalanced(nodes, removed, nodes->Count()) : NodeRef();
    }

    // True when an entry with from <= key <= to has an item that passes the
    // test (an ItemPredicate or a C++ callable over T).
    template<class Test>
    bool AnyInRange(const Test& test, float from, float to) {
        return Walk([&test](Node* node) { return static_cast<bool>(detail::CallTest(test, node->get_Item())); },
                    from, to);
    }

    // Clears results, remembers it as the tree's item results and fills it
    // with the items in range (those that pass the test, in the second
    // form), in the walk's order. Always false.
    bool CollectInRange(const sr::Ref<ItemList>& results, float from, float to) {
        return CollectInRange(results, [](const T&) { return true; }, from, to);
    }
    template<class Test>
    bool CollectInRange(const sr::Ref<ItemList>& results, const Test& test, float from, float to) {
        results->Clear();
        itemResults = results;
        return Walk(
            [this, &test](Node* node) {
                if (detail::CallTest(test, node->get_Item())) itemResults->Add(node->get_Item());
                return false;
            },
            from, to);
    }
    // The same with (key, item) pairs, remembered as the pair results.
    template<class Test>
    bool CollectPairsInRange(const sr::Ref<PairList>& results, const Test& test, float from, float to) {
        results->Clear();
        pairResults = results;
        return Walk(
            [this, &test](Node* node) {
                if (detail::CallTest(test, node->get_Item())) pairResults->Add(KeyedItem{node->get_Key(), node->get_Item()});
                return false;
            },
            from, to);
    }

    // The core walk: true as soon as an entry in range passes the node test
    // (a NodePredicate or a C++ callable over NodeRef). A node is visited
    // before its subtrees, the higher subtree before the lower one, and a
    // subtree that cannot hold keys in range is not entered.
    template<class Test>
    bool QueryRange(const Test& test, float from, float to) {
        return Walk([&test](Node* node) { return static_cast<bool>(detail::CallTest(test, NodeRef(node))); }, from,
                    to);
    }

    // Visits every node in key order with its depth (the root's is 1).
    template<class Visitor>
    void Traverse(const Visitor& visitor) {
        if (root.get() != nullptr) TraverseFrom(root, 1, visitor);
    }

    // (maximum depth / ceil(log2(count + 1)), maximum depth); an empty tree
    // gives 0 / 0, not a number.
    std::pair<float, float> GetBalance() {
        int32_t count = 0, depth = 0;
        Traverse([&count, &depth](const NodeRef&, int32_t at) {
            ++count;
            if (at > depth) depth = at;
        });
        const double ratio = static_cast<double>(depth) / std::ceil(std::log2(static_cast<double>(count) + 1.0));
        return {static_cast<float>(ratio), static_cast<float>(depth)};
    }

    // The node Add would attach a new entry of that key to; null on an
    // empty tree.
    NodeRef FindParent(float key) const {
        Node* node = root.get();
        if (node == nullptr) return nullptr;
        for (;;) {
            Node* next = node->get_Key() < key ? node->get_Right().get() : node->get_Left().get();
            if (next == nullptr) return NodeRef(node);
            node = next;
        }
    }

    // The balanced tree of the sorted nodes from .. to - 1 (a non-empty
    // range); the nodes are reused, their links reset.
    static NodeRef BuildBalanced(const sr::Ref<NodeList>& nodes, int32_t from, int32_t to) {
        const int32_t mid = (from + to) / 2;
        NodeRef node = (*nodes)[mid];
        node->set_Left(mid > from ? BuildBalanced(nodes, from, mid) : NodeRef());
        node->set_Right(mid < to - 1 ? BuildBalanced(nodes, mid + 1, to) : NodeRef());
        return node;
    }

    // Appends the subtree's nodes in ascending key order.
    static void CollectNodes(const NodeRef& node, const sr::Ref<NodeList>& nodes) {
        if (node.get() == nullptr) return;
        CollectNodes(node->get_Left(), nodes);
        nodes->Add(node);
        CollectNodes(node->get_Right(), nodes);
    }

    const NodeRef& get_Root() const noexcept { return root; }

private:
    template<class NodeTest>
    bool Walk(const NodeTest& test, float from, float to) {
        if (root.get() == nullptr) return false;
        traversal->Clear();
        traversal->Push(root);
        while (traversal->Count() > 0) {
            NodeRef node = traversal->Pop();
            const float key = node->get_Key();
            if (from <= key && key <= to && test(node.get())) return true;
            if (key >= from && node->get_Left().get() != nullptr) traversal->Push(node->get_Left());
            if (key <= to && node->get_Right().get() != nullptr) traversal->Push(node->get_Right());
        }
        return false;
    }

    template<class Visitor>
    static void TraverseFrom(const NodeRef& node, int32_t depth, const Visitor& visitor) {
        if (node->get_Left().get() != nullptr) TraverseFrom(node->get_Left(), depth + 1, visitor);
        detail::CallTest(visitor, node, depth);
        if (node->get_Right().get() != nullptr) TraverseFrom(node->get_Right(), depth + 1, visitor);
    }

    SR_PRIVATE_FIELD(sr::Ref<NodeStack>, traversal);
    SR_PRIVATE_FIELD(sr::Ref<PairList>, pairResults);
    SR_PRIVATE_FIELD(sr::Ref<ItemList>, itemResults);
    SR_PRIVATE_FIELD(NodeRef, root);
};

}  // namespace Game
