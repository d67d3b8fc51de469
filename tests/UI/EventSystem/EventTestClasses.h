#pragma once
// Script classes of the test image "UIEventTest": components that record the
// UI events they receive, as "object.Event", in one shared log.
#include <functional>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "UI/EventSystem/EventReceivers.h"
#include "UI/EventSystem/InputModules.h"
#include "UI/EventSystem/Raycasters.h"

namespace uievent {

std::vector<std::string>& EventLog();
// Runs inside the next receiver call of the given "object.Event" entry, once.
void OnNextEvent(std::string entry, std::function<void(const sr::Ref<OrvanEngine::UI::UIEventData>&)> action);
// Resets the log and the pending actions.
void ResetEventLog();

void Record(OrvanEngine::Component& receiver, const char* event,
            const sr::Ref<OrvanEngine::UI::UIEventData>& data);

using namespace OrvanEngine::UI;

// A button-like receiver: hover, press, release and click.
class PointerProbe : public OrvanEngine::ScriptBehaviour,
                     public IPointerEnterReceiver,
                     public IPointerExitReceiver,
                     public IPointerDownReceiver,
                     public IPointerUpReceiver,
                     public IPointerClickReceiver {
    SR_CLASS_IN("UIEventTest", PointerProbe, OrvanEngine::ScriptBehaviour);
    SR_IMPLEMENTS(IPointerEnterReceiver);
    SR_IMPLEMENTS(IPointerExitReceiver);
    SR_IMPLEMENTS(IPointerDownReceiver);
    SR_IMPLEMENTS(IPointerUpReceiver);
    SR_IMPLEMENTS(IPointerClickReceiver);

public:
    SR_NONSERIALIZED_FIELD(int32_t, lastClickCount) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, lastPointerId) = 0;
    void OnPointerEnter(const sr::Ref<UIPointerEventData>& e) override { Record(*this, "Enter", e); }
    void OnPointerExit(const sr::Ref<UIPointerEventData>& e) override { Record(*this, "Exit", e); }
    void OnPointerDown(const sr::Ref<UIPointerEventData>& e) override { Record(*this, "Down", e); }
    void OnPointerUp(const sr::Ref<UIPointerEventData>& e) override { Record(*this, "Up", e); }
    void OnPointerClick(const sr::Ref<UIPointerEventData>& e) override {
        lastClickCount = e->clickCount;
        lastPointerId = e->pointerId;
        Record(*this, "Click", e);
    }
};

// Receives clicks without being a behaviour.
class PlainReceiver final : public OrvanEngine::Component, public IPointerClickReceiver {
    SR_CLASS_IN("UIEventTest", PlainReceiver, OrvanEngine::Component);
    SR_IMPLEMENTS(IPointerClickReceiver);

public:
    void OnPointerClick(const sr::Ref<UIPointerEventData>&) override {}
};

// Only clicks (and no press receiver): what press targets fall back to.
class ClickProbe : public OrvanEngine::ScriptBehaviour, public IPointerClickReceiver {
    SR_CLASS_IN("UIEventTest", ClickProbe, OrvanEngine::ScriptBehaviour);
    SR_IMPLEMENTS(IPointerClickReceiver);

public:
    SR_NONSERIALIZED_FIELD(int32_t, lastClickCount) = 0;
    void OnPointerClick(const sr::Ref<UIPointerEventData>& e) override {
        lastClickCount = e->clickCount;
        Record(*this, "Click", e);
    }
};

class DragProbe : public OrvanEngine::ScriptBehaviour,
                  public IDragCandidateReceiver,
                  public IBeginDragReceiver,
                  public IDragReceiver,
                  public IEndDragReceiver {
    SR_CLASS_IN("UIEventTest", DragProbe, OrvanEngine::ScriptBehaviour);
    SR_IMPLEMENTS(IDragCandidateReceiver);
    SR_IMPLEMENTS(IBeginDragReceiver);
    SR_IMPLEMENTS(IDragReceiver);
    SR_IMPLEMENTS(IEndDragReceiver);

public:
    void OnDragCandidate(const sr::Ref<UIPointerEventData>& e) override { Record(*this, "DragCandidate", e); }
    void OnBeginDrag(const sr::Ref<UIPointerEventData>& e) override { Record(*this, "BeginDrag", e); }
    void OnDrag(const sr::Ref<UIPointerEventData>& e) override { Record(*this, "Drag", e); }
    void OnEndDrag(const sr::Ref<UIPointerEventData>& e) override { Record(*this, "EndDrag", e); }
};

