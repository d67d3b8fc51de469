#include "Game/Audio/ButtonSound.h"

#include <cstdio>
#include <string>

#include "Game/Audio/GameAudioManager.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

void ReportButtonSound(OrvanEngine::ScriptBehaviour& sound, float volume) {
    if (!OrvanEngine::RunSummary::get_isRecording()) return;
    char level[16];
    std::snprintf(level, sizeof level, "%.2f", double(volume));
    OrvanEngine::RunSummary::Append(sr::Str("button sounds"),
                                    sr::Str(std::to_string(OrvanEngine::Time::get_frameCount()) + " " +
                                            sound.get_gameObject()->get_name()->ToUtf8() + " " + level));
}

}  // namespace

bool ButtonSoundTriggers::Matches(ButtonSoundTrigger trigger, Notice notice, bool state) {
    switch (notice) {
    case Notice::Click: return trigger == ButtonSoundTrigger::Click;
    case Notice::Hover: return trigger == (state ? ButtonSoundTrigger::HoverEnter : ButtonSoundTrigger::HoverExit);
    case Notice::Press: return trigger == (state ? ButtonSoundTrigger::Press : ButtonSoundTrigger::Release);
    }
    return false;
}

void ButtonSound::Awake() { volume = GameAudioManager::UiSoundVolume(); }

void ButtonSound::Notify(ButtonSoundTriggers::Notice notice, bool state) {
    if (!get_enabled() || !ButtonSoundTriggers::Matches(trigger, notice, state)) return;
    if (Panelkit::PanelkitTools::PlaySound(clip, volume, pitch) != nullptr) ReportButtonSound(*this, volume);
}

void ButtonSoundRandom::Awake() { volume = GameAudioManager::UiSoundVolume(); }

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
        if (Panelkit::PanelkitTools::PlaySound((*clips)[index], volume, pitch) != nullptr)
            ReportButtonSound(*this, volume);
        lastIndex = index;
    }
    lastPlayTime = OrvanEngine::Time::get_time();
}

}  // namespace Game
