#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

class TerrainData;

// A byte colour as tree instances store it: one "rgba" word, red in the
// low byte, under node version 2.
struct PackedTreeColor {
    uint32_t rgba = 0;
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr size_t kMinSerializedByteSize = 4;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(rgba, "rgba", kMetaFlagInternal);
    }
};

// A placed tree: normalised terrain position, scales, colours and the index
// of its prototype.
struct TreeInstance {
    Vector3f position{0, 0, 0};
    float widthScale = 0;
    float heightScale = 0;
    PackedTreeColor color;
    PackedTreeColor lightmapColor;
    int index = 0;

    static const char* GetTypeString() { return "TreeInstance"; }
    static constexpr size_t kMinSerializedByteSize = 32;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(position, "position");
        transfer.Transfer(widthScale, "widthScale");
        transfer.Transfer(heightScale, "heightScale");
        transfer.Transfer(color, "color");
        transfer.Transfer(lightmapColor, "lightmapColor");
        transfer.Transfer(index, "index");
    }
};

struct TreePrototype {
    PPtr<Orvan::GameObject> prefab;
    float bendFactor = 1;

    static const char* GetTypeString() { return "TreePrototype"; }
    static constexpr size_t kMinSerializedByteSize = 12;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(prefab, "prefab");
        transfer.Transfer(bendFactor, "bendFactor");
    }
};

// The tree instances and prototypes of a terrain data object (serialized
// inside its detail database). Drawing records come with the tree renderer.
class TreeDatabase {
public:
    explicit TreeDatabase(TerrainData* owner) : m_Owner(owner) {}
    TreeDatabase(const TreeDatabase&) = delete;
    TreeDatabase& operator=(const TreeDatabase&) = delete;

    // Users rebuild everything derived from the prototypes.
    void RefreshPrototypes();
    // Clamps positions into [0, 1] and removes instances with an invalid
    // prototype index, reporting each distinct index once.
    void ValidateTrees();

    std::vector<TreeInstance>& GetInstances() { return m_TreeInstances; }
    std::vector<TreePrototype>& GetTreePrototypes() { return m_TreePrototypes; }

    std::vector<TreeInstance> m_TreeInstances;
    std::vector<TreePrototype> m_TreePrototypes;

private:
    TerrainData* m_Owner;
};
