#pragma once
// The engine with the 3D physics module and the script runtime, started once
// for the binary; scripts that record the physics messages they receive.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Collision.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace physicstest {

// Every message the recording scripts received, as "object:Message".
std::vector<std::string>& Received();

// Handles "OnCollisionEnter" only.
class EnterOnly : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("PhysicsTest", EnterOnly, OrvanEngine::ScriptBehaviour);

public:
    void OnCollisionEnter();
    SR_METHOD(OnCollisionEnter);
};

// Handles the enter and exit messages of collisions and triggers, and stays of triggers.
class Recorder : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("PhysicsTest", Recorder, OrvanEngine::ScriptBehaviour);

public:
    void OnCollisionEnter();
    SR_METHOD(OnCollisionEnter);
    void OnCollisionExit();
    SR_METHOD(OnCollisionExit);
    void OnTriggerEnter();
    SR_METHOD(OnTriggerEnter);
    void OnTriggerStay();
    SR_METHOD(OnTriggerStay);
    void OnTriggerExit();
    SR_METHOD(OnTriggerExit);
};

// Handles "OnCollisionEnter" with the Collision parameter; records whether
// one arrived ("object:OnCollisionEnter(Collision)" or "...(null)").
class CollisionReader : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("PhysicsTest", CollisionReader, OrvanEngine::ScriptBehaviour);

public:
    void OnCollisionEnter(sr::Ref<OrvanEngine::Collision> collision);
    SR_METHOD(OnCollisionEnter);
};

// On "OnTriggerEnter" tries to destroy the other collider at once, then asks
// for its deferred destruction.
class Destroyer : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("PhysicsTest", Destroyer, OrvanEngine::ScriptBehaviour);

public:
    void OnTriggerEnter(sr::Ref<OrvanEngine::Collider> other);
    SR_METHOD(OnTriggerEnter);
};

// Records the mouse messages it receives.
class MouseRecorder : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("PhysicsTest", MouseRecorder, OrvanEngine::ScriptBehaviour);

public:
    void OnMouseDown();
    SR_METHOD(OnMouseDown);
    void OnMouseUpAsButton();
    SR_METHOD(OnMouseUpAsButton);
    void OnMouseUp();
    SR_METHOD(OnMouseUp);
    void OnMouseDrag();
    SR_METHOD(OnMouseDrag);
    void OnMouseEnter();
    SR_METHOD(OnMouseEnter);
    void OnMouseOver();
    SR_METHOD(OnMouseOver);
    void OnMouseExit();
    SR_METHOD(OnMouseExit);
};

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A root object at the position with the components, after-loaded.
    Orvan::GameObject* Make(const char* name, std::initializer_list<const char*> components, Vector3f position);
    template <class T>
    T* Get(Orvan::GameObject* gameObject) {
        return static_cast<T*>(gameObject->FindComponentDerivedFrom(T::kClassID));
    }
    void AddScript(Orvan::GameObject* gameObject, bool enterOnly);
    void AddDestroyer(Orvan::GameObject* gameObject);
    void AddCollisionReader(Orvan::GameObject* gameObject);
    void Destroy(Orvan::GameObject* gameObject);
    // Fixed steps of the time manager's fixed delta.
    void Step(int steps = 1);

    PhysicsManager& manager() { return GetPhysicsManager(); }
    std::vector<Orvan::GameObject*> m_Objects;

private:
    std::optional<scriptingtest::ScopedScriptManager> m_ScopedManager;
};

}  // namespace physicstest
