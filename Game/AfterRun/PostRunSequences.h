#pragma once
// The five parts of the results screen, each a StepSequence: the prompt
// hold, the score tally, the progress panel, the leaderboard badge and the
// finale. They find the screen's objects by name, show them with the
// panels' play message and play the clips the sequencer hands them.
#include <cstdint>

#include "Game/Framework/StepSequence.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
using ClipRef = sr::Ref<OrvanEngine::AudioClip>;

// Holds the show while a one-time prompt is up: after a new best, or once
// the run beat the top rival, when the prompt service takes the prompt.
class PromptSequence : public StepSequence {
    SR_CLASS(PromptSequence, StepSequence);

public:
    static constexpr int32_t kNewBestPrompt = 3;
    static constexpr int32_t kRivalPrompt = 2;

    SR_STATIC_FIELD(ClipRef, clip);
    SR_STATIC_FIELD(bool, promptClosed) = false;

    void Begin() override;
    static bool PromptWanted();

private:
    bool WaitForPrompt(float dt);
};

// The finale's flourish.
class FinaleSequence : public StepSequence {
    SR_CLASS(FinaleSequence, StepSequence);

public:
    SR_STATIC_FIELD(ClipRef, clip);
    SR_NONSERIALIZED_FIELD(GameObjectRef, finaleObject);

    void Begin() override;
    void Reset() override { Play(finaleObject); }
    void Present() override { Play(finaleObject); }

private:
    bool FindObject(float dt);
    bool PlayFinale(float dt);
};

}  // namespace Game
