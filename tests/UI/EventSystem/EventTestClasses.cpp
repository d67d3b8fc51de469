#include "tests/UI/EventSystem/EventTestClasses.h"

#include <map>
#include <utility>

#include "ScriptAPI/GameObject.h"

namespace uievent {

namespace {
std::map<std::string, std::function<void(const sr::Ref<UIEventData>&)>>& Pending() {
    static std::map<std::string, std::function<void(const sr::Ref<UIEventData>&)>> pending;
    return pending;
}
}  // namespace

std::vector<std::string>& EventLog() {
    static std::vector<std::string> log;
    return log;
}

void OnNextEvent(std::string entry, std::function<void(const sr::Ref<UIEventData>&)> action) {
    Pending()[std::move(entry)] = std::move(action);
}

void ResetEventLog() {
    EventLog().clear();
    Pending().clear();
}

void Record(OrvanEngine::Component& receiver, const char* event, const sr::Ref<UIEventData>& data) {
    const std::string entry = sr::ToUtf8(receiver.get_gameObject()->get_name().get()) + "." + event;
    EventLog().push_back(entry);
    auto it = Pending().find(entry);
    if (it == Pending().end()) return;
    auto action = std::move(it->second);
    Pending().erase(it);
    action(data);
}

void SelectProbe::Handle(const char* event, const sr::Ref<UIEventData>& e) {
    Record(*this, event, e);
    if (consume.find(event) != std::string::npos) e->Consume();
}

void ScriptedRaycaster::Hit(const sr::Ref<OrvanEngine::GameObject>& object, float distance, float fromX, float toX) {
    UIRaycastHit hit;
    hit.m_HitObject = object;
    hit.distance = distance;
    hits.push_back({hit, fromX, toX});
}

void ScriptedRaycaster::Raycast(const sr::Ref<UIPointerEventData>& eventData, const sr::Ref<RaycastHitList>& results) {
    for (const Region& region : hits) {
        if (eventData->position.x < region.fromX || eventData->position.x >= region.toX) continue;
        UIRaycastHit hit = region.hit;
        hit.raycaster = sr::Ref<RaycasterBase>(this);
        hit.screenPosition = eventData->position;
        hit.index = float(results->Count());
        results->Add(hit);
    }
}

sr::Image* RegisterImage_UIEventTest() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("UIEventTest");
        i->Add<PointerProbe>();
        i->Add<PlainReceiver>();
        i->Add<ClickProbe>();
        i->Add<DragProbe>();
        i->Add<DropProbe>();
        i->Add<SelectProbe>();
        i->Add<ScriptedRaycaster>();
        i->Add<ScriptedModule>();
        i->Add<TriggerTarget>();
        return i;
    }();
    return image;
}

}  // namespace uievent
