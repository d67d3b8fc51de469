#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Gestures/Library/GestureManager.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "ScriptAPI/Bounds.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The base of the gesture components: an id, the gesture manager it
// listens to, the finger-count and hit-area rules, the ray test that tells
// whether a screen point lies on its object, projections into the world,
// and the gesture messages it sends its targets by name, itself the
// argument. A recognizer listens while it is enabled.
class GestureRecognizer : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GestureRecognizer, OrvanEngine::ScriptBehaviour);

public:
    SR_ENUM_CLASS_NESTED(FingerCount, int32_t, "", Any = 0, One = 1, Two = 2, Three = 3, Four = 4, Five = 5,
                         OneOrTwo = 6, OneToThree = 7, TwoOrThree = 8);
    SR_ENUM_CLASS_NESTED(HitArea, int32_t, "", OnObject = 0, Anywhere = 1, OffObject = 2, AnyFingerOnObject = 3);
    using GameObjects = sr::Array<sr::Ref<OrvanEngine::GameObject>>;
    using Fingers = GestureManager::Fingers;
    using FingerList = System::Collections::Generic::List<sr::Ref<Finger>>;

    SR_FIELD(sr::Ref<GameObjects>, messageTargets);
    SR_FIELD(sr::Ref<OrvanEngine::Camera>, raycastCamera);
    SR_FIELD(sr::Ref<OrvanEngine::Collider>, targetCollider);
    SR_FIELD(bool, firstHitOnly) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<Finger>, currentFinger);
    SR_NONSERIALIZED_FIELD(sr::Ref<Fingers>, gestureFingers);
    SR_NONSERIALIZED_FIELD(int32_t, fingerCount) = 0;
    SR_NONSERIALIZED_FIELD(bool, fingerCountDirty) = true;
    SR_NONSERIALIZED_FIELD(int32_t, recognizerId) = 0;
    SR_NONSERIALIZED_FIELD(bool, needsId) = true;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Camera>, activeCamera);
    SR_NONSERIALIZED_FIELD(bool, ignoreGesture) = false;
    SR_NONSERIALIZED_FIELD(bool, registered) = false;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Bounds, defaultBounds);

    SR_STATIC_FIELD(int32_t, nextRecognizerId) = 0;
    SR_STATIC_FIELD(sr::Ref<GestureManager>, sharedManager);

    virtual void StartRecognizer();
    void Initialize();
    void ChooseCamera();
    void ApplyDefaultTargets();
    void Register();
    void Unregister();
    void StopRecognizer() { Unregister(); }
    void SubscribeNow() { SubscribeEvents(); }
    void UnsubscribeNow() { UnsubscribeEvents(); }
    // The base's own handler, then the gesture's (ListenToEvents).
    virtual void SubscribeEvents();
    virtual void UnsubscribeEvents();

    int32_t GetFingerCount();
    static bool MatchesFingerCount(int32_t count, FingerCount rule);
    bool IsInArea(HitArea area, float x, float y);
    bool IsInArea(HitArea area, OrvanEngine::Vector2 point) { return IsInArea(area, point.x, point.y); }
    bool AreFingersInArea(HitArea area);
    bool HitTest(float x, float y);
    bool HitTest(OrvanEngine::Vector2 point) { return HitTest(point.x, point.y); }
    OrvanEngine::Vector3 ScreenToWorld(float x, float y);
    OrvanEngine::Vector3 ScreenToWorldAtDistance(float x, float y, float distance);
    OrvanEngine::Vector3 ScreenToObjectPlane(float x, float y);
    OrvanEngine::Vector2 GetFingerCentre(float x, float y);
    OrvanEngine::Vector2 GetFingerCentre(OrvanEngine::Vector2 p) { return GetFingerCentre(p.x, p.y); }
    OrvanEngine::Bounds GetObjectBounds();
    void SetGestureFingers(const sr::Ref<Fingers>& fingers, int32_t count);
    static void PruneFingers(const sr::Ref<FingerList>& list);
    void SendGestureMessage(std::string_view name);
    void IgnoreCurrentGesture() { ignoreGesture = true; }
    void StopIgnoring() { ignoreGesture = false; }
    bool IsIgnoringGesture() const { return ignoreGesture; }
    sr::Ref<System::String> ToString() const override;

    // The manager's fingers, or none before one has woken.
    static sr::Ref<Fingers> ManagerFingers();

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnDestroy);
    virtual void Awake() { ApplyDefaultTargets(); }
    virtual void OnEnable() { StartRecognizer(); }
    virtual void OnDisable() { StopRecognizer(); }
    virtual void OnDestroy() { StopRecognizer(); }

    // A gesture adds (or removes) its handlers of the manager's events.
    virtual void ListenToEvents(bool) {}

    // Counts this recognizer in (or out of) the users of one of the
    // manager's costly features.
    static void CountUser(bool add, void (*addUser)(), void (*removeUser)()) { add ? addUser() : removeUser(); }

    // Adds (or removes) a handler made of one of this recognizer's methods
    // to an event's slot; a removal finds the handler its addition made.
    template<class Handler, class C, class M>
    static void Listen(sr::Ref<Handler>& slot, C* self, M method, bool add) {
        const sr::Ref<Handler> handler = Handler::FromMethod(sr::Ref<C>(self), method);
        slot = add ? sr::Combine(slot, handler) : sr::Remove(slot, handler);
    }

private:
    void OnFingerCountChanged(sr::Ref<Finger>, bool) { fingerCountDirty = true; }
};

// Only makes sure a gesture manager exists; listens to nothing.
class PassiveGesture : public GestureRecognizer {
    SR_CLASS(PassiveGesture, GestureRecognizer);

public:
    void StartRecognizer() override { Initialize(); }
};

// A gesture made of the press, move and release of single fingers.
class FingerGesture : public GestureRecognizer {
    SR_CLASS(FingerGesture, GestureRecognizer);

public:
    virtual void OnFingerDown(sr::Ref<Finger>) {}
    virtual void OnFingerMove(sr::Ref<Finger>) {}
    virtual void OnFingerUp(sr::Ref<Finger>) {}

protected:
    void ListenToEvents(bool add) override;
};

}  // namespace Game
