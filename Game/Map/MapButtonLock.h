#pragma once
#include "Game/Panels/BlockableButton.h"
#include "Game/Framework/Singleton.h"
#include "Kits/Panelkit/Controls/UIButton.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Blocks or frees the map screen's six buttons at once, while the map's
// progress plays or a menu screen lies over it. The second button is
// optional.
class MapButtonLock : public Singleton<MapButtonLock> {
    SR_CLASS(MapButtonLock, Singleton<MapButtonLock>);

public:
    using ButtonRef = sr::Ref<BlockableButton>;
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;

    SR_FIELD(ObjectRef, buttonA);
    SR_FIELD(ObjectRef, buttonB);
    SR_FIELD(ObjectRef, buttonC);
    SR_FIELD(ObjectRef, buttonD);
    SR_FIELD(ObjectRef, buttonE);
    SR_FIELD(ObjectRef, buttonF);
    SR_NONSERIALIZED_FIELD(ButtonRef, blockD);
    SR_NONSERIALIZED_FIELD(ButtonRef, blockE);
    SR_NONSERIALIZED_FIELD(ButtonRef, blockA);
    SR_NONSERIALIZED_FIELD(ButtonRef, blockB);
    SR_NONSERIALIZED_FIELD(ButtonRef, blockC);
    SR_NONSERIALIZED_FIELD(ButtonRef, blockF);

    void SetBlocked(bool blocked);
    void Block() { SetBlocked(true); }
    void Unblock() { SetBlocked(false); }
    // Nothing without a lock.
    static void BlockAll();
    static void UnblockAll();
    static void ShowButtonE();

protected:
    SR_METHOD(Awake);
    void Awake();
};

// Switches a single control of the map off while the map is busy (a menu
// screen open over it or the camera gliding between stages) and on again
// once it is not; it acts only on the frame the busy state flips.
class ScreenOpenLock : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ScreenOpenLock, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Behaviour>, partA);
    SR_FIELD(sr::Ref<OrvanEngine::Behaviour>, partB);
    SR_FIELD(sr::Ref<Panelkit::UIButton>, button);
    SR_FIELD(sr::Ref<BlockableButton>, blockable);
    SR_NONSERIALIZED_FIELD(bool, active) = false;

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start() { active = true; }
    void Update();

private:
    void Apply(bool on);
};

// Hides its object as it starts.
class DeactivateOnStart : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DeactivateOnStart, OrvanEngine::ScriptBehaviour);

protected:
    SR_METHOD(Start);
    void Start();
};

}  // namespace Game
