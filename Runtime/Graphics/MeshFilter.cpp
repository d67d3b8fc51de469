#include "Runtime/Graphics/MeshFilter.h"

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshRenderer.h"

namespace {

// The renderer by exact class: a class derived from it gets nothing.
MeshRenderer* FindExactMeshRenderer(const Orvan::GameObject& gameObject) {
    return dynamic_cast<MeshRenderer*>(gameObject.FindComponentOfExactClass(kClassMeshRenderer));
}

void OnMeshFilterDidAddComponent(Object* receiver, int, MessageData&) {
    if (auto* filter = dynamic_cast<MeshFilter*>(receiver)) filter->AssignMeshToRenderer();
}

MeshFilter::MeshUserHook s_MeshUserHook = nullptr;

}  // namespace

void MeshFilter::SetMeshUserHook(MeshUserHook hook) { s_MeshUserHook = hook; }

MeshFilter::MeshFilter(MemoryLabel label, ObjectCreationMode mode) : Orvan::Component(label, mode) {}

template <class TransferFunction>
void MeshFilter::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh", kMetaFlagPlainField);
}

ORVAN_DEFINE_TRANSFER(MeshFilter)
ORVAN_DEFINE_OBJECT_PRODUCE(MeshFilter)

void MeshFilter::OnAfterLoad(int mode) {
    Orvan::Component::OnAfterLoad(mode);
    AssignMeshToRenderer();
}

void MeshFilter::SetSharedMesh(PPtr<Mesh> mesh) {
    m_Mesh = mesh;
    if (Orvan::GameObject* gameObject = GetGameObjectPtr()) {
        if (MeshRenderer* renderer = FindExactMeshRenderer(*gameObject)) renderer->SetSharedMesh(m_Mesh);
        if (s_MeshUserHook) s_MeshUserHook(*gameObject, m_Mesh);
    }
}

Mesh* MeshFilter::GetInstantiatedMesh() {
    Mesh* mesh = Mesh::GetInstantiatedMesh(m_Mesh.Get(), *this);
    if (mesh && mesh->GetInstanceID() != m_Mesh.GetInstanceID()) SetSharedMesh(PPtr<Mesh>(mesh));
    return mesh;
}

void MeshFilter::AssignMeshToRenderer() {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject) return;
    MeshRenderer* renderer = FindExactMeshRenderer(*gameObject);
    if (renderer && renderer->GetSharedMesh() != m_Mesh) renderer->SetSharedMesh(m_Mesh);
    if (s_MeshUserHook) s_MeshUserHook(*gameObject, m_Mesh);
}

void MeshFilter::InitializeClass() {
    RegisterMessageHandler(kClassMeshFilter, kOnDidAddComponent, &OnMeshFilterDidAddComponent, 0);
}

void MeshFilter::CleanupClass() {}
