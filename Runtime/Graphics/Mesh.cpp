#include "Runtime/Graphics/Mesh.h"

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Graphics/IntermediateRenderer.h"

namespace {
DrawMeshSubmeshFunction s_DrawSubmesh = nullptr;
}  // namespace

Mesh::Mesh(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Mesh::~Mesh() { NotifyMeshIntermediateUsers(m_IntermediateUsers, kMeshIntermediateUsersMeshDestroyed); }

void Mesh::SetSubMeshCount(int count) {
    m_SubMeshCount = count < 0 ? 0 : count;
    NotifyMeshIntermediateUsers(m_IntermediateUsers, kMeshIntermediateUsersMeshChanged);
}

void Mesh::SetBounds(const AABB& bounds) {
    m_LocalAABB = bounds;
    NotifyMeshIntermediateUsers(m_IntermediateUsers, kMeshIntermediateUsersMeshChanged);
}

void DrawMeshSubmesh(const ChannelAssigns& channels, Mesh& mesh, int subMeshIndex) {
    if (s_DrawSubmesh) s_DrawSubmesh(channels, mesh, subMeshIndex);
}

void SetDrawMeshSubmeshFunction(DrawMeshSubmeshFunction function) { s_DrawSubmesh = function; }

ORVAN_DEFINE_OBJECT_PRODUCE(Mesh)
