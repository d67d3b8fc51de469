#pragma once
#include <string>

#include "Game/Framework/Events.h"
#include "Game/Map/MapNames.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The post-run panel's picture of the map: the strip's render texture on
// the widget, whenever the strip has made one (it makes a new one after a
// release).
class MapTextureView : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MapTextureView, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UITexture>, view);

protected:
    SR_METHOD(LateUpdate);
    void LateUpdate();
};

// The post-run map's report in a headless run: under "map events" the map
// data's arrival ("MapDataLoaded(2 sections)"), the stage list's
// ("MapStagesLoaded(3 stages)"), each showing ("MapShown(stage 0)") and,
// while the reveal runs, each reward given ("MapRewardGranted(headstart)"),
// goal reached ("MapGoalReached") and stage made current
// ("StageChanged(stage 1)"); on
// each showing the placed stages with their paths' places and last nodes
// under "map stages", the camera's target under "map camera target" and the
// three distances under "map distances"; the generated stages the save
// data gave back under "map restored stages"; while the map is shown, the
// map camera's zoom under "map zoom" ("size 450 ratio 1.33 frame 812") each
// time its size passes another 25, with the ratio the zoom scalers apply.
class MapRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MapRunReport, OrvanEngine::ScriptBehaviour);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnMapDataLoaded);
    SR_METHOD(OnMapStagesLoaded);
    SR_METHOD(OnMapShown);
    SR_METHOD(OnMapRewardGranted);
    SR_METHOD(OnMapGoalReached);
    SR_METHOD(OnStageChanged);
    SR_METHOD(LateUpdate);
    void Awake();
    void LateUpdate();
    sr::Coro Start();
    void OnDestroy();
    void OnMapDataLoaded(sr::Ref<System::Object> sections);
    void OnMapStagesLoaded(sr::Ref<System::Object> stages);
    void OnMapShown();
    void OnMapRewardGranted(sr::Ref<System::Object> item);
    void OnMapGoalReached() { Note(std::string(EventName(Events::MapGoalReached))); }
    void OnStageChanged(sr::Ref<System::Object> stage);

private:
    static void Note(const std::string& event);
    SR_NONSERIALIZED_FIELD(int32_t, zoomStep) = -1;  // the camera's size / 25 last reported
};

}  // namespace Game
