#pragma once
// The on-screen face of the content download: a prompt panel, a progress
// panel (title, "item i of n", a bar) and a failure alert shown once per
// panel. Every text is built in, one per language slot (the bit position of
// the current language: 0 English, 1 English (US), 2 French, 3 Italian,
// 4 German, 5 Spanish, 6 Portuguese, 7 Portuguese (Brazil), 8 Russian,
// 9 Korean, 10 Simplified Chinese); a language beyond slot 10 is an index
// error.
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class DownloadProgressPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DownloadProgressPanel, OrvanEngine::ScriptBehaviour);

public:
    using Texts = sr::Array<sr::Ref<System::String>>;
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    static constexpr int32_t LanguageSlots = 11;

    DownloadProgressPanel();

    SR_FIELD(GameObjectRef, promptPanel);
    SR_FIELD(GameObjectRef, progressPanel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, promptLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, itemLabel);
    SR_FIELD(sr::Ref<Panelkit::UIProgressBar>, progressBar);
    SR_NONSERIALIZED_FIELD(bool, alertShown) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<Texts>, promptTexts);
    SR_NONSERIALIZED_FIELD(sr::Ref<Texts>, titleTexts);
    SR_NONSERIALIZED_FIELD(sr::Ref<Texts>, itemFormats);  // {0} the item number, {1} the count
    SR_NONSERIALIZED_FIELD(sr::Ref<Texts>, alertTexts);
    SR_NONSERIALIZED_FIELD(sr::Ref<Texts>, buttonTexts);
    SR_FIELD(int32_t, itemCount) = 0;

    // What the downloader drives.
    void ShowAlertOnce();
    void ShowPrompt(bool visible);
    // Hiding waits a second first, so the full bar is seen.
    void ShowProgress(bool visible);
    void SetItem(int32_t index);
    void SetProgress(float fraction);
    void HideAll();
    int32_t get_ItemCount() const { return itemCount; }
    void set_ItemCount(int32_t value) { itemCount = value; }

    // Every widget under the object, inactive ones too, enabled; hidden
    // ones are also faded to nothing by their alpha tween, if they carry one.
    static void ShowWidgets(const GameObjectRef& root);
    static void HideWidgets(const GameObjectRef& root);
    // The text of the current language's slot (slot 0 without a language).
    static sr::Ref<System::String> Pick(const sr::Ref<Texts>& texts);

private:
    sr::Coro HideLater(GameObjectRef panel);

    SR_METHOD(ShowAlertOnce);
    SR_METHOD(ShowPrompt);
    SR_METHOD(ShowProgress);
    SR_METHOD(SetItem);
    SR_METHOD(SetProgress);
    SR_METHOD(HideAll);
};

}  // namespace Game
