#pragma once
#include "Game/Popups/GiftMessages.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The game's message scheduler: the message the configuration's section
// describes (its id, texts, gift item and amounts), handed to the gift
// message screen by its trigger once per id; the id of the last message
// shown is saved.
class GiftMessageScheduler : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GiftMessageScheduler, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    SR_NONSERIALIZED_FIELD(sr::Ref<GiftMessage>, message);
    SR_NONSERIALIZED_FIELD(StringRef, messageId);

    // A message with an id other than the last one shown.
    bool IsDue() const;
    // The trigger's show: counted (its id saved) only when the screen opens.
    bool Show();
    void OnConfigLoaded();

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnConfigLoaded);
    void Start();
    void OnDestroy();
};

}  // namespace Game
