#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Serialize/GenerateIDFunctor.h"

class Object;
namespace Orvan {
class Component;
class GameObject;
}  // namespace Orvan

// Deep copies for the script API's Instantiate. A game object, or any
// component of one, is cloned with all its components and descendants; any
// other object alone. Data is copied through the transfers (the hierarchy
// links left out), references into the cloned set are remapped to the
// clones, the clone is named "<name>(Clone)" and all clones are woken
// together (after-load mode 4). Main thread only.

// The clone, or null.
Object* CloneObject(Object* source);
// The same, placed at the world position and rotation before the clones wake.
Object* InstantiateObject(Object* source, const Vector3f& position, const Quaternionf& rotation);

// Null in gives null; the answer comes from the class registry.
Orvan::GameObject* DynamicCastToGameObject(Object* object);
Orvan::Component* DynamicCastToComponent(Object* object);
// The loaded object, else the one loaded from its file for a persistent ID.
Object* FindOrLoadObject(int instanceID);

// (source instance ID, clone instance ID), sorted by source, one pair per source.
class CloneRemapTable {
public:
    using Pair = std::pair<int32_t, int32_t>;

    CloneRemapTable() { m_Pairs.reserve(64); }
    // Keeps the first pair of a source.
    void Insert(int32_t source, int32_t clone);
    // 0 when the source is not in the table.
    int32_t Find(int32_t source) const;
    const auto& GetPairs() const { return m_Pairs; }
    size_t size() const { return m_Pairs.size(); }

private:
    std::vector<Pair, STLAllocator<Pair, kMemTempAlloc>> m_Pairs;
};

// Maps a source's ID to its clone's; any other ID stays.
class RemapFunctorTempRemapTable : public GenerateIDFunctor {
public:
    explicit RemapFunctorTempRemapTable(const CloneRemapTable& table) : m_Table(table) {}
    int MapID(int instanceID, int metaFlags) override;

private:
    const CloneRemapTable& m_Table;
};
