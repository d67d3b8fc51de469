#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

SR_ENUM_CLASS(ButtonSoundTrigger, int32_t, "", Click = 0, HoverEnter = 1, HoverExit = 2, Press = 3, Release = 4);

// Which of the toolkit's interaction notifications a trigger plays on.
struct ButtonSoundTriggers {
    enum class Notice { Click, Hover, Press };
    static bool Matches(ButtonSoundTrigger trigger, Notice notice, bool state);
};

// Plays its clip through the UI toolkit's one-shot sound when the button
// it sits on hears its trigger, while enabled. Its volume follows the
// effects switch and the mute factor as the toolkit's click sounds do: the
// game's audio manager pushes it, and a sound woken later takes the volume
// in force. Each sound played is listed under "button sounds" of the run
// summary ("frame object volume").
class ButtonSound : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ButtonSound, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, clip);
    SR_FIELD(ButtonSoundTrigger, trigger) = ButtonSoundTrigger::Click;
    SR_FIELD(float, volume) = 1.f;
    SR_FIELD(float, pitch) = 1.f;

private:
    SR_METHOD(Awake);
    SR_METHOD(Hover);
    SR_METHOD(Press);
    SR_METHOD(Trigger);
    void Awake();
    void Hover(bool isOver) { Notify(ButtonSoundTriggers::Notice::Hover, isOver); }
    void Press(bool isPressed) { Notify(ButtonSoundTriggers::Notice::Press, isPressed); }
    void Trigger() { Notify(ButtonSoundTriggers::Notice::Click, true); }
    void Notify(ButtonSoundTriggers::Notice notice, bool state);
};

// Plays one of its clips, never the same twice in a row, at most once per
// minInterval seconds of game time; its volume follows the switch as
// ButtonSound's does.
class ButtonSoundRandom : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ButtonSoundRandom, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<OrvanEngine::AudioClip>>>, clips);
    SR_FIELD(ButtonSoundTrigger, trigger) = ButtonSoundTrigger::Click;
    SR_FIELD(float, volume) = 1.f;
    SR_FIELD(float, pitch) = 1.f;
    SR_FIELD(float, minInterval) = 1.f;
    SR_NONSERIALIZED_FIELD(float, lastPlayTime) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, lastIndex) = -1;

    bool CanPlay() const;
    void PlayRandom();

private:
    SR_METHOD(Awake);
    SR_METHOD(Hover);
    SR_METHOD(Press);
    SR_METHOD(Trigger);
    void Awake();
    void Hover(bool isOver) { Notify(ButtonSoundTriggers::Notice::Hover, isOver); }
    void Press(bool isPressed) { Notify(ButtonSoundTriggers::Notice::Press, isPressed); }
    void Trigger() { Notify(ButtonSoundTriggers::Notice::Click, true); }
    void Notify(ButtonSoundTriggers::Notice notice, bool state);
};

}  // namespace Game
