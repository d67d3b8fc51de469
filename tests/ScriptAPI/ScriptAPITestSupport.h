#pragma once
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"

// Recording fakes of the engine calls the script API makes, over a small fake
// scene, and helpers for exact float checks.
namespace apitest {

inline float F(uint32_t bits) { return std::bit_cast<float>(bits); }
inline uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Lines the math bodies sent to the engine's log.
std::vector<std::string>& LogLines();
void RecordLog(const char* message);

// One engine call as the fakes saw it: the full name and each argument as
// text (objects by their fake name, strings quoted, null as "null").
struct Call {
    std::string name;
    std::vector<std::string> args;
};
std::vector<Call>& Calls();
// The calls made since the last ClearCalls, optionally only those of a name.
std::vector<Call> CallsTo(const std::string& name);
void ClearCalls();

// Lines the fake "OrvanEngine.Debug::Internal_Log" received: "level|text".
std::vector<std::string>& EngineLog();
// What the fake "OrvanEngine.Time::get_deltaTime()" returns.
void SetDeltaTime(float seconds);

// The fake scene: game objects with a transform each, activity and
// components, in a tree.
struct FakeNode {
    std::string name;
    sr::Ref<OrvanEngine::GameObject> gameObject;
    sr::Ref<OrvanEngine::Transform> transform;
    std::vector<sr::Ref<OrvanEngine::Component>> components;
    FakeNode* parent = nullptr;
    std::vector<FakeNode*> children;
    bool activeSelf = true;
    bool ActiveInHierarchy() const { return activeSelf && (!parent || parent->ActiveInHierarchy()); }
};

class FakeScene {
public:
    // Empties the scene (the wrappers made so far stay valid).
    void Reset();
    FakeNode* Add(const std::string& name, FakeNode* parent = nullptr, bool activeSelf = true);
    // A component of that class on the node, named "<node>.<class>".
    sr::Ref<OrvanEngine::Component> AddComponent(FakeNode* node, const sr::Class* klass);
    FakeNode* NodeOf(const System::Object* wrapper) const;
    std::string NameOf(const System::Object* object) const;

    std::vector<std::unique_ptr<FakeNode>> nodes;
};
FakeScene& Scene();

// Registers every fake under its internal-call name (once, at start-up).
void RegisterEngineFakes();

}  // namespace apitest
