#include "Runtime/Core/Objects/ObjectCloning.h"

#include <algorithm>

#include "Runtime/Core/Objects/AfterLoadQueue.h"
#include "Runtime/Core/Objects/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Objects/ScriptingHooks.h"
#include "Runtime/Core/Objects/TransformInternals.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"

using Orvan::Component;
using Orvan::GameObject;

void CloneRemapTable::Insert(int32_t source, int32_t clone) {
    auto it = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), source,
                               [](const Pair& pair, int32_t id) { return pair.first < id; });
    if (it != m_Pairs.end() && it->first == source) return;
    m_Pairs.insert(it, Pair{source, clone});
}

int32_t CloneRemapTable::Find(int32_t source) const {
    auto it = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), source,
                               [](const Pair& pair, int32_t id) { return pair.first < id; });
    return it != m_Pairs.end() && it->first == source ? it->second : 0;
}

int RemapFunctorTempRemapTable::MapID(int instanceID, int) {
    const int32_t clone = m_Table.Find(instanceID);
    return clone != 0 ? clone : instanceID;
}

GameObject* DynamicCastToGameObject(Object* object) {
    return Object::IsDerivedFrom(object, kClassGameObject) ? static_cast<GameObject*>(object) : nullptr;
}

Component* DynamicCastToComponent(Object* object) {
    return Object::IsDerivedFrom(object, kClassComponent) ? static_cast<Component*>(object) : nullptr;
}

Object* FindOrLoadObject(int instanceID) { return ResolveInstanceID(instanceID); }

