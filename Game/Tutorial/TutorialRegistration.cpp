#include "Game/Tutorial/TutorialRegistration.h"

#include "Game/Boss/BossAnimator.h"
#include "Game/Boss/BossAudio.h"
#include "Game/Boss/BossMotion.h"
#include "Game/Boss/BossVisuals.h"
#include "Game/Framework/GameStatics.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Tutorial/GesturePrompt.h"
#include "Game/Tutorial/PlayKindDisplays.h"
#include "Game/Tutorial/PlayKindLabel.h"
#include "Game/Tutorial/SequenceStep.h"
#include "Game/Tutorial/TutorialBossController.h"
#include "Game/Tutorial/TutorialHud.h"
#include "Game/Tutorial/TutorialHudPanel.h"
#include "Game/Tutorial/TutorialPromptPanel.h"
#include "Game/Tutorial/TutorialPrompts.h"
#include "Game/Tutorial/TutorialReadout.h"
#include "Game/Tutorial/TutorialRecords.h"
#include "Game/Tutorial/TutorialSequencer.h"

namespace Game {

void RegisterTutorialClasses(sr::Image* i) {
    AddGameClass<GestureDrill>(i);
    AddGameClass<TutorialBossController>(i);
    AddGameClass<AnimationRewinder>(i);
    AddGameClass<GesturePrompt>(i);
    AddGameClass<TutorialHudPanel>(i);
    AddGameClass<TutorialHud>(i);
    AddGameClass<StepPromptLabel>(i);
    i->Add<StepKind>();
    AddGameClass<AttackBeat>(i);
    AddGameClass<DrillItem>(i);
    AddGameClass<SequenceStep>(i);
    AddGameClass<TutorialSequencer>(i);
    AddGameClass<TutorialGate>(i);
    AddGameClass<TutorialStage>(i);
    AddGameClass<TutorialPromptPanel>(i);
    AddGameClass<PlayKindLabel>(i);
    AddGameClass<PlayKindSprite>(i);
    AddGameClass<TrackMarkerComponent>(i);
    AddGameClass<TutorialReadout>(i);
}

}  // namespace Game
