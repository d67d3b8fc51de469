#pragma once
// Lays a panel's items out: through its grid when it has one, else each
// active item on the next of the authored anchors, a frame after it is
// asked (so that what was switched on or off in that frame counts). Empty
// anchors and items are passed over; once the items run out the remaining
// anchors stay empty.
#include "Kits/Panelkit/Lists/UIGrid.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class AnchorLayout : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(AnchorLayout, OrvanEngine::ScriptBehaviour);

public:
    using ObjectList = System::Collections::Generic::List<sr::Ref<OrvanEngine::GameObject>>;

    SR_FIELD(sr::Ref<ObjectList>, anchors);
    SR_FIELD(sr::Ref<ObjectList>, items);
    SR_FIELD(sr::Ref<Panelkit::UIGrid>, grid);

    // Also reached by name, from a menu whose elements came or went.
    SR_METHOD(Refresh);
    void Refresh();

protected:
    SR_METHOD(Start);
    void Start();

private:
    sr::Coro PlaceItems();
};

}  // namespace Game
