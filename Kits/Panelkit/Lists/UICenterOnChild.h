#pragma once
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Kits/Panelkit/UICallback.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Panelkit {

// Sits on the object whose children are a scroll view's items (a grid):
// CenterOn glides the scroll view's content until the child is at the
// centre of the clip region, and when a drag of the view ends it centres the
// child nearest to that centre. The glide takes kCenterTime seconds of real
// time; onFinished runs once when it arrives (not when a new CenterOn or a
// drag cuts it short). The scroll view is the nearest one above.
class UICenterOnChild : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UICenterOnChild, OrvanEngine::ScriptBehaviour);

public:
    static constexpr float kCenterTime = 0.25f;

    SR_FIELD(sr::Ref<UICallback::List>, onFinished);

public:
    // The child centred last (the one a glide is heading for); null before any.
    sr::Ref<OrvanEngine::GameObject> get_centeredObject() const { return m_Centered; }
    // Centres the transform (a child, or anything in the scroll view's
    // content) along the scroll view's movement; null does nothing.
    void CenterOn(const sr::Ref<OrvanEngine::Transform>& target);
    // Centres the active child nearest to the centre of the clip region.
    void Recenter();

protected:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(Update);
    void OnEnable();
    void OnDisable();
    void Update();

private:
    SR_PRIVATE_FIELD(sr::Ref<UIScrollView>, m_ScrollView);
    SR_PRIVATE_FIELD(sr::Ref<OrvanEngine::GameObject>, m_Centered);
    SR_PRIVATE_FIELD(sr::Ref<UIScrollView::DragFinished>, m_DragHook);

    bool m_Gliding = false;
    float m_Elapsed = 0.f;
    OrvanEngine::Vector3 m_Offset;
    OrvanEngine::Vector3 m_Moved;

    UIScrollView* ScrollView();
    // Where the target lies from the clip region's centre, in the panel's
    // space, along the axes the view scrolls; false without a panel.
    bool OffsetToCentre(OrvanEngine::Transform& target, OrvanEngine::Vector3& offset);
    void Arrive();
};

}  // namespace Panelkit
