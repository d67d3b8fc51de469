#include "Runtime/Graphics/IntermediateRendererList.h"

#include "Runtime/Graphics/IntermediateRenderer.h"

IntermediateRendererList::IntermediateRendererList() = default;

IntermediateRendererList::~IntermediateRendererList() { Clear(0); }

void IntermediateRendererList::Add(IntermediateRenderer* renderer, int layer) {
    if (!renderer) return;
    SceneNode node;
    node.renderer = renderer;
    node.layer = layer;
    m_Nodes.push_back(node);
    m_Bounds.push_back(renderer->GetWorldAABB());
}

void IntermediateRendererList::Clear(int first) {
    if (first < 0) first = 0;
    const int count = GetCount();
    if (first >= count) return;
    for (int i = first; i < count; ++i) delete static_cast<IntermediateRenderer*>(m_Nodes[size_t(i)].renderer);
    m_Nodes.Resize(size_t(first));
    m_Bounds.Resize(size_t(first));
}

IntermediateRenderer* IntermediateRendererList::GetRenderer(int index) const {
    return static_cast<IntermediateRenderer*>(m_Nodes[size_t(index)].renderer);
}
