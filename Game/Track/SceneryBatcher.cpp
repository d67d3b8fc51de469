#include "Game/Track/SceneryBatcher.h"
#include "Game/Framework/ObjectNames.h"

#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackServices.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/StaticBatching.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::GameObject;

bool SceneryBatcher::IsTaggedNoBatch(const sr::Ref<GameObject>& object) {
    sr::Ref<System::String> tag = object->get_tag();
    return tag == SceneryBatcherNames::NoBatchTagA || tag == SceneryBatcherNames::NoBatchTagB;
}

bool SceneryBatcher::IsUniformlyScaled(const sr::Ref<GameObject>& object) {
    const OrvanEngine::Vector3 scale = object->get_transform()->get_lossyScale();
    return OrvanEngine::Mathf::Approximately(scale.x, scale.y) && OrvanEngine::Mathf::Approximately(scale.y, scale.z);
}

sr::Coro SceneryBatcher::BatchScenery() {
    if (!DeviceFeatureTable::IsFeatureEnabled(SceneryBatcherNames::Feature)) co_return;
    sr::Ref<GameObject> pieces = GameObject::Find(sr::Str(ObjectNames::TrackPiecesRootObject));
    sr::Ref<GameObject> root = GameObject::Find(sr::Str(ObjectNames::SceneryStaticRootObject));
    if (pieces == nullptr) co_return;
    auto filters = pieces->GetComponentsInChildren<OrvanEngine::MeshFilter>();
    auto batched = ObjectList::New();
    batched->SetCapacity(filters->Length());
    for (const sr::Ref<OrvanEngine::MeshFilter>& filter : *filters) {
        sr::Ref<GameObject> object = filter->get_gameObject();
        sr::Ref<OrvanEngine::Renderer> renderer = object->GetComponent<OrvanEngine::Renderer>();
        if (!IsTaggedNoBatch(object) && IsUniformlyScaled(object) && renderer != nullptr && renderer->get_sharedMaterial() != nullptr &&
            filter->get_sharedMesh() != nullptr)
            batched->Add(object);
    }
    co_yield nullptr;
    auto objects = OrvanEngine::StaticBatchingUtility::GameObjectArray::New(batched->get_Count());
    for (int32_t i = 0; i < batched->get_Count(); ++i) (*objects)[i] = (*batched)[i];
    OrvanEngine::StaticBatchingUtility::Combine(objects, root);
}

}  // namespace Game
