#include "Game/Framework/SceneAnchors.h"

#include <string>

#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {

using OrvanEngine::GameObject;

template<class Marker>
void Anchor(std::string_view tag) {
    const auto marked = OrvanEngine::Object::FindObjectsOfType<Marker>();
    if (marked->Length() == 0) return;
    const sr::Ref<GameObject> anchor = GameObject::FindGameObjectWithTag(sr::Str(tag));
    const auto parent = anchor->get_transform();
    for (const sr::Ref<Marker>& marker : *marked) {
        const auto transform = marker->get_transform();
        transform->set_parent(parent);
        transform->set_localScale(OrvanEngine::Vector3(1.f, 1.f, 1.f));
        transform->set_localPosition(OrvanEngine::Vector3(0.f, 0.f, 0.f));
    }
}

}  // namespace

void SceneAnchors::AnchorAll() {
    Anchor<MarkerComponentD>(Names::MarkerTagA);
    Anchor<MarkerComponentB>(Names::MarkerTagB);
    Anchor<MarkerComponentC>(Names::MarkerTagC);
}

sr::Coro SceneAnchors::ReadyRoutine() {
    co_yield nullptr;
    ready = true;
}

SceneAnchors::StringRef SceneAnchors::ToDataPath(const StringRef& assetPath) {
    if (assetPath.get() == nullptr) throw sr::Error<System::ArgumentNullException>("assetPath");
    const int32_t prefix = static_cast<int32_t>(Names::AssetPathPrefix.size());
    if (assetPath->Length() < prefix)
        throw sr::Error<System::ArgumentException>("An asset path begins with \"Assets\".");
    return OrvanEngine::Application::get_dataPath() + assetPath->Substring(prefix);
}

}  // namespace Game
