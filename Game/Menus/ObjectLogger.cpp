#include "Game/Menus/ObjectLogger.h"

#include "Game/Online/Analytics/NativeAnalytics.h"
#include "ScriptAPI/Coroutine.h"

namespace Game {

void ObjectLogger::Start() {
    Instance = sr::Ref<ObjectLogger>(this);
    messages = Messages::New();
    StartCoroutine(ClearEachFrame());
}

sr::Coro ObjectLogger::ClearEachFrame() {
    for (;;) {
        co_yield sr::New<OrvanEngine::WaitForEndOfFrame>();
        if (messages != nullptr) messages->Clear();
    }
}

void ObjectLogger::Log(const sr::Ref<System::Object>& target, const sr::Ref<System::String>& text) {
    const sr::Ref<ObjectLogger> logger = Instance;
    if (logger == nullptr || logger->messages == nullptr) return;
    sr::Ref<OrvanEngine::GameObject> object(dynamic_cast<OrvanEngine::GameObject*>(target.get()));
    if (object == nullptr)
        if (auto* component = dynamic_cast<OrvanEngine::Component*>(target.get()); component != nullptr)
            object = component->get_gameObject();
    if (object == nullptr) return;
    sr::Ref<TextList> list;
    if (!logger->messages->TryGetValue(object, list)) {
        list = TextList::New();
        logger->messages->set_Item(object, list);
    }
    list->Add(text);
}

}  // namespace Game
