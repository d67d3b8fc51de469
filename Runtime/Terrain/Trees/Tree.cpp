#include "Runtime/Terrain/Trees/Tree.h"

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Particles/WindZone.h"

namespace {

int s_WindID = -1;

void OnWillRenderObjectHandler(Object* receiver, int, MessageData&) {
    static_cast<Tree*>(receiver)->OnWillRenderObject();
}

}  // namespace

Tree::Tree(MemoryLabel label, ObjectCreationMode mode) : Orvan::Component(label, mode) {}
Tree::~Tree() = default;

template <class TransferFunction>
void Tree::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
}

ORVAN_DEFINE_TRANSFER(Tree)
ORVAN_INSTANTIATE_TRANSFER(Tree)

void Tree::InitializeClass() {
    s_WindID = GetShaderPropertyID("_Wind");
    RegisterMessageHandler(kClassTree, kOnWillRenderObject, &OnWillRenderObjectHandler);
}

uint32_t Tree::CollectGameObjectFlags() { return kGameObjectWantsWillRenderObject; }

void Tree::OnWillRenderObject() {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject) return;
    auto* renderer = static_cast<Renderer*>(gameObject->FindComponentOfExactClass(kClassMeshRenderer));
    if (!renderer) return;
    const Vector4f force = ComputeTotalWindForce(GetWindZones(), renderer->GetWorldAABB());
    const Vector3f local = gameObject->GetTransform().InverseTransformDirection(Vector3f(force.x, force.y, force.z));
    MaterialPropertyBlock& block = renderer->GetOrCreatePropertyBlock();
    block.Clear();
    const float wind[4] = {local.x, local.y, local.z, force.w};
    block.AddPropertyVector(s_WindID, wind);
    renderer->UpdateCustomPropertiesHash();
}

ORVAN_DEFINE_OBJECT_PRODUCE(Tree)
