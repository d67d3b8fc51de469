#pragma once
// The game image's tests: the engine with the script runtime started once,
// the "Game" image and the test image "GameTest" opened, game objects made
// natively and handed to script code as wrappers. The game's statics are
// reset after every test case (a listener of the binary).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>
#include <string_view>
#include <utility>
#include <vector>

#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Vector3.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace Game {
class TrackTutorial;
}

namespace gametest {

// A script array of the given points, in order.
inline sr::Ref<sr::Array<OrvanEngine::Vector3>> Points(std::initializer_list<OrvanEngine::Vector3> points) {
    auto array = sr::Array<OrvanEngine::Vector3>::New(static_cast<int32_t>(points.size()));
    int32_t i = 0;
    for (const OrvanEngine::Vector3& point : points) (*array)[i++] = point;
    return array;
}

// Two singleton classes of one image, each with a static of its own.
class ManagerA : public Game::Singleton<ManagerA> {
    SR_CLASS(ManagerA, Game::Singleton<ManagerA>);

public:
    SR_STATIC_FIELD(int32_t, hits) = 5;
    SR_STATIC_FIELD(sr::Ref<System::String>, label);
    SR_NONSERIALIZED_FIELD(int32_t, awakes) = 0;

protected:
    SR_METHOD(Awake);
    void Awake() override {
        Game::Singleton<ManagerA>::Awake();
        ++awakes;
    }
};

class ManagerB : public Game::Singleton<ManagerB> {
    SR_CLASS(ManagerB, Game::Singleton<ManagerB>);
};

// Not a singleton: a ManagerA's Awake run on it fails the cast.
class Impostor : public Game::Singleton<ManagerA> {
    SR_CLASS(Impostor, Game::Singleton<ManagerA>);
};

// Kinds named like classes, as a load-order table names them.
SR_ENUM_CLASS(ManagerKind, int32_t, "", None = 0, ManagerA = 1, ManagerB = 2);

// A listener whose handlers, invoke target, message and coroutine are all
// registered but one: OnReset is left out of SR_METHOD.
class Listener : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(Listener, OrvanEngine::ScriptBehaviour);

public:
    void OnScored(int32_t) {}
    void OnAnyEvent(sr::Ref<System::String>) {}
    void OnReset() {}
    void Reload() {}
    void Report(int32_t, int32_t) {}
    sr::Coro Spin() { co_return; }
    SR_METHOD(OnScored);
    SR_METHOD(OnAnyEvent);
    SR_METHOD(Reload);
    SR_METHOD(Report);
    SR_METHOD(Spin);
};

sr::Image* RegisterImage_GameTest();

// The generation OrvanEngine.iPhone::get_generation() answers in this binary.
inline int32_t deviceGeneration = 0;
// The remote notifications waiting, as the engine would count them; its
// clearing call empties them.
inline int32_t remoteNotificationCount = 0;
// What the engine's local notification calls were given in this binary:
// the notifications scheduled (their fire date in seconds, repeat and
// action; cancelling all empties them) and the registrations' types.
struct ScheduledNotification {
    double fireSeconds = 0;
    int32_t repeat = 0;
    std::string action;
};
inline std::vector<ScheduledNotification> scheduledNotifications;
inline std::vector<int32_t> localRegistrations;

class GameTest : public ::testing::Test {
protected:
    void TearDown() override;
    // An active game object with a transform.
    sr::Ref<OrvanEngine::GameObject> Make(const char* name);
    // The scene's first-run tutorial (made at the first call), in play or
    // completed.
    sr::Ref<Game::TrackTutorial> SetTutorialInPlay(bool inPlay);
    // A string table of these keys with their texts, the one the game reads.
    void UseTexts(std::initializer_list<std::pair<std::string_view, std::string_view>> texts);
    void UseTexts(const std::vector<std::pair<std::string_view, std::string_view>>& texts);
    template<class T>
    sr::Ref<T> Add(const sr::Ref<OrvanEngine::GameObject>& gameObject) {
        return gameObject->AddComponent<T>();
    }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll", "Panelkit.dll", "PoolKit.dll", "Game.dll", "GameTest.dll"}};
    std::vector<int> made;  // instance IDs of the game objects made
};

}  // namespace gametest
