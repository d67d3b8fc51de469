#pragma once

// A node embedded in its owner, for circular doubly linked lists with a
// sentinel head. An unlinked node has null links; it unlinks itself when
// destroyed, so a list never keeps a dead owner.
template <class T>
class ListNode {
public:
    explicit ListNode(T* owner = nullptr) : m_Owner(owner) {}
    ~ListNode() { RemoveFromList(); }
    ListNode(const ListNode&) = delete;
    ListNode& operator=(const ListNode&) = delete;

    T* GetOwner() const { return m_Owner; }
    void SetOwner(T* owner) { m_Owner = owner; }
    bool IsInList() const { return m_Next != nullptr; }
    ListNode* GetNext() const { return m_Next; }
    ListNode* GetPrevious() const { return m_Previous; }

    void RemoveFromList() {
        if (!m_Next) return;
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        m_Next = nullptr;
        m_Previous = nullptr;
    }
    // Links this (unlinked) node just before `position`.
    void InsertBefore(ListNode& position) {
        m_Next = &position;
        m_Previous = position.m_Previous;
        position.m_Previous->m_Next = this;
        position.m_Previous = this;
    }

private:
    template <class>
    friend class List;
    ListNode* m_Previous = nullptr;
    ListNode* m_Next = nullptr;
    T* m_Owner;
};

// The list: a sentinel head whose successor is the oldest node. Nodes are
// appended at the newest end (before the head).
template <class T>
class List {
public:
    using Node = ListNode<T>;

    List() { m_Head.m_Previous = m_Head.m_Next = &m_Head; }
    ~List() { Clear(); }
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    bool IsEmpty() const { return m_Head.m_Next == &m_Head; }
    Node* First() { return IsEmpty() ? nullptr : m_Head.m_Next; }
    Node* Last() { return IsEmpty() ? nullptr : m_Head.m_Previous; }
    // The successor of a node of this list, null after the newest.
    Node* Next(Node* node) { return node->m_Next == &m_Head ? nullptr : node->m_Next; }

    // Unlinks the node from wherever it is, then appends it.
    void PushBack(Node& node) {
        node.RemoveFromList();
        node.InsertBefore(m_Head);
    }
    // Moves every node of other to the end of this list, order kept.
    void SpliceAtEnd(List& other) {
        if (other.IsEmpty()) return;
        Node* first = other.m_Head.m_Next;
        Node* last = other.m_Head.m_Previous;
        other.m_Head.m_Next = other.m_Head.m_Previous = &other.m_Head;
        first->m_Previous = m_Head.m_Previous;
        m_Head.m_Previous->m_Next = first;
        last->m_Next = &m_Head;
        m_Head.m_Previous = last;
    }
    // Unlinks every node (their links become null).
    void Clear() {
        while (!IsEmpty()) m_Head.m_Next->RemoveFromList();
    }
    int Count() const {
        int n = 0;
        for (const Node* node = m_Head.m_Next; node != &m_Head; node = node->m_Next) ++n;
        return n;
    }

private:
    Node m_Head;
};
