#pragma once
#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {
class HighScoreList;
}

namespace Game {

// The menus' report in a headless run: each panel shown, as
// "PanelShown(key)" under "menu events" of the run summary and in the log
// with its frame; and, as the info-page screen closes, the heading and text
// it showed, as "heading | text" under "menu pages"; and where the menus'
// labels lie on the screen (see LateUpdate).
class MenuRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MenuRunReport, OrvanEngine::ScriptBehaviour);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    SR_METHOD(OnPanelShown);
    SR_METHOD(OnScreenClosing);
    SR_METHOD(LateUpdate);
    void Awake();
    void OnDestroy();
    void Update();
    void OnPanelShown(const sr::Ref<System::Object>& key);
    void OnScreenClosing(const sr::Ref<System::Object>& panel);
    void LateUpdate();

    // The best-score tables, shown or not; null until looked for. They come
    // with the menus' level, as this report does, and are never made at run
    // time, so they are looked for again only once one is gone.
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<sr::Ref<HighScoreList>>>, tables);
    std::string lastScores;
    std::string lastLayout;
    std::string lastWidgets;
};

}  // namespace Game
