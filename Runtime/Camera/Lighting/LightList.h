#pragma once
#include "Runtime/Core/Objects/IntrusiveList.h"

class Light;

// The engine's enabled lights, in the order they were enabled: a circular
// list threaded through the node every light carries. One per process,
// created with the render settings class and destroyed with it (which
// unlinks every light still listed). Main thread only.
class LightList {
public:
    using Node = ListNode<Light>;

    // Unlinks the light's node from any list, then appends it.
    void Add(Node& node) { m_Lights.PushBack(node); }
    // Unlinks it when linked.
    void Remove(Node& node) { node.RemoveFromList(); }
    int GetCount() const { return m_Lights.Count(); }
    List<Light>& GetLights() { return m_Lights; }

    static void Create();
    static void Destroy();

private:
    List<Light> m_Lights;
};

// Null outside the span between LightList::Create and LightList::Destroy.
LightList* GetLightList();
