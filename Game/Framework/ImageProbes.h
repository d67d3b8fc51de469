#pragma once
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

// The image's probe classes: no part of the game, they let the image's
// tests build levels that name classes of "Game.dll" and watch the engine
// drive them. Each logs what it sees, prefixed with its class name.
namespace Game {

// A singleton kept across level loads: it marks its object to survive the
// next load, and loads level 1 in its third update.
class GameKeptSingleton : public Singleton<GameKeptSingleton> {
    SR_CLASS(GameKeptSingleton, Singleton<GameKeptSingleton>);

    SR_PRIVATE_FIELD(int32_t, updates) = 0;
    SR_METHOD(Awake);
    SR_METHOD(Update);

protected:
    void Awake() override;

private:
    void Update();
};

// Logs, as it starts, the name of the kept singleton's object, or null.
class GameSingletonReader : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GameSingletonReader, OrvanEngine::ScriptBehaviour);

    SR_METHOD(Start);
    void Start();
};

// Logs its Awake, nothing else; the tests rename it in built data to name a
// class the image lacks.
class GameSpareProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GameSpareProbe, OrvanEngine::ScriptBehaviour);

    SR_METHOD(Awake);
    void Awake();
};

// Carries a label whose hash the data builder stores beside it: the
// class's build hook fills labelHash, and the image's check refuses a probe
// without a label. Logs both as it starts.
class GameBuildProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GameBuildProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, label);
    SR_FIELD(int32_t, labelHash) = 0;

    // The build hook: labelHash becomes the FNV-1a hash of the label's UTF-8
    // bytes (its 32 bits as a signed number).
    void PrepareForBuild();
    static uint32_t HashOf(const std::string& text);

private:
    SR_METHOD(Start);
    void Start();
};

// Loads the asset at `path` by Resources.Load, makes a copy of it with
// Object.Instantiate and lists Resources.LoadAll of `folder`, logging each.
class GameResourceProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GameResourceProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, path);
    SR_FIELD(sr::Ref<System::String>, folder);

private:
    SR_METHOD(Start);
    void Start();
};

// Reads a file of the streaming assets ("Raw/") through WWW at "file://"
// and puts its text, or the download's error, in the run summary under
// "raw <file>".
class GameRawProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GameRawProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, file);

private:
    SR_METHOD(Start);
    sr::Coro Start();
};

// The target of a UI control's callback: each call adds 1 to the run
// summary's number under `key` and appends the name of the object it came
// with (or "null") to the list under `key` + " from".
class GameClickProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GameClickProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, key);

    // Reached by name, as a callback.
    void Clicked(sr::Ref<OrvanEngine::GameObject> sender);

private:
    SR_METHOD(Clicked);
};

}  // namespace Game
