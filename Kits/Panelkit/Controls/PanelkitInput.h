#pragma once
#include <cstdint>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector2.h"

namespace Panelkit {

// The touch input of a UI camera (on the camera's object): every frame it
// casts a ray through each touch (the camera's ScreenPointToRay against the
// colliders of the camera's culling mask) and sends the object it hits the
// kit's notifications by name (Controls/PanelkitMessages.h): Hover and
// Press as the touch goes down, BeginDrag, Drag and EndDrag once it has
// moved more than `dragThreshold` virtual pixels, and Trigger when it is
// lifted over the object it pressed without having dragged.
class PanelkitInput : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", PanelkitInput, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kBegan = 0;
    static constexpr int32_t kMoved = 1;
    static constexpr int32_t kStationary = 2;
    static constexpr int32_t kEnded = 3;
    static constexpr int32_t kCancelled = 4;

    // In virtual pixels of the pressed object's UI root.
    SR_FIELD(float, dragThreshold) = 10.f;

public:
    // The object a touch at the screen point (pixels from the bottom left)
    // presses: of the colliders the ray hits, the one whose widgets lie on
    // top (the highest panel depth, then widget depth, among the enabled
    // widgets on the collider's object and below it), else the nearest;
    // null when none, when the camera is off or when the point lies outside
    // its viewport. A collider whose panel clips (a scrolled list) is hit
    // only inside the panel's clip region, where it is drawn.
    sr::Ref<OrvanEngine::GameObject> Raycast(OrvanEngine::Vector2 screenPoint);
    // One touch as the frame reports it (a phase of kBegan to kCancelled):
    // what Update does with each of the frame's touches.
    void ProcessTouch(int32_t fingerId, OrvanEngine::Vector2 screenPoint, int32_t phase);
    // Ends every press without a click (a drag gets its EndDrag).
    void CancelTouches();
    // The touches pressing an object now.
    int32_t get_pressCount() const { return int32_t(m_Touches.size()); }

    void VisitReferences(sr::RefVisitor& visitor) const override;

protected:
    SR_METHOD(Update);
    SR_METHOD(OnDisable);
    void Update();
    void OnDisable();

private:
    struct Press {
        int32_t finger = 0;
        sr::Ref<OrvanEngine::GameObject> target;
        OrvanEngine::Vector2 start, last;
        float virtualPerScreen = 1.f;  // virtual pixels per screen pixel
        bool dragging = false;
        bool over = true;
        bool seen = false;
    };
    std::vector<Press> m_Touches;

    Press* Find(int32_t finger);
    // Takes the finger's press out of the list (false when it had none).
    bool Take(int32_t finger, Press& out);
    void Begin(int32_t finger, OrvanEngine::Vector2 screenPoint);
    void Move(Press& press, OrvanEngine::Vector2 screenPoint);
    void Release(const Press& press, OrvanEngine::Vector2 screenPoint, bool lifted);
};

}  // namespace Panelkit
