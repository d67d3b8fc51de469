// The two holders the hero's tracking keeps the scene in order with: every
// object of the run's track under one, the objects that follow the hero
// over the ground under the other, which MoveBy keeps under him.
#include "Game/Hero/CharacterSplineTracker.h"

#include "Game/Hero/CharacterNames.h"
#include "Game/Track/RunObjectRegistry.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/OrvanException.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {

using OrvanEngine::GameObject;
using OrvanEngine::Transform;

sr::Ref<Transform> TransformNamed(std::string_view name) {
    const sr::Ref<GameObject> found = GameObject::Find(sr::Str(name));
    return found != nullptr ? found->get_transform() : nullptr;
}

// The run's objects: those registered with the run and those tagged as
// run objects, in the scene's order.
std::vector<sr::Ref<GameObject>> RunObjects() {
    std::vector<sr::Ref<GameObject>> objects;
    const sr::Ref<System::Object> walk = RunObjectRegistry::EnumerateRunObjects();
    auto* enumerator = static_cast<RunObjectEnumerator*>(walk.get());
    while (enumerator->MoveNext())
        objects.push_back(sr::Ref<GameObject>(static_cast<GameObject*>(enumerator->get_Current().get())));
    return objects;
}

// The objects tagged as followers; none in a project without the tag (the
// engine refuses to look up an undefined tag).
std::vector<sr::Ref<GameObject>> Followers() {
    std::vector<sr::Ref<GameObject>> objects;
    sr::Ref<sr::Array<sr::Ref<GameObject>>> tagged;
    try {
        tagged = RunObjectRegistry::FindTaggedObjects();
    } catch (const sr::Error<OrvanEngine::OrvanException>&) {
        return objects;
    }
    if (tagged != nullptr)
        for (int32_t i = 0; i < tagged->Length(); ++i) objects.push_back((*tagged)[i]);
    return objects;
}

}  // namespace

sr::Ref<Transform> CharacterSplineTracker::FindTrackHolder() { return TransformNamed(CharacterNames::TrackHolder); }

sr::Ref<Transform> CharacterSplineTracker::FindFollowerHolder() {
    return TransformNamed(CharacterNames::FollowerHolder);
}

sr::Ref<Transform> CharacterSplineTracker::GatherUnder(sr::Ref<Transform> holder, std::string_view name,
                                                       const std::vector<sr::Ref<GameObject>>& objects) {
    if (holder != nullptr) {
        holder->set_position(homePose.position);
        holder->set_rotation(homePose.rotation);
        while (holder->get_childCount() > 0) holder->GetChild(0)->set_parent(nullptr);
    } else {
        holder = GameObject::Create(sr::Str(name))->get_transform();
        holder->set_position(homePose.position);
        holder->set_rotation(homePose.rotation);
    }
    for (const sr::Ref<GameObject>& object : objects)
        if (object != nullptr) object->get_transform()->set_parent(holder);
    return holder;
}

void CharacterSplineTracker::GatherTrack() {
    trackHolder = GatherUnder(trackHolder, CharacterNames::TrackHolder, RunObjects());
}

void CharacterSplineTracker::RegroupFollowers() {
    followerHolder = GatherUnder(followerHolder, CharacterNames::FollowerHolder, Followers());
}

void CharacterSplineTracker::RegisterNewTrackObjects() {
    if (!RunObjectRegistry::IsDirty()) return;
    const sr::Ref<RunObjectRegistry::ObjectSet> registered = RunObjectRegistry::TakeRegistered();
    if (trackHolder == nullptr) return;
    for (const sr::Ref<GameObject>& object : *registered) {
        if (object == nullptr) continue;
        const sr::Ref<Transform> transform = object->get_transform();
        if (transform->get_parent() != trackHolder) transform->set_parent(trackHolder);
    }
}

}  // namespace Game
