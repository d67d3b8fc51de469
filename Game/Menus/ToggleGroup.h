#pragma once
#include "Game/Menus/SmallUiBehaviours.h"
#include "Kits/Panelkit/Controls/UIEventListener.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A group of the ChildToggles under it (inactive ones too): a click on one
// toggles it and, unless many may show, hides the others.
class ToggleGroup : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ToggleGroup, OrvanEngine::ScriptBehaviour);

public:
    using ToggleList = System::Collections::Generic::List<sr::Ref<ChildToggle>>;

    SR_FIELD(bool, allowMany) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<ToggleList>, items);

    void OnItemClicked(sr::Ref<OrvanEngine::GameObject> clicked);
    // The shown items' values joined by '|' (only the first one's in a
    // single-select group); "None" when nothing shows.
    sr::Ref<System::String> GetSelection() const;

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake();
    void OnDestroy();

private:
    SR_PRIVATE_FIELD(sr::Ref<Panelkit::UIEventListener::VoidDelegate>, clickHandler);
};

}  // namespace Game
