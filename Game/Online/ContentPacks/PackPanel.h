#pragma once
// Two parts of the menus that show the packs: a switch that shows its
// object while a ready pack is current (or while none is), and the panel of
// one pack: its title and countdown texts from the pack's own text lines,
// a bar and a label with the progress over the target, the time left of a
// ticket pack (each second) and a carousel that centres its children in
// turn, back and forth.
#include <cstdint>

#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/Lists/UICenterOnChild.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/TimeSpan.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class PlayerRecord;

SR_ENUM_CLASS(PackVisibilityMode, int32_t, "", WhenPackActive = 0, WhenNoPack = 1);

class PackVisibilitySwitch : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PackVisibilitySwitch, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(PackVisibilityMode, mode) = PackVisibilityMode::WhenNoPack;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, target);

    void Refresh();

protected:
    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnDestroy);
    void Start();
    void OnEnable() { Refresh(); }
    void OnDisable() {}
    void OnDestroy();

private:
    SR_METHOD(OnPackChanged);
    SR_METHOD(OnActivePackSet);
    void OnPackChanged() { Refresh(); }
    void OnActivePackSet() { Refresh(); }
};

class PackPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PackPanel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, countdownFormatKey);
    SR_FIELD(float, carouselInterval) = 3.f;
    SR_FIELD(sr::Ref<Panelkit::UICenterOnChild>, carousel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, countdownLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, progressLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleLabel);
    SR_FIELD(sr::Ref<Panelkit::UIProgressBar>, progressBar);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, countdownFormat);
    SR_NONSERIALIZED_FIELD(int32_t, carouselIndex) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<PlayerRecord>, pack);

    void SetPack(const sr::Ref<PlayerRecord>& shown);
    // A ticket pack's time left; zero for any other and without a pack.
    System::TimeSpan RemainingTime() const;
    void UpdateCountdown(System::TimeSpan span);
    void UpdateProgress();
    void RefreshTexts();
    sr::Coro CountdownLoop();
    sr::Coro CarouselLoop();

protected:
    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    void Start();
    void OnEnable();
    void OnDisable() { StopAllCoroutines(); }

private:
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Coroutine>, countdown);
    void CentreOn(int32_t index);
};

}  // namespace Game
