#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

class Material;
class Mesh;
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
    // Squared horizontal distance from the camera being culled (runtime).
    float temporaryDistance = 0;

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
// inside its detail database), and per prototype what the renderers derive
// from its prefab. Every change notifies the terrain data's users. Main
// thread.
class TreeDatabase {
public:
    // What the renderers need of one prototype; owns its material copies.
    class Prototype {
    public:
        Prototype() = default;
        ~Prototype();
        Prototype(const Prototype&) = delete;
        Prototype& operator=(const Prototype&) = delete;
        Prototype(Prototype&& other) noexcept { *this = std::move(other); }
        Prototype& operator=(Prototype&& other) noexcept;

        void Set(const TreePrototype& source, TerrainData* owner, float bendFactor);
        // False when the material's shader has no billboard shader.
        bool SetupMaterial(int index, Material& material);

        PPtr<Orvan::GameObject> prefab;
        PPtr<Mesh> mesh;
        std::vector<float> halfOverCutoff;
        // Held by reference: at shutdown the engine may destroy them first.
        std::vector<PPtr<Material>> materials;
        std::vector<ColorRGBAf> materialColors;
        std::vector<PPtr<Material>> billboardMaterials;
        float treeHeight = 1;
        float treeVisibleHeight = 1;
        float treeWidth = 1;
        float treeAspectRatio = 1;
        AABB bounds;
        float bendFactor = 0;

    private:
        void DestroyMaterials();
    };

    explicit TreeDatabase(TerrainData* owner) : m_Owner(owner) {}
    TreeDatabase(const TreeDatabase&) = delete;
    TreeDatabase& operator=(const TreeDatabase&) = delete;

    // Derives every prototype record again; users rebuild everything.
    void RefreshPrototypes();
    // Clamps positions into [0, 1] and removes instances with an invalid
    // prototype index, reporting each distinct index once.
    void ValidateTrees();
    // Puts every tree back on the heightmap's surface.
    void RecalculateTreePositions();
    // Appends a tree on the surface (its y is not used).
    bool AddTree(const TreeInstance& tree);
    // Removes the trees of the prototype (-1: any) within the radius of the
    // normalised (x, z); the count removed.
    int RemoveTrees(float x, float z, float radius, int prototypeIndex);

    std::vector<TreeInstance>& GetInstances() { return m_TreeInstances; }
    std::vector<TreePrototype>& GetTreePrototypes() { return m_TreePrototypes; }
    std::vector<Prototype>& GetPrototypes() { return m_Prototypes; }
    const std::vector<Prototype>& GetPrototypes() const { return m_Prototypes; }
    TerrainData* GetOwner() const { return m_Owner; }

    std::vector<TreeInstance> m_TreeInstances;
    std::vector<TreePrototype> m_TreePrototypes;

private:
    float SurfaceHeight(const TreeInstance& tree) const;

    TerrainData* m_Owner;
    std::vector<Prototype> m_Prototypes;
};
