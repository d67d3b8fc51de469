#pragma once
#include <cstdint>

#include "Runtime/Core/Misc/DynamicArray.h"

class Object;
class MessageIdentifier;
class UserList;
class UserListNode;

// One link of a user list: to a node (back index -1) or to another list
// (back index: the matching link's position there).
struct UserListLink {
    void* other;
    int32_t backIndex;
};

// The side a user holds: attached to at most one list.
class UserListNode {
public:
    explicit UserListNode(Object* owner) : m_Owner(owner) {}
    ~UserListNode() { Clear(); }
    UserListNode(const UserListNode&) = delete;
    UserListNode& operator=(const UserListNode&) = delete;

    void Clear();
    bool IsAttached() const { return m_List != nullptr; }
    UserList* GetList() const { return m_List; }
    int32_t GetIndex() const { return m_Index; }
    Object* GetOwner() const { return m_Owner; }

private:
    friend class UserList;
    Object* m_Owner;  // first field: a link reaches the owner through it
    UserList* m_List = nullptr;
    int32_t m_Index = -1;
};

// The side an asset holds: the links to its users, notified by message.
class UserList {
public:
    explicit UserList(Object* owner) : m_Owner(owner) {}
    ~UserList() { Clear(); }
    UserList(const UserList&) = delete;
    UserList& operator=(const UserList&) = delete;

    void AddUser(UserListNode& node);
    void AddUser(UserList& other);
    // Swap-removes one link; its other side is not touched.
    void RemoveLink(int32_t position);
    void Clear();
    void Reserve(uint64_t count);
    // To every linked owner, last link first; a receiver may detach links.
    void SendNotification(const MessageIdentifier& message);

    uint64_t GetSize() const { return m_Links.size(); }
    const UserListLink& GetLink(int32_t position) const { return m_Links[uint64_t(position)]; }
    Object* GetOwner() const { return m_Owner; }

private:
    void Append(const UserListLink& link);

    Object* m_Owner;  // first field, as in the node
    DynamicArray<UserListLink> m_Links;
};
