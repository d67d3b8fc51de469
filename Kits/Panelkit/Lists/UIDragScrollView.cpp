#include "Kits/Panelkit/Lists/UIDragScrollView.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Panelkit {

UIScrollView* UIDragScrollView::Target() {
    if (scrollView == nullptr) {
        sr::Ref<OrvanEngine::Transform> parent = get_transform()->get_parent();
        if (parent != nullptr) scrollView = parent->get_gameObject()->GetComponentInParent<UIScrollView>();
    }
    return scrollView != nullptr ? scrollView.get() : nullptr;
}

void UIDragScrollView::Press(bool pressed) {
    if (UIScrollView* target = Target()) target->Press(pressed);
}

void UIDragScrollView::Drag(OrvanEngine::Vector2 delta) {
    if (UIScrollView* target = Target()) target->Drag(delta);
}

void UIDragScrollView::EndDrag() {
    if (UIScrollView* target = Target()) target->EndDrag();
}

}  // namespace Panelkit
