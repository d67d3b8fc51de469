#include "Game/Audio/ButtonSound.h"

#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"

namespace Game {

bool ButtonSoundTriggers::Matches(ButtonSoundTrigger trigger, Notice notice, bool state) {
    switch (notice) {
    case Notice::Click: return trigger == ButtonSoundTrigger::Click;
    case Notice::Hover: return trigger == (state ? ButtonSoundTrigger::HoverEnter : ButtonSoundTrigger::HoverExit);
    case Notice::Press: return trigger == (state ? ButtonSoundTrigger::Press : ButtonSoundTrigger::Release);
    }
    return false;
}

void ButtonSound::Notify(ButtonSoundTriggers::Notice notice, bool state) {
    if (get_enabled() && ButtonSoundTriggers::Matches(trigger, notice, state))
        Panelkit::PanelkitTools::PlaySound(clip, volume, pitch);
}

bool ButtonSoundRandom::CanPlay() const { return OrvanEngine::Time::get_time() >= lastPlayTime + minInterval; }

void ButtonSoundRandom::Notify(ButtonSoundTriggers::Notice notice, bool state) {
    if (!CanPlay() || !get_enabled() || !ButtonSoundTriggers::Matches(trigger, notice, state)) return;
    PlayRandom();
}

void ButtonSoundRandom::PlayRandom() {
    const int32_t count = clips->Length();
    if (count > 0) {
        int32_t index = OrvanEngine::Random::Range(0, count);
        if (index == lastIndex) index = (index + 1) % count;
        Panelkit::PanelkitTools::PlaySound((*clips)[index], volume, pitch);
        lastIndex = index;
    }
    lastPlayTime = OrvanEngine::Time::get_time();
}

}  // namespace Game
