#pragma once
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Field-less markers: an object carrying D goes under the object tagged
// "MarkerA", B under "MarkerB", C under "MarkerC". E marks for other uses.
class MarkerComponentB : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MarkerComponentB, OrvanEngine::ScriptBehaviour);
};
class MarkerComponentC : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MarkerComponentC, OrvanEngine::ScriptBehaviour);
};
class MarkerComponentD : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MarkerComponentD, OrvanEngine::ScriptBehaviour);
};
class MarkerComponentE : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MarkerComponentE, OrvanEngine::ScriptBehaviour);
};

// Gathers the marked objects of the loaded scenes under their tagged
// anchors when it starts (each at local (0, 0, 0), scale 1), and is ready one
// frame later. Marked objects need their anchor: a missing one is a
// null-reference error. Scenes without marked objects change nothing.
class SceneAnchors : public Singleton<SceneAnchors> {
    SR_CLASS(SceneAnchors, Singleton<SceneAnchors>);

public:
    using StringRef = sr::Ref<System::String>;

    SR_NONSERIALIZED_FIELD(bool, ready) = false;
    bool get_Ready() const { return ready; }
    void set_Ready(bool value) { ready = value; }

    void AnchorAll();
    void StartReadyRoutine() { StartCoroutine(ReadyRoutine()); }
    // The data folder followed by the asset path less its "Assets" prefix;
    // a text shorter than the prefix is an argument error.
    static StringRef ToDataPath(const StringRef& assetPath);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    void Awake() override { Singleton<SceneAnchors>::Awake(); }
    void Start() {
        AnchorAll();
        StartReadyRoutine();
    }

private:
    sr::Coro ReadyRoutine();
};

}  // namespace Game
