#pragma once
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Objects/Behaviour.h"

class Camera;
class GUIElement;

// Draws the registered GUI elements for its camera (class 92) and finds the
// element under a screen point. Its class callbacks create and destroy the
// element registry.
class GUILayer : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(GUILayer, Behaviour)

public:
    GUILayer(MemoryLabel label, ObjectCreationMode mode);
    ~GUILayer() override;

    void AddToManager() override {}
    void RemoveFromManager() override {}

    // Applies the registry's pending changes, then draws the elements the
    // camera's culling mask includes in ascending local z. Called by the
    // camera after the scene.
    void RenderGUILayer();
    // The element under the screen point (pixels, origin bottom left), or
    // null: none outside the camera's viewport, none on layer 2, and of
    // several the one with the largest local z. Pending changes are not
    // applied.
    GUIElement* HitTest(const Vector2f& screenPoint);

    static void InitializeClass();
    static void CleanupClass();

private:
    Camera* GetCamera() const;
};
