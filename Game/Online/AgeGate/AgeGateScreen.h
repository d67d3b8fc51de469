#pragma once
// The menu screen that asks the player's age before the game goes on, in
// one of four forms by game setting 33: a birth date, an age typed as a
// number, a yes/no question naming the minimum age, or an age picked from
// a list. The answer goes to the age gate, and every answer closes the
// screen. While it shows the boot transition holds (get_IsShowing). In the
// forms with an input, the confirm button is clickable only while the
// input is valid, and its widgets fade between full and dimmed.
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Game/Online/AgeGate/AgeGateInputs.h"
#include "Kits/Panelkit/Controls/UIButton.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

SR_ENUM_CLASS(AgeGateKind, int32_t, "", BirthDate = 0, AgeNumber = 1, YesNo = 2, AgeList = 3);

class YesNoPanel : public System::Object {
    SR_CLASS(YesNoPanel, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, root);
    SR_FIELD(sr::Ref<Panelkit::UIButton>, yesButton);
    SR_FIELD(sr::Ref<Panelkit::UIButton>, noButton);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, questionLabel);
};

class BirthDatePanel : public System::Object {
    SR_CLASS(BirthDatePanel, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, root);
    SR_FIELD(sr::Ref<OrvanEngine::Collider>, confirmButton);
    SR_FIELD(sr::Ref<DateEntry>, dateEntry);
    SR_FIELD(sr::Ref<Panelkit::UIButton>, privacyButton);
    SR_FIELD(sr::Ref<Panelkit::UIButton>, termsButton);
};

class AgeNumberPanel : public System::Object {
    SR_CLASS(AgeNumberPanel, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, root);
    SR_FIELD(sr::Ref<OrvanEngine::Collider>, confirmButton);
    SR_FIELD(sr::Ref<NumberEntry>, numberEntry);
    SR_FIELD(sr::Ref<Panelkit::UIButton>, privacyButton);
    SR_FIELD(sr::Ref<Panelkit::UIButton>, termsButton);
};

class AgeListPanel : public System::Object {
    SR_CLASS(AgeListPanel, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, root);
    SR_FIELD(sr::Ref<OrvanEngine::Collider>, confirmButton);
    SR_FIELD(sr::Ref<ChoiceList>, ageList);
};

class AgeGateScreen : public Singleton<AgeGateScreen> {
    SR_CLASS(AgeGateScreen, Singleton<AgeGateScreen>);

public:
    SR_FIELD(sr::Ref<YesNoPanel>, yesNoPanel);
    SR_FIELD(sr::Ref<BirthDatePanel>, birthDatePanel);
    SR_FIELD(sr::Ref<AgeNumberPanel>, ageNumberPanel);
    SR_FIELD(sr::Ref<AgeListPanel>, ageListPanel);
    SR_FIELD(sr::Ref<MultiChoice>, answerChoices);
    SR_FIELD(float, fadeSpeed) = 5.f;
    SR_FIELD(float, validAlpha) = 1.f;
    SR_FIELD(float, invalidAlpha) = 0.2f;
    SR_FIELD(float, targetAlpha) = 0.2f;

    SR_STATIC_FIELD(int32_t, gateKind) = 0;
    SR_STATIC_FIELD(bool, isShowing) = false;

    // Asks the question, unless it is being asked; showing only once its
    // screen has opened.
    static void Show();
    static bool get_IsShowing() { return isShowing; }
    static void set_IsShowing(bool value) { isShowing = value; }
    static void MarkShowing() { isShowing = true; }
    static void MarkClosed();

    void OnYes();
    void OnNo();
    void OnConfirmBirthDate();
    void OnConfirmAge();
    void OnConfirmListAge();
    void OnPrivacy();
    void OnTerms();
    // The form's input read again: the confirm button's target opacity.
    void Validate();

private:
    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnScreenShow);
    SR_METHOD(OnScreenHide);
    void Start();
    void OnEnable();
    void OnDisable() { StopAllCoroutines(); }
    void OnScreenShow() { MarkShowing(); }
    void OnScreenHide() { MarkClosed(); }
    void ShowPanel();
    void ShowYesNoText(const sr::Ref<Panelkit::UILabel>& label);
    sr::Coro WatchConfirm(sr::Ref<OrvanEngine::Collider> button);
    // Every answer closes the screen.
    void Answered();
    sr::Coro CloseWhenShown();
};

}  // namespace Game
