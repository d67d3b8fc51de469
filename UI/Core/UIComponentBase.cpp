#include "UI/Core/UIComponentBase.h"

namespace OrvanEngine::UI {

bool UIComponentBase::IsActive() { return get_isActiveAndEnabled(); }

bool UIComponentBase::IsDestroyed() { return sr::Ref<UIComponentBase>(this) == nullptr; }

}  // namespace OrvanEngine::UI
