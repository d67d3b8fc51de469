#pragma once
#include <memory>
#include <vector>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector3f.h"

class Mesh;
class TreeDatabase;
struct TreeInstance;

// A two-way space partition of a terrain's trees, split across x or z
// until a leaf holds few enough trees. A leaf far from the camera draws
// its trees as prebuilt billboard meshes. Main thread.
class TreePartitionNode {
public:
    enum BillboardState : int { kBillboardPending = -1, kBillboardNone = 0, kBillboardDrawn = 1 };
    // Inserting into a leaf of this many times the leaf size fails.
    static constexpr int kInsertLimitFactor = 2;

    explicit TreePartitionNode(TreeDatabase& database) : m_Database(&database) {}
    ~TreePartitionNode();
    TreePartitionNode(const TreePartitionNode&) = delete;
    TreePartitionNode& operator=(const TreePartitionNode&) = delete;

    // A root over every tree, split to at most maxPerLeaf trees a leaf
    // (except trees that share a position).
    static std::unique_ptr<TreePartitionNode> Build(TreeDatabase& database, const Vector3f& terrainPosition,
                                                    const Vector3f& terrainSize, int maxPerLeaf);
    void Split(const Vector3f& terrainPosition, const Vector3f& terrainSize, int maxPerLeaf);
    // Inserts the database's last tree; false when its leaf is full.
    bool InsertTree(const Vector3f& terrainPosition, const Vector3f& terrainSize, int maxPerLeaf);

    bool IsLeaf() const { return !m_Front; }
    // Destroys the leaf's billboard meshes (none: nothing).
    void DestroyBillboardMeshes();

    std::vector<int> trees;
    AABB bounds;
    // A leaf's billboard: one mesh per 16384 trees (16-bit indices).
    std::vector<Mesh*> billboardMeshes;
    int lastSortCell = -1;
    int sortCell = 0;
    int billboardState = kBillboardNone;
    Vector3f splitNormal{1, 0, 0};
    float splitDistance = 0;
    std::unique_ptr<TreePartitionNode> m_Front;
    std::unique_ptr<TreePartitionNode> m_Back;

private:
    void ComputeBounds(const Vector3f& terrainPosition, const Vector3f& terrainSize);

    TreeDatabase* m_Database;
};

// The world root and the world box of a tree.
Vector3f TreeWorldPosition(const TreeInstance& tree, const Vector3f& terrainPosition, const Vector3f& terrainSize);
AABB TreeWorldBounds(const TreeDatabase& database, const TreeInstance& tree, const Vector3f& terrainPosition,
                     const Vector3f& terrainSize);
