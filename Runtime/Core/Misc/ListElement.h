#pragma once

// An intrusive link embedded in an object, for circular doubly linked lists
// whose head is itself a ListElement (an empty list is a head linked to
// itself). A free element has both links null.
class ListElement {
public:
    ListElement() = default;
    ~ListElement() { RemoveFromList(); }
    ListElement(const ListElement&) = delete;
    ListElement& operator=(const ListElement&) = delete;

    bool IsInList() const { return m_Next != nullptr; }
    ListElement* GetNext() const { return m_Next; }
    ListElement* GetPrev() const { return m_Prev; }

    // Makes this element an empty list head.
    void InitAsListHead() {
        RemoveFromList();
        m_Prev = m_Next = this;
    }
    // Links this element right after `position` (unlinking it first).
    void InsertAfter(ListElement& position) {
        RemoveFromList();
        m_Prev = &position;
        m_Next = position.m_Next;
        m_Next->m_Prev = this;
        position.m_Next = this;
    }
    // Unlinks; both links become null.
    void RemoveFromList() {
        if (!m_Next) return;
        m_Prev->m_Next = m_Next;
        m_Next->m_Prev = m_Prev;
        m_Prev = m_Next = nullptr;
    }

private:
    ListElement* m_Prev = nullptr;
    ListElement* m_Next = nullptr;
};
