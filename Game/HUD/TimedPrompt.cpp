#include "Game/HUD/TimedPrompt.h"

namespace Game {

void TimedPrompt::SetEnabled(bool enabled) { state = WithBit(state, kEnabled, enabled); }

void TimedPrompt::Reset() {
    Hide();
    elapsed = 0.f;
    state = 0;
}

void TimedPrompt::Hide() {
    if ((state & kShown) == 0) return;
    Toggle(promptObject);
    state &= ~kShown;
    elapsed = 0.f;
}

void TimedPrompt::Show() {
    Toggle(promptObject);
    state |= kShown;
    elapsed = 0.f;
}

}  // namespace Game
