#include "Runtime/Core/Serialize/TypeTree.h"

#include <utility>

void TypeTree::CopyFieldsFrom(const TypeTree& other) {
    m_Type = other.m_Type;
    m_Name = other.m_Name;
    m_ByteSize = other.m_ByteSize;
    m_Index = other.m_Index;
    m_IsArray = other.m_IsArray;
    m_Version = other.m_Version;
    m_MetaFlag = other.m_MetaFlag;
    m_ByteOffset = other.m_ByteOffset;
    m_DirectPtr = other.m_DirectPtr;
}

void TypeTree::AdoptChildren() {
    for (TypeTree& child : m_Children) child.m_Father = this;
}

TypeTree::TypeTree(const TypeTree& other) : m_Children(other.m_Children) {
    CopyFieldsFrom(other);
    AdoptChildren();
}

TypeTree& TypeTree::operator=(const TypeTree& other) {
    if (this == &other) return *this;
    // Copy first: `other` may be one of our own descendants.
    Children copy(other.m_Children);
    TypeTree fields;
    fields.CopyFieldsFrom(other);
    m_Children = std::move(copy);
    CopyFieldsFrom(fields);
    AdoptChildren();
    return *this;
}

TypeTree::TypeTree(TypeTree&& other) noexcept : m_Children(std::move(other.m_Children)), m_Father(other.m_Father) {
    CopyFieldsFrom(other);
    AdoptChildren();
    other.m_Father = nullptr;
}

TypeTree& TypeTree::operator=(TypeTree&& other) noexcept {
    if (this == &other) return *this;
    Children taken(std::move(other.m_Children));
    TypeTree fields;
    fields.CopyFieldsFrom(other);
    m_Children = std::move(taken);
    CopyFieldsFrom(fields);
    AdoptChildren();
    return *this;
}

void TypeTree::Reset() {
    m_Children.clear();
    m_Father = nullptr;
    m_Type.clear();
    m_Name.clear();
    m_ByteSize = -1;
    m_Index = -1;
    m_IsArray = 0;
    m_Version = 1;
    m_MetaFlag = 0;
    m_ByteOffset = -1;
    m_DirectPtr = nullptr;
}

TypeTree& TypeTree::AddChild() {
    TypeTree& child = m_Children.emplace_back();
    child.m_Father = this;
    return child;
}
