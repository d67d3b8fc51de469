#pragma once
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector2.h"

namespace Panelkit {

// Put beside a collider inside a scroll view's content (a row, a button):
// touches on it drag the scroll view as touches on the view itself would.
// `scrollView` is the nearest one above when not set.
class UIDragScrollView : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UIDragScrollView, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<UIScrollView>, scrollView);

    SR_METHOD(Press);
    SR_METHOD(Drag);
    SR_METHOD(EndDrag);
    void Press(bool pressed);
    void Drag(OrvanEngine::Vector2 delta);
    void EndDrag();

private:
    // The scroll view set, else the one above (looked up again while none is found).
    UIScrollView* Target();
};

}  // namespace Panelkit
