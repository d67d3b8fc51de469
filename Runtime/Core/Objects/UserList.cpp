#include "Runtime/Core/Objects/UserList.h"

#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"

namespace {

// Both sides keep their owner as the first field.
Object* OwnerOf(void* side) { return *static_cast<Object**>(side); }

}  // namespace

void UserListNode::Clear() {
    if (!m_List) return;
    m_List->RemoveLink(m_Index);
    m_List = nullptr;
    m_Index = -1;
}

void UserList::Append(const UserListLink& link) {
    if (m_Links.size() == m_Links.capacity()) Reserve(m_Links.capacity() == 0 ? 1 : m_Links.capacity() * 2);
    m_Links.push_back(link);
}

void UserList::AddUser(UserListNode& node) {
    node.Clear();
    node.m_List = this;
    node.m_Index = int32_t(m_Links.size());
    Append(UserListLink{&node, -1});
}

void UserList::AddUser(UserList& other) {
    const int32_t a = int32_t(m_Links.size());
    const int32_t b = int32_t(other.m_Links.size());
    Append(UserListLink{&other, b});
    other.Append(UserListLink{this, a});
}

void UserList::RemoveLink(int32_t position) {
    const int32_t last = int32_t(m_Links.size()) - 1;
    if (position < 0 || position > last) return;
    if (position != last) {
        const UserListLink moved = m_Links[uint64_t(last)];
        m_Links[uint64_t(position)] = moved;
        if (moved.backIndex == -1) {
            static_cast<UserListNode*>(moved.other)->m_Index = position;
        } else {
            static_cast<UserList*>(moved.other)->m_Links[uint64_t(moved.backIndex)].backIndex = position;
        }
    }
    m_Links.Resize(uint64_t(last));
}

void UserList::Clear() {
    for (uint64_t i = 0; i < m_Links.size(); ++i) {
        const UserListLink link = m_Links[i];
        if (link.backIndex == -1) {
            auto* node = static_cast<UserListNode*>(link.other);
            node->m_List = nullptr;
            node->m_Index = -1;
        } else {
            static_cast<UserList*>(link.other)->RemoveLink(link.backIndex);
        }
    }
    m_Links = DynamicArray<UserListLink>();
}

void UserList::Reserve(uint64_t count) { m_Links.Reserve(count); }

void UserList::SendNotification(const MessageIdentifier& message) {
    uint64_t c = m_Links.size();
    while (c > 0) {
        MessageData data;
        SendMessageToComponent(OwnerOf(m_Links[c - 1].other), message, data);
        c = m_Links.size() < c - 1 ? m_Links.size() : c - 1;
    }
}
