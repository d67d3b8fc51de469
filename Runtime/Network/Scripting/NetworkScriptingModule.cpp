#include "Runtime/Network/Scripting/NetworkScriptingModule.h"

#include <array>
#include <cstring>
#include <string>

#include "Platform/Net/StringCodec.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/Web/DelayedCallService.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkModule.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptBehaviourInvoke.h"
#include "Runtime/Scripting/ScriptingArguments.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"

using namespace OrvanNet;

namespace {

// Strings arrive in a 4096-byte buffer: at most 4095 bytes are kept.
constexpr size_t kMaxRPCStringBytes = 4095;

void AlwaysError(const std::string& text, int instanceID) {
    LogMessage(text.c_str(), 0, "", 0, kLogError, instanceID, 0);
}

const CommonScriptingClasses* Common() {
    ScriptingManager* manager = GetScriptingManager();
    return manager ? &manager->GetCommonClasses() : nullptr;
}

// The script value NetworkMessageInfo: timestamp, sender's player ID, view ID
// (level prefix, number, type), 24 bytes.
struct ScriptMessageInfo {
    double timestamp;
    int32_t sender;
    uint32_t viewID[3];
};
static_assert(sizeof(ScriptMessageInfo) == 24);

ScriptMessageInfo ToScript(const NetworkMessageInfo& info) {
    return {info.timestamp, info.sender, {info.viewID.m_LevelPrefix, info.viewID.m_ID, info.viewID.m_Type}};
}

StateDeltaPacker& Packer(ScriptingObjectPtr self) {
    return *static_cast<StateDeltaPacker*>(GetNativePointerOrRaise(self));
}

// The BitStream bodies: one packer routine serves reading and writing.
bool BitStream_get_isReading(ScriptingObjectPtr self) { return Packer(self).IsReading(); }
bool BitStream_get_isWriting(ScriptingObjectPtr self) { return Packer(self).IsWriting(); }
void BitStream_Serializeb(ScriptingObjectPtr self, bool* value) { Packer(self).SerializeBool(*value); }
void BitStream_Serializei(ScriptingObjectPtr self, int32_t* value) { Packer(self).SerializeInt(*value); }
void BitStream_Serializef(ScriptingObjectPtr self, float* value, float maxDelta) {
    Packer(self).SerializeFloat(*value, maxDelta);
}
void BitStream_Serializev(ScriptingObjectPtr self, float* value, float maxDelta) {
    NetVector3 v{value[0], value[1], value[2]};
    Packer(self).SerializeVector3(v, maxDelta);
    value[0] = v.x, value[1] = v.y, value[2] = v.z;
}
void BitStream_Serializeq(ScriptingObjectPtr self, float* value, float maxDelta) {
    NetQuaternion q{value[0], value[1], value[2], value[3]};
    Packer(self).SerializeQuaternion(q, maxDelta);
    value[0] = q.x, value[1] = q.y, value[2] = q.z, value[3] = q.w;
}
void BitStream_Serializen(ScriptingObjectPtr self, uint32_t* value) {
    NetworkViewID id{value[0], value[1], value[2]};
    Packer(self).SerializeViewID(id);
    value[0] = id.m_LevelPrefix, value[1] = id.m_ID, value[2] = id.m_Type;
}

void RegisterNetworkInternalCalls() {
    AddInternalCall("OrvanEngine.BitStream::get_isReading", &BitStream_get_isReading);
    AddInternalCall("OrvanEngine.BitStream::get_isWriting", &BitStream_get_isWriting);
    AddInternalCall("OrvanEngine.BitStream::Serializeb", &BitStream_Serializeb);
    AddInternalCall("OrvanEngine.BitStream::Serializei", &BitStream_Serializei);
    AddInternalCall("OrvanEngine.BitStream::Serializef", &BitStream_Serializef);
    AddInternalCall("OrvanEngine.BitStream::INTERNAL_CALL_Serializev", &BitStream_Serializev);
    AddInternalCall("OrvanEngine.BitStream::INTERNAL_CALL_Serializeq", &BitStream_Serializeq);
    AddInternalCall("OrvanEngine.BitStream::INTERNAL_CALL_Serializen", &BitStream_Serializen);
}

// The bytes of one element of an array argument; 0 for an element class
// arrays of which cannot be arguments.
int RPCArrayElementSize(ScriptingClassPtr element, const CommonScriptingClasses& c) {
    if (!element) return 0;
    if (element == c.systemBoolean || element == c.byteClass) return 1;
    if (element == c.int32 || element == c.floatSingle || element == c.networkPlayer) return 4;
    if (element == c.networkViewID || element == c.vector3) return 12;
    if (element == c.quaternion) return 16;
    return 0;
}

// Decodes the arguments of `method` and calls it; false when they do not
// match its parameters or it throws.
bool InvokeRPCMethod(ScriptBehaviour& script, ScriptingMethodPtr method, BitStream& stream,
                     const NetworkMessageInfo& info, int viewInstanceID) {
    const CommonScriptingClasses* c = Common();
    ScriptingObjectPtr instance = GetScriptBehaviourInstance(script);
    if (!c || !instance) return false;
    StateDeltaPacker packer(stream, true);
    ScriptingInvocation invocation(method);
    invocation.target = instance;
    invocation.objectInstanceID = script.GetInstanceID();
    ScriptingArguments& arguments = invocation.arguments;
    std::array<std::array<uint32_t, 6>, ScriptingArguments::kMaxArguments> values{};
    const ScriptMessageInfo scriptInfo = ToScript(info);
    const int count = ScriptingMethodGetParamCount(method);
    bool matched = count <= ScriptingArguments::kMaxArguments;
    for (int i = 0; matched && i < count; ++i) {
        ScriptingTypePtr type = ScriptingMethodGetParamType(method, i);
        ScriptingClassPtr klass = ScriptingClassFromType(type);
        uint32_t* cell = values[size_t(i)].data();
        switch (ScriptingTypeGetTypeEnum(type)) {
        case 2: {
            bool v = false;
            packer.SerializeBool(v);
            arguments.AddBoolean(v);
            break;
        }
        case 8: {
            int32_t v = 0;
            packer.SerializeInt(v);
            arguments.AddInt(v);
            break;
        }
        case 12: {
            float v = 0;
            packer.SerializeFloat(v);
            arguments.AddFloat(v);
            break;
        }
        case 14: {
            std::string text;
            if (ReadEncodedString(stream, kMaxRPCStringBytes, text)) arguments.AddString(text.c_str());
            else arguments.AddObject(nullptr);
            break;
        }
        case 17: {
            if (klass == c->networkMessageInfo) {
                arguments.AddStruct(const_cast<ScriptMessageInfo*>(&scriptInfo));
            } else if (klass == c->networkPlayer) {
                int32_t v = 0;
                packer.SerializeInt(v);
                cell[0] = uint32_t(v);
                arguments.AddStruct(cell);
            } else if (klass == c->networkViewID) {
                NetworkViewID id;
                packer.SerializeViewID(id);
                cell[0] = id.m_LevelPrefix, cell[1] = id.m_ID, cell[2] = id.m_Type;
                arguments.AddStruct(cell);
            } else if (klass == c->vector3 || klass == c->quaternion) {
                const int floats = klass == c->vector3 ? 3 : 4;
                for (int k = 0; k < floats; ++k) {
                    float v = 0;
                    packer.SerializeFloat(v);
                    std::memcpy(&cell[k], &v, 4);
                }
                arguments.AddStruct(cell);
            } else {
                matched = false;
            }
            break;
        }
        case 29: {
            ScriptingClassPtr element = ScriptingTypeGetClassOrElementClass(type);
            const int size = RPCArrayElementSize(element, *c);
            int32_t length = -1;
            if (size > 0) packer.SerializeInt(length);
            if (size == 0 || !packer.ReadOK() || length < 0 ||
                uint64_t(length) * uint64_t(size) * 8 > stream.GetNumberOfUnreadBits()) {
                matched = false;
                break;
            }
            ScriptingArrayPtr array = ScriptingArrayNew(element, size, length);
            if (length > 0) stream.ReadBytes(ScriptingArrayElementPtr(array, 0, size), size_t(length) * size_t(size));
            arguments.AddArray(array);
            break;
        }
        default: matched = false; break;
        }
    }
    const char* name = ScriptingMethodGetName(method);
    if (!matched || !packer.ReadOK()) {
        AlwaysError(NetFormat("Failed to invoke arriving RPC method because the parameters didn't match the function "
                              "declaration. '%s' of '%s'.",
                              name, GetScriptBehaviourClassName(script).c_str()),
                    viewInstanceID);
        return false;
    }
    // An exception is logged with the script's instance ID and fails the call.
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = invocation.Invoke(&exception);
    if (exception) return false;
    StartCoroutineFromResult(script, method, result);
    return true;
}

// 1 found with the attribute, 0 not in this script, -1 an error (reported).
int FindRPCMethod(Orvan::Component* component, const std::string& name, int viewInstanceID,
                  ScriptingMethodPtr& method) {
    if (!component || !Object::IsDerivedFrom(component, kClassScriptBehaviour)) {
        AlwaysError("RPC call failed because the observed object is not a script.", viewInstanceID);
        return -1;
    }
    auto& script = static_cast<ScriptBehaviour&>(*component);
    ScriptingClassPtr klass = GetScriptBehaviourClass(script);
    const bool instance = GetScriptBehaviourInstance(script) != nullptr;
    method = instance && klass ? ScriptingClassFindMethod(klass, name.c_str(), -1, 1) : nullptr;
    const CommonScriptingClasses* c = Common();
    if (method) {
        if (c && c->rpc && ScriptingMethodHasAttribute(method, c->rpc)) return 1;
        AlwaysError(NetFormat("RPC call failed because the function '%s' in '%s' does not have the RPC attribute. You "
                              "need to add the RPC attribute in front of the function declaration",
                              name.c_str(), GetScriptBehaviourClassName(script).c_str()),
                    viewInstanceID);
        return -1;
    }
    if (instance) return 0;
    AlwaysError(NetFormat("RPC call failed because the script couldn't be loaded. The function was '%s'.", name.c_str()),
                viewInstanceID);
    return -1;
}

void DestroyLater(Object* object, void*) { DestroyObjectWithChecks(object, false); }

void CollectScripts(Orvan::GameObject& root, std::vector<ScriptBehaviour*>& out) {
    for (int i = 0; i < root.GetComponentCount(); ++i)
        if (Orvan::Component* component = root.GetComponentAtIndex(i);
            component && Object::IsDerivedFrom(component, kClassScriptBehaviour))
            out.push_back(static_cast<ScriptBehaviour*>(component));
    if (Transform* transform = root.QueryTransform())
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
            if (Transform* child = transform->GetChild(i); child && child->GetGameObjectPtr())
                CollectScripts(child->GetGameObject(), out);
}

class NetworkScripting final : public INetworkScripting {
public:
    void SerializeNetworkView(ScriptBehaviour& script, StateDeltaPacker& packer, const NetworkMessageInfo& info,
                              int) override {
        const CommonScriptingClasses* c = Common();
        ScriptingObjectPtr instance = GetScriptBehaviourInstance(script);
        if (!c || !c->bitStream || !instance || !script.IsActive()) return;
        ScriptingMethodPtr method = GetScriptBehaviourMethod(script, kScriptMethodSerializeNetworkView);
        if (!method) return;
        ScriptingObjectPtr stream = ScriptingObjectNew(c->bitStream);
        SetNativePointer(stream, &packer);
        ScriptMessageInfo scriptInfo = ToScript(info);
        ScriptingInvocation invocation(method);
        invocation.target = instance;
        invocation.objectInstanceID = script.GetInstanceID();
        invocation.arguments.AddObject(stream);
        invocation.arguments.AddStruct(&scriptInfo);
        invocation.AdjustArgumentCount();
        ScriptingExceptionPtr exception = nullptr;
        invocation.Invoke(&exception);
        // The stream is only valid during the call.
        SetNativePointer(stream, nullptr);
    }

