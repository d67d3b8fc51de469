#pragma once
#include <cstdint>
#include <list>
#include <string>

#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Core/Memory/STLAllocator.h"

// One node of a type tree, the self-description of a class's serialized
// layout: one node per field, nested as the fields nest. Nodes, their type
// and name strings are allocated under the TypeTree label; a node owns its
// children.
class TypeTree {
public:
    using String = std::basic_string<char, std::char_traits<char>, STLAllocator<char, kMemTypeTree>>;
    using Children = std::list<TypeTree, STLAllocator<TypeTree, kMemTypeTree>>;

    TypeTree() = default;
    ~TypeTree() = default;
    // Deep copy; every copied child points at its new father.
    TypeTree(const TypeTree& other);
    TypeTree& operator=(const TypeTree& other);
    TypeTree(TypeTree&& other) noexcept;
    TypeTree& operator=(TypeTree&& other) noexcept;

    // Back to a fresh node: no children, no father, empty names, byteSize -1,
    // index -1, isArray 0, version 1, metaFlag 0, byteOffset -1, no address.
    void Reset();
    TypeTree& AddChild();

    Children m_Children;
    TypeTree* m_Father = nullptr;
    String m_Type;
    String m_Name;
    int32_t m_ByteSize = -1;
    int32_t m_Index = -1;
    int32_t m_IsArray = 0;
    int32_t m_Version = 1;
    int32_t m_MetaFlag = 0;
    int32_t m_ByteOffset = -1;
    void* m_DirectPtr = nullptr;

private:
    void CopyFieldsFrom(const TypeTree& other);
    void AdoptChildren();
};
