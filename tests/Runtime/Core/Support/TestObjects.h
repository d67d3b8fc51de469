#pragma once
// Test stand-ins for engine classes this binary does not implement: a
// component and a behaviour that record what the object model does to them.
// They take the IDs of MeshFilter (a component) and Light (a behaviour).
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"

namespace CoreTest {

// What every recording object did, in order ("<name>.<what>").
std::vector<std::string>& EventLog();
void ClearEventLog();
void Record(const Object* object, const std::string& what);

// The name a recording object reports in the event log: its game object's
// name, else its own tag.
std::string TagOf(const Object* object);

class MeshFilter : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(MeshFilter, Orvan::Component)

public:
    using Orvan::Component::Component;

    void OnAfterLoad(int mode) override;
    uint32_t CollectGameObjectFlags() override { return contributedFlags; }
    void OnGameObjectFlagsChanged(uint32_t flags) override;
    void OnWillDestroy() override;
    void Deactivate(int kind) override;

    std::string tag;                 // names it in the log when it has no game object
    uint32_t contributedFlags = 0;
    std::function<void(MeshFilter&, int kind)> onDeactivate;
    std::function<void(MeshFilter&)> onWillDestroy;
    // Sees the after-load operation of every MeshFilter (clones included).
    static inline std::function<void(MeshFilter&, int mode)> onAnyAfterLoad;
    std::function<void(MeshFilter&, const MessageIdentifier&, MessageData&)> onMessage;
    std::vector<std::string> messages;  // message names with the int parameter when there is one
};

class Light : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(Light, Behaviour)

public:
    using Behaviour::Behaviour;

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    std::string tag;
    int executionOrder = 0;
    bool joinsUpdate = true, joinsFixedUpdate = false, joinsLateUpdate = false, joinsUpdateManager = false;
    std::function<void(Light&, const char* pass)> onCall;
};

// The time manager of this binary (slot 7): a clock the test sets.
class TimeManager : public GlobalGameManager, public ITimeManager {
    ORVAN_DECLARE_OBJECT_CLASS(TimeManager, GlobalGameManager)

public:
    using GlobalGameManager::GlobalGameManager;
    double GetCurTime() const override { return now; }
    int GetFrameCount() const override { return frame; }

    double now = 0.0;
    int frame = 0;
};

// The network manager of this binary: counts the manager-table calls.
class NetworkManager : public GlobalGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(NetworkManager, GlobalGameManager)

public:
    using GlobalGameManager::GlobalGameManager;
    void OnPlayerQuit() override { ++quitCalls; }
    void PlayerLoopUpdate() override { ++loopCalls; }

    int quitCalls = 0;
    int loopCalls = 0;
};

// A component with two serialized references and a number (cloning).
class WorldParticleCollider : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(WorldParticleCollider, Orvan::Component)
    ORVAN_DECLARE_TRANSFER

public:
    using Orvan::Component::Component;

    PPtr<Object> target;
    PPtr<Object> other;
    int number = 0;
};

// The handler the registry calls for MeshFilter: records and forwards.
void RecordMessage(Object* receiver, int messageIndex, MessageData& data);

// Handlers of placeholder classes, registered at start-up, that record
// "<handler>:<receiver class ID>" here.
std::vector<std::string>& PlaceholderHandlerLog();

}  // namespace CoreTest
