#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Framework/DictionaryWrapper.h"
#include "Game/Tween/TweenArgumentTable.h"
#include "Game/Tween/TweenTypes.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Space.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// The positions, in one of a preset's typed value arrays, of the items of
// one array argument.
class IndexList : public System::Object {
    SR_CLASS(IndexList, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<sr::Array<int32_t>>, indexes);
};

// One tween described in a scene: which entry point of the tween engine
// to call on its object (its kind), with which arguments, after which
// delay, and whether on start. The arguments are stored as parallel arrays
// (a key, a slot in the typed array of its value and, for the values that
// may take several forms, a marker naming the array) and read back into a
// table of key to value when the preset first plays.
class TweenPreset : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TweenPreset, OrvanEngine::ScriptBehaviour);

public:
    template<class T>
    using ArrayOf = sr::Ref<sr::Array<T>>;
    using StringRef = sr::Ref<System::String>;
    using ArgumentValues = System::Collections::Generic::Dictionary<StringRef, sr::Ref<System::Object>>;

    // Which of the typed arrays holds a value of a choice type.
    static constexpr std::string_view VectorMarker = "vector";
    static constexpr std::string_view TransformMarker = "transform";
    static constexpr std::string_view PathNameMarker = "pathname";

    SR_FIELD(StringRef, presetName);
    SR_FIELD(bool, playOnStart) = true;
    SR_FIELD(float, startDelay) = 0;  // seconds
    SR_FIELD(TweenPresetKind, presetKind) = TweenPresetKind::MoveToTarget;
    SR_FIELD(bool, showIcon) = true;
    SR_FIELD(ArrayOf<StringRef>, keys);
    SR_FIELD(ArrayOf<int32_t>, slots);
    SR_FIELD(ArrayOf<StringRef>, markers);
    SR_FIELD(ArrayOf<int32_t>, intValues);
    SR_FIELD(ArrayOf<float>, floatValues);
    SR_FIELD(ArrayOf<bool>, boolValues);
    SR_FIELD(ArrayOf<StringRef>, textValues);
    SR_FIELD(ArrayOf<OrvanEngine::Vector3>, vectorValues);
    SR_FIELD(ArrayOf<OrvanEngine::Color>, colorValues);
    SR_FIELD(ArrayOf<OrvanEngine::Space>, spaceValues);
    SR_FIELD(ArrayOf<EasingKind>, easingValues);
    SR_FIELD(ArrayOf<LoopMode>, loopValues);
    SR_FIELD(ArrayOf<sr::Ref<OrvanEngine::GameObject>>, objectValues);
    SR_FIELD(ArrayOf<sr::Ref<OrvanEngine::Transform>>, transformValues);
    SR_FIELD(ArrayOf<sr::Ref<OrvanEngine::AudioClip>>, clipValues);
    SR_FIELD(ArrayOf<sr::Ref<OrvanEngine::AudioSource>>, sourceValues);
    SR_FIELD(ArrayOf<sr::Ref<IndexList>>, vectorLists);
    SR_FIELD(ArrayOf<sr::Ref<IndexList>>, transformLists);
    // The arguments as a table, read from the arrays at the first play.
    SR_NONSERIALIZED_FIELD(sr::Ref<ArgumentValues>, argumentValues);

    // The editing side: the table (read first when there is none), and a
    // new table stored at once.
    sr::Ref<ArgumentValues> GetValues();
    void SetValues(const sr::Ref<ArgumentValues>& values);
    // The table into the arrays: each value by the type its kind expects
    // for the key (a value of another type: InvalidCastException; an array
    // of another element type under a path key is left out).
    void StoreValues();
    // The arrays into a new table (a key twice: ArgumentException).
    void LoadValues();

    // Plays once more: after the start delay, calls the kind's entry point
    // on this object with the arguments, a path's name under "path"
    // standing for that path's nodes.
    void Play();
    sr::Coro PlayRoutine();
    // The first preset of the name on the object, in component order; none
    // of that name is an ArgumentException.
    static sr::Ref<TweenPreset> Find(const sr::Ref<OrvanEngine::GameObject>& gameObject, const StringRef& name);

    // The build's preparation: the readable arguments of the source
    // (one key and value per entry of argumentSource) become the arrays.
    void PrepareForBuild();

protected:
    SR_METHOD(Start);
    void Start();
    SR_METHOD(OnDrawGizmos);
    void OnDrawGizmos();

private:
    // The table the entry point gets; false when a path it names is unknown.
    bool BuildArguments(DictionaryWrapper& table);
    void Launch();
};

}  // namespace Game