class DropProbe : public OrvanEngine::ScriptBehaviour, public IDropReceiver {
    SR_CLASS_IN("UIEventTest", DropProbe, OrvanEngine::ScriptBehaviour);
    SR_IMPLEMENTS(IDropReceiver);

public:
    void OnDrop(const sr::Ref<UIPointerEventData>& e) override { Record(*this, "Drop", e); }
};

// Selection and navigation; consumes the kinds named in consume.
class SelectProbe : public OrvanEngine::ScriptBehaviour,
                    public ISelectedUpdateReceiver,
                    public ISelectReceiver,
                    public IDeselectReceiver,
                    public IMoveReceiver,
                    public ISubmitReceiver,
                    public ICancelReceiver {
    SR_CLASS_IN("UIEventTest", SelectProbe, OrvanEngine::ScriptBehaviour);
    SR_IMPLEMENTS(ISelectedUpdateReceiver);
    SR_IMPLEMENTS(ISelectReceiver);
    SR_IMPLEMENTS(IDeselectReceiver);
    SR_IMPLEMENTS(IMoveReceiver);
    SR_IMPLEMENTS(ISubmitReceiver);
    SR_IMPLEMENTS(ICancelReceiver);

public:
    std::string consume;
    void OnSelectedUpdate(const sr::Ref<UIEventData>& e) override { Handle("SelectedUpdate", e); }
    void OnSelect(const sr::Ref<UIEventData>& e) override { Handle("Select", e); }
    void OnDeselect(const sr::Ref<UIEventData>& e) override { Handle("Deselect", e); }
    void OnMove(const sr::Ref<UIAxisEventData>& e) override { Handle("Move", e); }
    void OnSubmit(const sr::Ref<UIEventData>& e) override { Handle("Submit", e); }
    void OnCancel(const sr::Ref<UIEventData>& e) override { Handle("Cancel", e); }

private:
    void Handle(const char* event, const sr::Ref<UIEventData>& e);
};

// A raycaster that answers hits prepared by the test.
class ScriptedRaycaster : public RaycasterBase {
    SR_CLASS_IN("UIEventTest", ScriptedRaycaster, RaycasterBase);

public:
    struct Region {
        UIRaycastHit hit;
        float fromX, toX;
    };
    std::vector<Region> hits;
    sr::Ref<OrvanEngine::Camera> camera;
    int32_t sortOrder = kLowestPriority;
    // Hits the object under points whose x lies in [fromX, toX), at the
    // distance.
    void Hit(const sr::Ref<OrvanEngine::GameObject>& object, float distance = 0.0f, float fromX = -1e9f,
             float toX = 1e9f);
    void Raycast(const sr::Ref<UIPointerEventData>& eventData, const sr::Ref<RaycastHitList>& results) override;
    sr::Ref<OrvanEngine::Camera> raycastCamera() override { return camera; }
    int32_t sortOrderPriority() override { return sortOrder; }
};

// An input module whose answers the test sets, recording its calls.
class ScriptedModule : public InputModuleBase {
    SR_CLASS_IN("UIEventTest", ScriptedModule, InputModuleBase);

public:
    std::string label = "module";
    bool available = true;
    bool wants = false;
    void ProcessInput() override { EventLog().push_back(label + ".Process"); }
    bool WantsActivation() override { return wants && InputModuleBase::WantsActivation(); }
    bool IsModuleAvailable() override { return available; }
    void OnModuleActivated() override { EventLog().push_back(label + ".Activated"); }
    void OnModuleDeactivated() override { EventLog().push_back(label + ".Deactivated"); }
};

// What stored calls of event triggers reach.
class TriggerTarget : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("UIEventTest", TriggerTarget, OrvanEngine::ScriptBehaviour);

public:
    void Mark(int32_t value) { EventLog().push_back("mark " + std::to_string(value)); }
    void Fail() { throw sr::Error<System::InvalidOperationException>("callback broke"); }
    void Seen(sr::Ref<UIEventData> data) {
        EventLog().push_back(std::string("seen ") + (data ? data->GetClass()->Name() : "null"));
    }
    SR_METHOD(Mark);
    SR_METHOD(Fail);
    SR_METHOD(Seen);
};

sr::Image* RegisterImage_UIEventTest();

}  // namespace uievent
