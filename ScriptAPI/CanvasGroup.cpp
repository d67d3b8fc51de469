#include "ScriptAPI/CanvasGroup.h"

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/UIInternalCalls.h"

namespace OrvanEngine {

bool CanvasGroup::get_interactable() { return UIInternalCalls::CanvasGroup_GetInteractable(this); }
bool CanvasGroup::get_blocksRaycasts() { return UIInternalCalls::CanvasGroup_GetBlocksRaycasts(this); }
bool CanvasGroup::get_ignoreParentGroups() { return UIInternalCalls::CanvasGroup_GetIgnoreParentGroups(this); }
bool CanvasGroup::IsRaycastLocationValid(Vector2, const sr::Ref<Camera>&) { return get_blocksRaycasts(); }

}  // namespace OrvanEngine
