#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Graphics/Culling/SceneNode.h"

class IntermediateRenderer;

// The one-frame renderers of the scene (the global list) or of one camera,
// as scene nodes with their world bounds at the same index. Clearing keeps
// the arrays' storage, so a frame's renderers cost no allocation once the
// arrays have grown. The list owns its renderers.
class IntermediateRendererList {
public:
    IntermediateRendererList();
    // Destroys the renderers still listed.
    ~IntermediateRendererList();
    IntermediateRendererList(const IntermediateRendererList&) = delete;
    IntermediateRendererList& operator=(const IntermediateRendererList&) = delete;

    // Appends (renderer, layer, -1, zeros) and the renderer's world bounds.
    void Add(IntermediateRenderer* renderer, int layer);
    // Destroys every renderer from index `first` on and shrinks both arrays
    // to `first` entries; Clear(0) empties the list.
    void Clear(int first = 0);

    int GetCount() const { return int(m_Nodes.size()); }
    const SceneNode* GetNodes() const { return m_Nodes.data(); }
    const AABB* GetBounds() const { return m_Bounds.data(); }
    IntermediateRenderer* GetRenderer(int index) const;

private:
    DynamicArray<SceneNode> m_Nodes{kMemDynamicArray};
    DynamicArray<AABB> m_Bounds{kMemDynamicArray};
};
