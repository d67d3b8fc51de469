#include "UI/EventSystem/EventSystemClasses.h"

#include "UI/Core/GraphicRaycaster.h"
#include "UI/EventSystem/EventData.h"
#include "UI/EventSystem/EventDispatch.h"
#include "UI/EventSystem/EventReceivers.h"
#include "UI/EventSystem/EventSystem.h"
#include "UI/EventSystem/EventTrigger.h"
#include "UI/EventSystem/InputModules.h"
#include "UI/EventSystem/ObsoleteAttribute.h"
#include "UI/EventSystem/Raycasters.h"
#include "UI/EventSystem/StandaloneInputModule.h"
#include "UI/EventSystem/TouchInputModule.h"

namespace OrvanEngine::UI {

void AddEventSystemClasses(sr::Image& image) {
    image.Add<ObsoleteAttribute>();
    image.Add<NavigationDirection>();
    image.Add<PointerButton>();
    image.Add<UIRaycastHit>();
    image.Add<UIEventData>();
    image.Add<UIAxisEventData>();
    image.Add<UIPointerEventData>();

    image.Add<IEventReceiver>();
    image.Add<IPointerEnterReceiver>();
    image.Add<IPointerExitReceiver>();
    image.Add<IPointerDownReceiver>();
    image.Add<IPointerUpReceiver>();
    image.Add<IPointerClickReceiver>();
    image.Add<IDragCandidateReceiver>();
    image.Add<IBeginDragReceiver>();
    image.Add<IDragReceiver>();
    image.Add<IEndDragReceiver>();
    image.Add<IDropReceiver>();
    image.Add<IScrollReceiver>();
    image.Add<ISelectedUpdateReceiver>();
    image.Add<ISelectReceiver>();
    image.Add<IDeselectReceiver>();
    image.Add<IMoveReceiver>();
    image.Add<ISubmitReceiver>();
    image.Add<ICancelReceiver>();

    image.Add<RaycasterBase>();
    image.Add<RaycasterRegistry>();
    image.Add<PhysicsRaycaster>();
    image.Add<Physics2DRaycaster>();
    image.Add<GraphicRaycaster::BlockingObjects>();
    image.Add<GraphicRaycaster>();

    image.Add<EventSystem>();
    image.Add<InputModuleBase>();
    image.Add<ButtonFrameState>();
    image.Add<ButtonFrameData>();
    image.Add<TrackedButton>();
    image.Add<MouseButtonStates>();
    image.Add<PointerInputModuleBase>();
    image.Add<TouchInputModule>();
    image.Add<StandaloneInputMode>();
    image.Add<StandaloneInputModule>();

    image.Add<EventTriggerType>();
    image.Add<TriggerCallback>();
    image.Add<TriggerEntry>();
    image.Add<EventTrigger>();
}

void ResetEventSystemState() {
    RaycasterRegistry::raycasters()->Clear();
    EventSystem::set_current(nullptr);
    EventDispatch::ResetPools();
}

}  // namespace OrvanEngine::UI
