#include "Runtime/Core/Support/TestObjects.h"

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineHooks.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

namespace CoreTest {

std::vector<std::string>& EventLog() {
    static std::vector<std::string> log;
    return log;
}

void ClearEventLog() { EventLog().clear(); }

std::string TagOf(const Object* object) {
    if (auto* c = dynamic_cast<const Orvan::Component*>(object)) {
        if (!c->GetGameObjectPtr()) {
            if (auto* m = dynamic_cast<const MeshFilter*>(object)) return m->tag;
            if (auto* l = dynamic_cast<const Light*>(object)) return l->tag;
        }
        if (auto* m = dynamic_cast<const MeshFilter*>(object); m && !m->tag.empty()) return m->tag;
        if (auto* l = dynamic_cast<const Light*>(object); l && !l->tag.empty()) return l->tag;
        return c->GetName();
    }
    return object->GetName();
}

void Record(const Object* object, const std::string& what) { EventLog().push_back(TagOf(object) + "." + what); }

void MeshFilter::OnAfterLoad(int mode) {
    Orvan::Component::OnAfterLoad(mode);
    Record(this, "AfterLoad" + std::to_string(mode));
    if (onAnyAfterLoad) onAnyAfterLoad(*this, mode);
}

void MeshFilter::OnGameObjectFlagsChanged(uint32_t flags) { Record(this, "Flags" + std::to_string(flags)); }
void MeshFilter::OnWillDestroy() {
    Record(this, "WillDestroy");
    if (onWillDestroy) onWillDestroy(*this);
}

void MeshFilter::Deactivate(int kind) {
    Record(this, "Deactivate" + std::to_string(kind));
    if (onDeactivate) onDeactivate(*this, kind);
}

void Light::Update() {
    Record(this, "Update");
    if (onCall) onCall(*this, "Update");
}
void Light::FixedUpdate() {
    Record(this, "FixedUpdate");
    if (onCall) onCall(*this, "FixedUpdate");
}
void Light::LateUpdate() {
    Record(this, "LateUpdate");
    if (onCall) onCall(*this, "LateUpdate");
}

void Light::AddToManager() {
    Record(this, "AddToManager");
    if (joinsUpdate) GetBehaviourManager().AddBehaviour(m_UpdateNode, executionOrder);
    if (joinsFixedUpdate) GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, executionOrder);
    if (joinsLateUpdate) GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, executionOrder);
    if (joinsUpdateManager) GetUpdateManager().AddBehaviour(m_UpdateNode, executionOrder);
}

void Light::RemoveFromManager() {
    Record(this, "RemoveFromManager");
    BaseBehaviourManager::RemoveBehaviour(m_UpdateNode);
    BaseBehaviourManager::RemoveBehaviour(m_FixedUpdateNode);
    BaseBehaviourManager::RemoveBehaviour(m_LateUpdateNode);
}

void RecordMessage(Object* receiver, int messageIndex, MessageData& data) {
    auto* filter = static_cast<MeshFilter*>(receiver);
    const MessageIdentifier& message = GetMessageHandlerRegistry()->GetMessageIdentifierAt(messageIndex);
    std::string text = message.name;
    if (data.type == kMessageParameterInt) text += "(" + std::to_string(data.data.intValue) + ")";
    filter->messages.push_back(text);
    if (filter->onMessage) filter->onMessage(*filter, message, data);
}

std::vector<std::string>& PlaceholderHandlerLog() {
    static std::vector<std::string> log;
    return log;
}

namespace {

void RendererVisible(Object* receiver, int, MessageData&) {
    PlaceholderHandlerLog().push_back("Renderer:" + std::to_string(receiver->GetStoredClassID()));
}
void MeshRendererVisible(Object* receiver, int, MessageData&) {
    PlaceholderHandlerLog().push_back("MeshRenderer:" + std::to_string(receiver->GetStoredClassID()));
}
void MismatchedHandler(Object* receiver, int, MessageData&) {
    PlaceholderHandlerLog().push_back("Mismatched:" + std::to_string(receiver->GetStoredClassID()));
}

// Runs where the engine's classes register their handlers.
void RegisterTestHandlers() {
    for (const MessageIdentifier* message :
         {&kOnDidAddComponent, &kOnLayersChanged, &kOnTransformParentChanged, &kOnTransformChildrenChanged,
          &kOnBeforeTransformParentChanged, &kOnApplicationPause})
        RegisterMessageHandler(kClassMeshFilter, *message, &RecordMessage, 0);
    RegisterMessageHandler(kClassMeshFilter, kOnTransformChanged, &RecordMessage, kMessageParameterInt);
    // A base and a derived class with their own handlers; ParticleRenderer has none.
    RegisterMessageHandler(kClassRenderer, kOnBecameVisible, &RendererVisible, 0);
    RegisterMessageHandler(kClassMeshRenderer, kOnBecameVisible, &MeshRendererVisible, 0);
    // Expects a boolean for a message without parameter: dropped at resolution.
    RegisterMessageHandler(kClassOcclusionPortal, kOnLayersChanged, &MismatchedHandler, kMessageParameterBool);
}

EngineHookRegistration s_TestHandlers(kEngineHookBeforeInitializeClassCallbacks, &RegisterTestHandlers);

}  // namespace

// The rows of both classes list an initialise and a clean-up callback.
void NoClassWork() {}
ORVAN_IMPLEMENT_OBJECT_CLASS(MeshFilter, &NoClassWork, nullptr, &NoClassWork)
ORVAN_IMPLEMENT_OBJECT_CLASS(Light, &NoClassWork, nullptr, &NoClassWork)
ORVAN_IMPLEMENT_OBJECT_CLASS(TimeManager, nullptr, nullptr, nullptr)
ORVAN_IMPLEMENT_OBJECT_CLASS(NetworkManager, &NoClassWork, nullptr, &NoClassWork)

template <class TransferFunction>
void WorldParticleCollider::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(target, "m_Target");
    transfer.Transfer(other, "m_Other");
    transfer.Transfer(number, "m_Number");
}
ORVAN_DEFINE_TRANSFER(WorldParticleCollider)
ORVAN_IMPLEMENT_OBJECT_CLASS(WorldParticleCollider, nullptr, nullptr, nullptr)

}  // namespace CoreTest
