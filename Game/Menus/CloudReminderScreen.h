#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The cloud reminder's three-page screen and its answers.
class CloudReminderScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CloudReminderScreen, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;

    SR_FIELD(GameObjectRef, firstPageItem);
    SR_FIELD(GameObjectRef, sharedItem);
    SR_FIELD(GameObjectRef, secondPageItemA);
    SR_FIELD(GameObjectRef, thirdPageItem);
    SR_FIELD(GameObjectRef, secondPageItemB);
    SR_FIELD(GameObjectRef, answeredMarker);

    static bool Open();
    void ShowFirstPage() { ShowPage(true, true, false, false, false); }
    void ShowSecondPage() { ShowPage(false, false, true, true, false); }
    void ShowThirdPage() { ShowPage(false, true, false, false, true); }
    // The reminder instance must exist.
    static void AnswerFirst();
    static void AnswerSecond();
    static void AnswerThird();
    // The screen's buttons give the answers through these (a button's
    // callback is a method of a component).
    void OnFirstAnswer() { AnswerFirst(); }
    void OnSecondAnswer() { AnswerSecond(); }
    void OnThirdAnswer() { AnswerThird(); }

private:
    SR_METHOD(OnEnable);
    SR_METHOD(ShowFirstPage);
    SR_METHOD(ShowSecondPage);
    SR_METHOD(ShowThirdPage);
    SR_STATIC_METHOD(AnswerFirst);
    SR_STATIC_METHOD(AnswerSecond);
    SR_STATIC_METHOD(AnswerThird);
    SR_METHOD(OnFirstAnswer);
    SR_METHOD(OnSecondAnswer);
    SR_METHOD(OnThirdAnswer);
    void OnEnable();
    void ShowPage(bool first, bool shared, bool secondA, bool secondB, bool third);
};

// Beside the reminder's pop-up trigger: its check asks the reminder whether
// to show (a player without a cloud account, past its first occasions and
// state flushes), its show opens the reminder's screen.
class CloudReminderTrigger : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CloudReminderTrigger, OrvanEngine::ScriptBehaviour);

public:
    static bool ReminderDue();

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Start();
    void OnDestroy();
};

}  // namespace Game
