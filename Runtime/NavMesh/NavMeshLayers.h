#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Objects/GameManager.h"

// One navigation layer: its name, the cost multiplier of crossing it, and
// which of the two may be edited (bit 0 the name, bit 1 the cost).
struct NavMeshLayerData {
    std::string name;
    float cost = 1.0f;
    int32_t editType = 3;

    static const char* GetTypeString() { return "NavMeshLayerData"; }
    static constexpr size_t kMinSerializedByteSize = 12;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The names and costs of the 32 navigation layers (manager slot 15). Costs
// reach an agent's filter when its crowd member is created.
class NavMeshLayers : public GlobalGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(NavMeshLayers, GlobalGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    static constexpr int kLayerCount = 32;
    static constexpr int kBuiltinLayerCount = 3;

    NavMeshLayers(MemoryLabel label, ObjectCreationMode mode);
    ~NavMeshLayers() override;

    void Reset() override;
    void OnAfterLoad(int) override {}
    void CheckConsistency() override {}
    // The meta flags of a record follow its edit type.
    bool TypeTreeDependsOnInstance() const override { return true; }

    // "Index out of bounds" and 0 for an index outside 0..31.
    float GetLayerCost(int index) const;
    const NavMeshLayerData& GetLayer(int index) const { return m_Layers[index]; }
    NavMeshLayerData& GetLayer(int index) { return m_Layers[index]; }

private:
    NavMeshLayerData m_Layers[kLayerCount];
};

// The manager in slot 15, or null.
NavMeshLayers* GetNavMeshLayers();
