#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Objects/Behaviour.h"

// The common base of the retained screen-space GUI elements (GUIText,
// GUITexture), class 133. An element that becomes active and enabled queues
// its addition to the process-wide element registry, one that stops being so
// queues its removal; queued changes reach the set when some GUI layer renders.
// Rectangles handed to elements are camera pixel rectangles.
class GUIElement : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(GUIElement, Behaviour)

public:
    GUIElement(MemoryLabel label, ObjectCreationMode mode);
    ~GUIElement() override;

    // Draws the element for a camera whose pixel viewport is cameraRect.
    virtual void RenderGUIElement(const Rectf& cameraRect) = 0;
    // The element's rectangle in pixels, origin at the bottom left.
    virtual Rectf GetScreenRect(const Rectf& cameraRect) = 0;

    // True when point lies in GetScreenRect(cameraRect): left and bottom
    // edges inside, right and top edges outside.
    bool HitTest(const Vector2f& point, const Rectf& cameraRect);

    void AddToManager() override;
    void RemoveFromManager() override;
};

// The enabled elements by instance ID, with the changes not applied yet.
class GUIElementRegistry {
public:
    // Applies the pending changes in order and empties the list.
    void ApplyPending();
    void QueueAdd(int instanceID) { m_Pending.push_back({true, instanceID}); }
    void QueueRemove(int instanceID) { m_Pending.push_back({false, instanceID}); }

    const std::set<int>& GetElements() const { return m_Elements; }
    size_t GetPendingCount() const { return m_Pending.size(); }

private:
    struct Change {
        bool add;
        int instanceID;
    };
    std::set<int> m_Elements;
    std::vector<Change> m_Pending;
};

// The registry; null outside the GUI layer class's life (class
// initialisation to clean-up).
GUIElementRegistry* GetGUIElementRegistry();
void CreateGUIElementRegistry();
void DestroyGUIElementRegistry();
