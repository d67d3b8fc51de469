#include "Runtime/Terrain/Trees/TreePartition.h"

#include <cmath>

#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Terrain/Trees/TreeDatabase.h"

Vector3f TreeWorldPosition(const TreeInstance& tree, const Vector3f& terrainPosition, const Vector3f& terrainSize) {
    return Vector3f(tree.position.x * terrainSize.x + terrainPosition.x,
                    tree.position.y * terrainSize.y + terrainPosition.y,
                    tree.position.z * terrainSize.z + terrainPosition.z);
}

AABB TreeWorldBounds(const TreeDatabase& database, const TreeInstance& tree, const Vector3f& terrainPosition,
                     const Vector3f& terrainSize) {
    const Vector3f p = TreeWorldPosition(tree, terrainPosition, terrainSize);
    const auto& prototypes = const_cast<TreeDatabase&>(database).GetPrototypes();
    if (tree.index < 0 || size_t(tree.index) >= prototypes.size()) return AABB(p, Vector3f(0, 0, 0));
    const AABB& box = prototypes[size_t(tree.index)].bounds;
    const float ws = tree.widthScale, hs = tree.heightScale;
    return AABB(p + Vector3f(ws * box.center.x, hs * box.center.y, ws * box.center.z),
                Vector3f(ws * box.extent.x, hs * box.extent.y, ws * box.extent.z));
}

namespace {

void Grow(AABB& box, const AABB& other) {
    box.Encapsulate(other.GetMin());
    box.Encapsulate(other.GetMax());
}

}  // namespace

TreePartitionNode::~TreePartitionNode() { DestroyBillboardMeshes(); }

void TreePartitionNode::DestroyBillboardMeshes() {
    for (Mesh* mesh : billboardMeshes) DestroySingleObject(mesh);
    billboardMeshes.clear();
}

std::unique_ptr<TreePartitionNode> TreePartitionNode::Build(TreeDatabase& database, const Vector3f& terrainPosition,
                                                            const Vector3f& terrainSize, int maxPerLeaf) {
    auto root = std::make_unique<TreePartitionNode>(database);
    const int count = int(database.GetInstances().size());
    root->trees.resize(size_t(count));
    for (int i = 0; i < count; ++i) root->trees[size_t(i)] = i;
    root->Split(terrainPosition, terrainSize, maxPerLeaf);
    return root;
}

void TreePartitionNode::ComputeBounds(const Vector3f& terrainPosition, const Vector3f& terrainSize) {
    const std::vector<TreeInstance>& instances = m_Database->GetInstances();
    if (trees.empty()) return;
    bounds = AABB(TreeWorldPosition(instances[size_t(trees[0])], terrainPosition, terrainSize), Vector3f(0, 0, 0));
    for (int index : trees) Grow(bounds, TreeWorldBounds(*m_Database, instances[size_t(index)], terrainPosition,
                                                         terrainSize));
}

void TreePartitionNode::Split(const Vector3f& terrainPosition, const Vector3f& terrainSize, int maxPerLeaf) {
    ComputeBounds(terrainPosition, terrainSize);
    if (int(trees.size()) <= maxPerLeaf) return;
    const std::vector<TreeInstance>& instances = m_Database->GetInstances();
    AABB roots(TreeWorldPosition(instances[size_t(trees[0])], terrainPosition, terrainSize), Vector3f(0, 0, 0));
    for (int index : trees) roots.Encapsulate(TreeWorldPosition(instances[size_t(index)], terrainPosition, terrainSize));
    if (std::fabs(roots.extent.x) < 0.000001f && std::fabs(roots.extent.z) < 0.000001f) return;
    const Vector3f normal = roots.extent.x > roots.extent.z ? Vector3f(1, 0, 0) : Vector3f(0, 0, 1);
    const float distance = -Dot(normal, roots.center);
    std::vector<int> front, back;
    for (int index : trees) {
        const Vector3f p = TreeWorldPosition(instances[size_t(index)], terrainPosition, terrainSize);
        (Dot(normal, p) + distance > 0 ? front : back).push_back(index);
    }
    if (front.empty() || back.empty()) return;
    splitNormal = normal;
    splitDistance = distance;
    trees.clear();
    m_Front = std::make_unique<TreePartitionNode>(*m_Database);
    m_Back = std::make_unique<TreePartitionNode>(*m_Database);
    m_Front->trees = std::move(front);
    m_Back->trees = std::move(back);
    m_Front->Split(terrainPosition, terrainSize, maxPerLeaf);
    m_Back->Split(terrainPosition, terrainSize, maxPerLeaf);
}

bool TreePartitionNode::InsertTree(const Vector3f& terrainPosition, const Vector3f& terrainSize, int maxPerLeaf) {
    const std::vector<TreeInstance>& instances = m_Database->GetInstances();
    if (instances.empty()) return false;
    const int index = int(instances.size()) - 1;
    const TreeInstance& tree = instances.back();
    const AABB box = TreeWorldBounds(*m_Database, tree, terrainPosition, terrainSize);
    const Vector3f p = TreeWorldPosition(tree, terrainPosition, terrainSize);
    TreePartitionNode* node = this;
    while (true) {
        Grow(node->bounds, box);
        if (node->IsLeaf()) break;
        node = Dot(node->splitNormal, p) + node->splitDistance > 0 ? node->m_Front.get() : node->m_Back.get();
    }
    node->lastSortCell = -1;
    if (node->billboardState != kBillboardNone) {
        node->billboardState = kBillboardNone;
        node->DestroyBillboardMeshes();
    }
    if (node->trees.empty()) {
        node->trees.push_back(index);
        node->ComputeBounds(terrainPosition, terrainSize);
        return true;
    }
    if (int(node->trees.size()) >= kInsertLimitFactor * maxPerLeaf) return false;
    node->trees.push_back(index);
    Grow(node->bounds, box);
    return true;
}
