#include "UI/Layout/LayoutElement.h"

#include "UI/Core/PropertyUpdate.h"
#include "UI/Layout/LayoutRebuilder.h"

namespace OrvanEngine::UI {

template <class T>
void LayoutElement::Set(T& field, T value) {
    if (PropertyUpdate::SetValue(field, value)) SetDirty();
}

void LayoutElement::OnEnable() {
    UIComponentBase::OnEnable();
    SetDirty();
}

void LayoutElement::OnDisable() {
    SetDirty();
    UIComponentBase::OnDisable();
}

void LayoutElement::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(Object::As<RectTransform>(get_transform()));
}

}  // namespace OrvanEngine::UI

namespace OrvanEngine::UI {
template void LayoutElement::Set<bool>(bool&, bool);
template void LayoutElement::Set<float>(float&, float);
}  // namespace OrvanEngine::UI
