#pragma once
#include <cstdint>

#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A horizontal row of widgets that sizes itself to them and centres itself
// on its parent: the active, enabled widgets are laid left to right with
// `spacing` between them, again whenever one of them changes.
class WidgetRow : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(WidgetRow, OrvanEngine::ScriptBehaviour);

public:
    using WidgetList = System::Collections::Generic::List<sr::Ref<Panelkit::UIWidget>>;
    static constexpr int32_t kPivotLeft = 3;

    SR_FIELD(sr::Ref<Panelkit::UIWidget>, rowWidget);
    SR_FIELD(sr::Ref<WidgetList>, widgets);
    SR_FIELD(int32_t, spacing) = 0;

    void Reposition();

protected:
    SR_METHOD(Start);
    void Start();
};

}  // namespace Game
