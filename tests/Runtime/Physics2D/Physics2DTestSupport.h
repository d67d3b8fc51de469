#pragma once
// The engine with the 2D physics module and the script runtime, started once
// for the binary as the player starts it (the module comes up through
// Physics2DSettings' class initialisation); scripts that record the 2D
// messages they receive.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace physics2dtest {

// Every message the recording scripts received, as "object:Message".
std::vector<std::string>& Received();
// Run after each recorded message (the receiving object's name and the message).
std::function<void(const std::string&, const std::string&)>& OnReceived();

class Recorder2D : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Physics2DTest", Recorder2D, OrvanEngine::ScriptBehaviour);

public:
    void OnCollisionEnter2D();
    SR_METHOD(OnCollisionEnter2D);
    void OnCollisionStay2D();
    SR_METHOD(OnCollisionStay2D);
    void OnCollisionExit2D();
    SR_METHOD(OnCollisionExit2D);
    void OnTriggerEnter2D();
    SR_METHOD(OnTriggerEnter2D);
    void OnTriggerExit2D();
    SR_METHOD(OnTriggerExit2D);
};

// Handles "OnCollisionEnter2D" with its Collision2D; records the other
// side's name as "object:OnCollisionEnter2D(Other)", or "(null)".
class Collision2DReader : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Physics2DTest", Collision2DReader, OrvanEngine::ScriptBehaviour);

public:
    void OnCollisionEnter2D(sr::Ref<OrvanEngine::Collision2D> collision);
    SR_METHOD(OnCollisionEnter2D);
};

class Physics2DFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A root object at the position with the components, after-loaded.
    Orvan::GameObject* Make(const char* name, std::initializer_list<const char*> components,
                            Vector3f position = Vector3f(0, 0, 0));
    // A child of the parent at the local position with the components.
    Orvan::GameObject* MakeChild(Orvan::GameObject* parent, const char* name,
                                 std::initializer_list<const char*> components, Vector3f local);
    template <class T>
    T* Get(Orvan::GameObject* gameObject) {
        return static_cast<T*>(gameObject->FindComponentDerivedFrom(T::kClassID));
    }
    void AddRecorder(Orvan::GameObject* gameObject);
    void Destroy(Orvan::GameObject* gameObject);
    void Step(int steps = 1);
    // Only the messages with this text in them.
    std::vector<std::string> ReceivedWith(const std::string& text) const;

    Physics2DSettings& settings() { return *GetPhysics2DSettings(); }
    Physics2DManager& manager();
    std::vector<Orvan::GameObject*> m_Objects;

private:
    std::optional<scriptingtest::ScopedScriptManager> m_ScopedManager;
};

}  // namespace physics2dtest
