#pragma once
// The small modal screen on which the player chooses how the runner is
// controlled: 0 and 2 the two touch variants, 1 keyboard input, kept by the
// track tutorial. While it is open the game's time stands still (time
// factor 2) and the space key picks keyboard input at once. Disabled or
// gone while open, it gives the time back and tells that it closed.
#include <cstdint>

#include "Game/Texts/LocalizedLabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// One way the screen can present the choice: its marker and texts.
class InputChoiceOption : public System::Object {
    SR_CLASS(InputChoiceOption, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, marker);
    SR_FIELD(sr::Ref<System::String>, titleKey);
    SR_FIELD(sr::Ref<System::String>, textKey);
};

class InputMethodChoice : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(InputMethodChoice, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kSpaceKey = 32;

    SR_FIELD(sr::Ref<LocalizedLabel>, titleLabel);
    SR_FIELD(sr::Ref<LocalizedLabel>, textLabel);
    SR_FIELD(sr::Ref<InputChoiceOption>, firstOption);
    SR_FIELD(sr::Ref<InputChoiceOption>, secondOption);
    SR_FIELD(bool, firstSelected) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Coroutine>, keyWatch);
    SR_NONSERIALIZED_FIELD(bool, isOpen) = false;

    SR_STATIC_FIELD(sr::Ref<InputMethodChoice>, instance);

    void Open();
    void Confirm();
    void ChooseTouchVariant2();
    void ChooseTouchVariant0();
    void ChooseKeyboard();
    void Ignore() {}
    bool Refuse() { return false; }
    // While the tutorial is in play: the choice is made for it.
    static bool InputChoiceDue();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDisable);
    SR_METHOD(OnDestroy);
    SR_METHOD(Open);
    SR_METHOD(Confirm);
    SR_METHOD(ChooseTouchVariant2);
    SR_METHOD(ChooseTouchVariant0);
    SR_METHOD(Ignore);
    SR_METHOD(Refuse);
    void Awake();
    void OnDisable() { GiveBackTime(); }
    void OnDestroy();
    void UpdateTexts();
    void Choose(int32_t method);
    void Close();
    void GiveBackTime();
    sr::Coro WatchKeys();
};

// A button that opens the input choice from a scene written before the
// choice's own (the options screen's CONTROLS).
class InputChoiceButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(InputChoiceButton, OrvanEngine::ScriptBehaviour);

public:
    void Open() {
        if (InputMethodChoice::instance != nullptr) InputMethodChoice::instance->Open();
    }

private:
    SR_METHOD(Open);
};

}  // namespace Game
