#include "Runtime/NavMesh/NavMeshLayers.h"

#include <cstdio>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

namespace {

// Type-tree node names must outlive the transfer.
const char* LayerFieldName(int index) {
    static char names[NavMeshLayers::kLayerCount][24];
    static const bool built = [] {
        for (int i = 0; i < NavMeshLayers::kLayerCount; ++i) {
            if (i < NavMeshLayers::kBuiltinLayerCount)
                std::snprintf(names[i], sizeof names[i], "Built-in Layer %d", i);
            else
                std::snprintf(names[i], sizeof names[i], "User Layer %d", i - NavMeshLayers::kBuiltinLayerCount);
        }
        return true;
    }();
    (void)built;
    return names[index];
}

}  // namespace

template <class TransferFunction>
void NavMeshLayerData::Transfer(TransferFunction& transfer) {
    transfer.Transfer(name, "name", (editType & 1) ? kMetaFlagNone : kMetaFlagReadOnly);
    transfer.Align();
    transfer.Transfer(cost, "cost", (editType & 2) ? kMetaFlagNone : kMetaFlagReadOnly);
    transfer.Transfer(editType, "editType", kMetaFlagInternal | kMetaFlagReadOnly);
}

NavMeshLayers::NavMeshLayers(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
NavMeshLayers::~NavMeshLayers() = default;

void NavMeshLayers::Reset() {
    Super::Reset();
    for (NavMeshLayerData& layer : m_Layers) {
        layer.cost = 1.0f;
        layer.editType = 3;
    }
    m_Layers[0].name = "Default";
    m_Layers[0].editType = 2;
    m_Layers[1].name = "Not Walkable";
    m_Layers[1].editType = 0;
    m_Layers[2].name = "Jump";
    m_Layers[2].cost = 2.0f;
    m_Layers[2].editType = 2;
}

template <class TransferFunction>
void NavMeshLayers::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    for (int i = 0; i < kLayerCount; ++i) transfer.Transfer(m_Layers[i], LayerFieldName(i));
}

ORVAN_DEFINE_TRANSFER(NavMeshLayers)
ORVAN_INSTANTIATE_TRANSFER(NavMeshLayers)

float NavMeshLayers::GetLayerCost(int index) const {
    if (unsigned(index) >= unsigned(kLayerCount)) {
        ErrorString("Index out of bounds");
        return 0.0f;
    }
    return m_Layers[index].cost;
}

NavMeshLayers* GetNavMeshLayers() {
    Object* manager = GetManagerByIndex(kManagerNavMeshLayers);
    return Object::IsDerivedFrom(manager, kClassNavMeshLayers) ? static_cast<NavMeshLayers*>(manager) : nullptr;
}

ORVAN_DEFINE_OBJECT_PRODUCE(NavMeshLayers)
