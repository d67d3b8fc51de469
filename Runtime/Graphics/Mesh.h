#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Objects/IntrusiveList.h"
#include "Runtime/Core/Objects/NamedObject.h"

class ChannelAssigns;
class IntermediateRenderer;

// A mesh as the one-frame renderers see it: its submesh count, its local
// bounds and the list of intermediate renderers drawing it. The vertex data,
// GPU buffers and transfers come with the mesh asset itself.
class Mesh : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(Mesh, NamedObject)

public:
    Mesh(MemoryLabel label, ObjectCreationMode mode);
    // Tells its intermediate renderers to forget it.
    ~Mesh() override;

    int GetSubMeshCount() const { return m_SubMeshCount; }
    const AABB& GetBounds() const { return m_LocalAABB; }
    // Both tell the intermediate renderers that the data changed.
    void SetSubMeshCount(int count);
    void SetBounds(const AABB& bounds);

    List<IntermediateRenderer>& GetIntermediateUsers() { return m_IntermediateUsers; }

private:
    int m_SubMeshCount = 1;
    AABB m_LocalAABB;
    List<IntermediateRenderer> m_IntermediateUsers;
};

// Draws one submesh with a pass's vertex channels. The mesh's GPU buffers
// install the drawing; until then nothing is drawn.
using DrawMeshSubmeshFunction = void (*)(const ChannelAssigns& channels, Mesh& mesh, int subMeshIndex);
void DrawMeshSubmesh(const ChannelAssigns& channels, Mesh& mesh, int subMeshIndex);
// Null restores drawing nothing.
void SetDrawMeshSubmeshFunction(DrawMeshSubmeshFunction function);