namespace {

// An empty object of the source's class with a new runtime ID; a script
// component gets the source's script at once. Null for a class that cannot
// be produced: the caller leaves that object out of the clone.
Object* CreateCloneOf(Object& source) {
    Object* clone = Object::CreateByClassID(source.GetClassID(), 0, kMemBaseObject, kCreateObjectDefault);
    if (clone && Object::IsDerivedFrom(clone, kClassScriptBehaviour) &&
        Object::IsDerivedFrom(&source, kClassScriptBehaviour))
        GetScriptingHooks().BindScriptOfClone(static_cast<ScriptBehaviour&>(*clone), static_cast<ScriptBehaviour&>(source));
    return clone;
}

// Empty clones of the game object, its components and its descendants with
// their links; no data is copied. The new transform, or null.
Transform* CreateHierarchyClone(GameObject& gameObject, Transform* transform, CloneRemapTable& table) {
    Object* created = CreateCloneOf(gameObject);
    if (!created) return nullptr;
    auto* clone = static_cast<GameObject*>(created);
    table.Insert(gameObject.GetInstanceID(), clone->GetInstanceID());

    GameObject::Container& components = clone->GetComponentContainerInternal();
    components.reserve(size_t(gameObject.GetComponentCount()));
    for (int i = 0; i < gameObject.GetComponentCount(); ++i) {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (!component) continue;
        Object* componentClone = CreateCloneOf(*component);
        if (!componentClone) continue;
        auto* cloned = static_cast<Component*>(componentClone);
        components.push_back(GameObject::ComponentPair{gameObject.GetComponentClassIDAtIndex(i), cloned});
        cloned->SetGameObjectInternal(clone);
        table.Insert(component->GetInstanceID(), cloned->GetInstanceID());
    }

    if (!transform) return nullptr;
    Transform* cloneTransform = clone->QueryTransform();
    if (!cloneTransform) return nullptr;
    Transform::ChildList& children = TransformInternals::Children(*cloneTransform);
    children.Reserve(size_t(transform->GetChildrenCount()));
    for (int i = 0; i < transform->GetChildrenCount(); ++i) {
        Transform* child = transform->GetChild(i);
        GameObject* childObject = child ? child->GetGameObjectPtr() : nullptr;
        if (!childObject) continue;
        Transform* childClone = CreateHierarchyClone(*childObject, child, table);
        if (!childClone) continue;
        TransformInternals::SetParentLink(*childClone, cloneTransform);
        children.push_back(LazyObjectRef<Transform>(childClone));
    }
    return cloneTransform;
}

void CreateClones(Object& source, CloneRemapTable& table) {
    GameObject* gameObject = DynamicCastToGameObject(&source);
    if (!gameObject)
        if (Component* component = DynamicCastToComponent(&source)) gameObject = component->GetGameObjectPtr();
    if (gameObject) {
        // From that game object down: the clone of a child has no parent.
        CreateHierarchyClone(*gameObject, gameObject->QueryTransform(), table);
        return;
    }
    if (Object* clone = CreateCloneOf(source)) table.Insert(source.GetInstanceID(), clone->GetInstanceID());
}

// Each source written into the one block stream and read back into its
// clone, the hierarchy links left out; then the references remapped.
void CopyObjectsToClones(const CloneRemapTable& table) {
    BlockMemoryCacheWriter stream(kMemTempAlloc);
    RemapFunctorTempRemapTable functor(table);
    RemapTransfer remap(kTransferSkipHierarchyLinks, true);
    remap.SetGenerateIDFunctor(&functor);
    for (const CloneRemapTable::Pair& pair : table.GetPairs()) {
        Object* source = FindOrLoadObject(pair.first);
        Object* clone = FindOrLoadObject(pair.second);
        if (!source || !clone) continue;

        BinaryWriteTransfer write(kTransferSkipHierarchyLinks);
        write.GetCachedWriter().InitWrite(stream);
        source->TransferWrite(write);
        write.GetCachedWriter().CompleteWriting();
        const size_t length = stream.GetFileLength();

        MemoryCacherReadBlocks blocks(stream.GetBlocks(), length, BlockMemoryCacheWriter::kBlockSize);
        BinaryReadTransfer read(kTransferSkipHierarchyLinks);
        read.GetCachedReader().InitRead(blocks, 0, length);
        clone->TransferRead(read);
        read.GetCachedReader().End();

        clone->TransferRemap(remap);
    }
}

void AwakeClonedObjects(const CloneRemapTable& table) {
    AfterLoadQueue queue(kMemTempAlloc);
    queue.Reserve(table.size());
    for (const CloneRemapTable::Pair& pair : table.GetPairs()) {
        Object* clone = FindOrLoadObject(pair.second);
        if (!clone) continue;
        clone->SetHideFlags(0);
        queue.Add(clone);
    }
    queue.Run(kAfterLoadCreatedFromCode);
}

void AppendCloneSuffix(Object& clone) {
    EngineString name = clone.GetName();
    name += "(Clone)";
    clone.SetName(name.c_str());
}

Transform* TransformOfClone(Object& clone) {
    if (GameObject* gameObject = DynamicCastToGameObject(&clone)) return gameObject->QueryTransform();
    if (Component* component = DynamicCastToComponent(&clone))
        if (GameObject* gameObject = component->GetGameObjectPtr()) return gameObject->QueryTransform();
    return nullptr;
}

}  // namespace

Object* CloneObject(Object* source) {
    if (!source) return nullptr;
    CloneRemapTable table;
    CreateClones(*source, table);
    CopyObjectsToClones(table);
    const int cloneID = table.Find(source->GetInstanceID());
    if (Object* clone = FindOrLoadObject(cloneID)) AppendCloneSuffix(*clone);
    AwakeClonedObjects(table);
    // Waking runs scripts, which may destroy what they were given.
    return Object::FindLoadedObject(cloneID);
}

Object* InstantiateObject(Object* source, const Vector3f& position, const Quaternionf& rotation) {
    if (!source) return nullptr;
    CloneRemapTable table;
    CreateClones(*source, table);
    CopyObjectsToClones(table);
    const int cloneID = table.Find(source->GetInstanceID());
    if (Object* clone = FindOrLoadObject(cloneID)) {
        Transform* transform = TransformOfClone(*clone);
        AppendCloneSuffix(*clone);
        if (transform) {
            if (transform->GetClassID() == kClassRectTransform) transform->OnAfterLoad(kAfterLoadDefault);
            transform->SetPosition(position);
            transform->SetRotation(rotation);
        }
    }
    AwakeClonedObjects(table);
    return Object::FindLoadedObject(cloneID);
}
