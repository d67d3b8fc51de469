#pragma once
#include <cstdint>

#include "Game/HUD/HudElement.h"
#include "Game/HUD/HudServices.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Color.h"

namespace Game {

// A page of the HUD's info panel.
class InfoPage : public System::Object {
    SR_CLASS(InfoPage, System::Object);

public:
    virtual void Show() {}
    virtual void Update() {}
    virtual bool HasContent() { return false; }
};

// One row of the mission list: the active mission at its index.
class MissionListRow : public System::Object {
    SR_CLASS(MissionListRow, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<Mission>, mission);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIProgressBar>, progressBar);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, completeObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, flagObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, descriptionLabel);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Color, completeColour) = OrvanEngine::Color(1.f, 1.f, 1.f, 1.f);
    // A row without a mission, or whose mission has no progress, keeps its look.
    void Refresh(int32_t index);
};

// The three active missions with their progress.
class MissionListPage : public InfoPage {
    SR_CLASS(MissionListPage, InfoPage);

public:
    using LabelArray = sr::Array<sr::Ref<Panelkit::UILabel>>;
    using BarArray = sr::Array<sr::Ref<Panelkit::UIProgressBar>>;
    using ObjectArray = sr::Array<sr::Ref<OrvanEngine::GameObject>>;
    static constexpr int32_t kRows = 3;

    MissionListPage() = default;
    MissionListPage(const sr::Ref<LabelArray>& labels, const sr::Ref<BarArray>& bars,
                    const sr::Ref<ObjectArray>& completeObjects, const sr::Ref<ObjectArray>& flagObjects,
                    OrvanEngine::Color colour);
    void Show() override;
    bool HasContent() override { return true; }
    sr::Ref<MissionListRow> GetRow(int32_t index) const { return (*rows)[index]; }

    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<sr::Ref<MissionListRow>>>, rows);
};

// One page on the panel, its object and its place in the turn.
class InfoPanelEntry : public System::Object {
    SR_CLASS(InfoPanelEntry, System::Object);

public:
    InfoPanelEntry() = default;
    InfoPanelEntry(sr::Ref<InfoPage> page, sr::Ref<OrvanEngine::GameObject> pageObject, int32_t priority)
        : page(std::move(page)), pageObject(std::move(pageObject)), priority(priority) {}
    SR_NONSERIALIZED_FIELD(sr::Ref<InfoPage>, page);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, pageObject);
    SR_NONSERIALIZED_FIELD(int32_t, priority) = 0;
    bool HasContent() { return page->HasContent(); }
    void Update() { page->Update(); }
    void Show();
    void Hide();
};

}  // namespace Game