    void InvokeRPCOnGameObject(Orvan::GameObject& gameObject, const std::string& name, BitStream& stream,
                               const NetworkMessageInfo& info, int viewInstanceID) override {
        const size_t start = stream.GetReadOffset();
        bool found = false;
        for (int i = 0; i < gameObject.GetComponentCount(); ++i) {
            if (gameObject.GetComponentClassIDAtIndex(i) != kClassScriptBehaviour) continue;
            ScriptingMethodPtr method = nullptr;
            const int result = FindRPCMethod(gameObject.GetComponentAtIndex(i), name, viewInstanceID, method);
            if (result == 0) continue;
            if (result < 0) return;
            found = true;
            stream.SetReadOffset(start);
            auto& script = static_cast<ScriptBehaviour&>(*gameObject.GetComponentAtIndex(i));
            if (InvokeRPCMethod(script, method, stream, info, viewInstanceID)) return;
        }
        if (!found)
            AlwaysError(NetFormat("RPC call failed because the function '%s' does not exist in any script attached "
                                  "to'%s'",
                                  name.c_str(), gameObject.GetName()),
                        viewInstanceID);
    }

    void CallNetworkInstantiate(Orvan::GameObject& root, const NetworkMessageInfo& info) override {
        std::vector<ScriptBehaviour*> scripts;
        CollectScripts(root, scripts);
        NetworkMessageInfo withoutView = info;
        withoutView.viewID = NetworkViewID::Unassigned();
        for (ScriptBehaviour* script : scripts) {
            if (!GetScriptBehaviourInstance(*script)) {
                Orvan::GameObject* owner = script->GetGameObjectPtr();
                AlwaysError(NetFormat("Network instantiated object, %s, has a missing script component attached",
                                      owner ? owner->GetName() : ""),
                            owner ? owner->GetInstanceID() : 0);
                continue;
            }
            if (ScriptingMethodPtr method = GetScriptBehaviourMethod(*script, kScriptMethodNetworkInstantiate)) {
                BitStream empty;
                InvokeRPCMethod(*script, method, empty, withoutView, script->GetInstanceID());
            }
        }
    }

    void SetRPCNameCallback(void (*callback)(const char* methodName)) override {
        SetRPCRegistrationCallback(callback);
    }

    void DestroyGameObject(Orvan::GameObject& gameObject) override {
        // The scripted destroy without delay: inactive now, gone at the frame's end.
        gameObject.Deactivate();
        GetDelayedCallService().CallDelayed(&DestroyLater, gameObject.GetInstanceID(), nullptr, nullptr,
                                            kDelayedCallFrame, -1.0f, 0.0f);
    }
};

NetworkScripting s_Scripting;

}  // namespace

void RegisterNetworkScriptingModule(ModuleRegistry& registry) {
    registry.Register(&RegisterNetworkModule);
    registry.AddInternalCalls(&RegisterNetworkInternalCalls);
    SetINetworkScripting(&s_Scripting);
}
