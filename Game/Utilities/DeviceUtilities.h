#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Whether any finger touches the screen, once a frame.
class TouchState : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TouchState, OrvanEngine::ScriptBehaviour);

public:
    SR_STATIC_FIELD(bool, anyTouch) = true;
    SR_STATIC_FIELD(bool, noTouch) = false;
    static void Follow(int32_t touchCount) {
        anyTouch = touchCount > 0;
        noTouch = !anyTouch;
    }

protected:
    SR_METHOD(Update);
    void Update() { Follow(OrvanEngine::Input::get_touchCount()); }
};

// The scenes by their entry in the scene-name table; each text is the name.
SR_ENUM_CLASS(SceneId, int32_t, "", Game = 0, Main = 1, Preload = 2, Environment0 = 3, Environment1 = 4,
              Environment2 = 5, Environment3 = 6, Character00 = 7, Character01 = 8, Character02 = 9,
              Character03 = 10, Character04 = 11, Character05 = 12, Character06 = 13, Character07 = 14,
              Character08 = 15, Character09 = 16, Character10 = 17, Character11 = 18, Character12 = 19,
              Character13 = 20, Character14 = 21, Character15 = 22, Character16 = 23, Character17 = 24,
              Character18 = 25, Character19 = 26, Environment0Fallback = 27, Environment0Preferred = 28,
              FrontEnd = 29, Spare = 30);

// The table of the game's 31 scene names, indexed by SceneId.
class SceneNames : public System::Object {
    SR_CLASS(SceneNames, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    static constexpr int32_t kCount = 31;

    // The table, made at first use; an index outside it is an index error.
    static sr::Ref<sr::Array<StringRef>> get_Names();
    static StringRef Get(SceneId id) { return (*get_Names())[static_cast<int32_t>(id)]; }

    SR_STATIC_FIELD(sr::Ref<sr::Array<StringRef>>, names);
};

}  // namespace Game
