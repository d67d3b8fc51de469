#include "Game/Tutorial/TutorialHud.h"

#include "Game/Framework/EventBus.h"

namespace Game {

void TutorialHud::Awake() {
    for (EventId name :
         {Events::TutorialStarted, Events::TutorialStepStarted, Events::TutorialDrillStarted, Events::TutorialBossShown,
          Events::TutorialWindowMissed, Events::TutorialBossDefeated, Events::TutorialFailureStarted,
          Events::TutorialSequenceFinished, Events::HudFlagEvent})
        EventBus::Listen(name, sr::Ref<System::Object>(this));
}

void TutorialHud::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

}  // namespace Game
