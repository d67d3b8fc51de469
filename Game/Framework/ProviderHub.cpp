#include "Game/Framework/ProviderHub.h"

#include "ScriptAPI/GameObject.h"

namespace Game {

HubProvider& ProviderHub::Provider(int32_t index) {
    const sr::Ref<ProviderHub> hub = get_Instance();
    if (hub == nullptr) sr::detail::ThrowNullReference();
    const sr::Ref<HubProvider> provider = (*hub->providers)[index];
    if (provider == nullptr) sr::detail::ThrowNullReference();
    return *provider;
}

void ProviderHub::OnGameShutdown() { OrvanEngine::Object::Destroy(get_gameObject()); }

}  // namespace Game
