#include "Runtime/Core/Objects/Object.h"

#include <algorithm>

#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

namespace {

// True when the allocator that serves the label keeps track of its blocks
// (answers GetTrackedBlock for the object's address).
bool IsBlockTrackedByLabelAllocator(void* p, MemoryLabel label) {
    BaseAllocator* allocator = GetMemoryManager().AllocatorForLabel(label);
    return allocator && allocator->GetTrackedBlock(p) != nullptr;
}

// The root provides the placeholder base of every class whose chain reaches
// Object without meeting another implemented class (the game managers until
// their bases exist).
ClassImplementation MakeRootImplementation() {
    ClassImplementation impl{};
    impl.classID = kClassObject;
    impl.baseClassID = -1;
    impl.name = Object::kClassName;
    impl.objectSize = sizeof(Object);
    impl.factory = nullptr;  // abstract: never created on its own
    impl.placeholderFactory = PlaceholderFactoryFor<Object>();
    impl.placeholderSize = sizeof(PlaceholderObject<Object>);
    return impl;
}

}  // namespace

Object::Object(MemoryLabel label, ObjectCreationMode) {
    m_ObjectWord = uint32_t(label) & kLabelMask;
    if (IsBlockTrackedByLabelAllocator(this, label)) m_ObjectWord |= kOwnedBit;
}

Object::~Object() { BindScriptWrapper(this, nullptr); }

bool Object::ReleaseOnMainThread() { return false; }
void Object::OnAfterLoad(int) {}
void Object::OnAfterLoadThreaded() {}
void Object::CheckConsistency() {}
void Object::Reset() {}
void Object::ResetToDefaults() {}
const char* Object::GetName() const { return ""; }
void Object::SetName(const char*) {}
// The tag, script, resource and network managers, asset bundles and their
// preload lists, scripts, meshes and textures hold nothing a reference scan
// follows; so does every class derived from them, placeholders included.
bool Object::SkipInReferenceScan() const {
    static constexpr int kSkipped[] = {kClassTagManager,  kClassScriptMapper, kClassResourceManager,
                                       kClassNetworkManager, kClassAssetBundle, kClassPreloadData,
                                       kClassScriptAsset, kClassMesh, kClassTexture};
    const int classID = GetClassID();
    for (int skipped : kSkipped)
        if (IsDerivedFromClassID(classID, skipped)) return true;
    return false;
}

void Object::SetHideFlags(int flags) {
    m_ObjectWord = (m_ObjectWord & ~kHideFlagsMask) | ((uint32_t(flags) & 0xFu) << kHideFlagsShift);
}

size_t Object::GetOwnedDataSize() const { return 0; }
int Object::GetClassID() const { return kClassID; }
bool Object::TypeTreeDependsOnInstance() const { return false; }
void Object::TransferWrite(BinaryWriteTransfer&) {}
void Object::TransferRead(BinaryReadTransfer&) {}
void Object::TransferRemap(RemapTransfer&) {}
void Object::TransferTypeTree(TypeTreeTransfer&) {}

void Object::SetIsPersistent(bool persistent) {
    if (persistent)
        m_ObjectWord |= kPersistentBit;
    else
        m_ObjectWord &= ~kPersistentBit;
}

void Object::SetStoredClassID(int classID) {
    m_ObjectWord = (m_ObjectWord & ((1u << kClassIDShift) - 1)) | (uint32_t(classID) << kClassIDShift);
}

const char* Object::GetClassName() const { return ClassIDToString(GetStoredClassID()); }

namespace {

struct DerivedObjectSearch {
    int classID;
    int count;
    std::vector<Object*>* objects;
    std::vector<int>* ids;
};

void CollectDerivedObject(Object* object, void* userData) {
    auto& search = *static_cast<DerivedObjectSearch*>(userData);
    if (!Object::IsDerivedFrom(object, search.classID)) return;
    ++search.count;
    if (search.objects) search.objects->push_back(object);
    if (search.ids) search.ids->push_back(object->GetInstanceID());
}

}  // namespace

int Object::FindAllDerivedObjects(int classID, std::vector<Object*>* out, bool sorted) {
    DerivedObjectSearch search{classID, 0, out, nullptr};
    VisitLoadedObjects(&CollectDerivedObject, &search);
    if (out && sorted && search.count > 0)
        std::sort(out->begin(), out->end(),
                  [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return search.count;
}

int Object::FindAllDerivedObjectIDs(int classID, std::vector<int>* out, bool sorted) {
    DerivedObjectSearch search{classID, 0, nullptr, out};
    VisitLoadedObjects(&CollectDerivedObject, &search);
    if (out && sorted && search.count > 0) std::sort(out->begin(), out->end());
    return search.count;
}

void RegisterRootClass(ModuleRegistry& registry) {
    registry.AddClass(MakeRootImplementation());
}
