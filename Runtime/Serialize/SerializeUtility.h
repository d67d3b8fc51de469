#pragma once
#include <cstdint>
#include <set>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Serialize/GenerateIDFunctor.h"
#include "Runtime/Core/Serialize/TypeTree.h"

class Object;

// Single objects through the transfers, in memory rather than in files.

// Replaces the array's contents with the object's serialized data;
// "Error while writing serialized data." when the writer fails or ends short.
void WriteObjectToVector(Object& object, DynamicArray<uint8_t>& data, int options = 0);
// "Error while reading serialized data." when the read runs past the array
// (the object keeps what was read).
void ReadObjectFromVector(Object& object, const DynamicArray<uint8_t>& data, int options = 0);

// Gives the destination the serialized state of the source (without the
// hierarchy links: the destination keeps its game object), then its
// after-load hook with mode 4. References are copied as instance IDs.
// "Source and Destination Types do not match" and nothing copied when the
// classes, or a script component's layouts, differ.
void CopySerialized(Object& source, Object& destination);

// The tree is reset first; field offsets count from the object's address.
void GenerateTypeTree(Object& object, TypeTree& tree, int options = 0);
// A dotted path of field names below the root ("m_LocalPosition.x"); names
// compare exactly. Null when a component matches no child.
const TypeTree* FindTypeTreeByPath(const TypeTree& tree, const char* path);
// Byte size, name, type, version, the align bit 0x4000 and the children, in
// order; indices, offsets and other flags are not compared.
bool IsEqualTypeTree(const TypeTree& a, const TypeTree& b);

// Collects instance IDs depth first through the references in fields flagged
// kMetaFlagFollowReference, loading objects as needed. The walk keeps its own
// stack, so chains of any length from a file are followed without recursion.
class IDCollectorFunctor : public GenerateIDFunctor {
public:
    explicit IDCollectorFunctor(std::set<int>& collected) : m_Collected(collected) {}
    // A followed reference is queued for the walk; every ID is returned as it is.
    int MapID(int instanceID, int metaFlags) override;
    // The object with the ID and everything reachable from it.
    void Collect(int instanceID);

private:
    std::set<int>& m_Collected;
    DynamicArray<int> m_Found{kMemSerialization};
};

// The object and every object reachable from it through followed references.
void CollectPPtrs(Object& object, std::set<int>& collected);
