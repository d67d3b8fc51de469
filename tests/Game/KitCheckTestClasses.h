#pragma once
// The UI kit's grid and callback record, whose fields the kit content
// checks read by reflection, and test components (in the test image
// "GameTest") that hold and receive callbacks.
#include "Kits/Panelkit/Lists/UIGrid.h"
#include "Kits/Panelkit/UICallback.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace gametest::kitchecks {

using UIGrid = Panelkit::UIGrid;
using UICallback = Panelkit::UICallback;
using UICallbackList = Panelkit::UICallbackList;
using UICallbackArray = sr::Array<sr::Ref<UICallback>>;

// A base's method is found through the derived class.
class CallbackReceiverBase : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CallbackReceiverBase, OrvanEngine::ScriptBehaviour);

public:
    void Open() {}
    SR_METHOD(Open);
};

class CallbackReceiver : public CallbackReceiverBase {
    SR_CLASS(CallbackReceiver, CallbackReceiverBase);

public:
    void Close() {}
    SR_METHOD(Close);
};

// Callbacks in a field of the base, and in a list and an array of its own;
// the last two fields are not serialized.
class CallbackHolderBase : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CallbackHolderBase, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<UICallback>, onPress);
};

class CallbackHolder : public CallbackHolderBase {
    SR_CLASS(CallbackHolder, CallbackHolderBase);

public:
    SR_FIELD(sr::Ref<UICallbackList>, onClick);
    SR_FIELD(sr::Ref<UICallbackArray>, onHover);
    SR_NONSERIALIZED_FIELD(sr::Ref<UICallbackList>, pending);
    SR_PRIVATE_FIELD(sr::Ref<UICallback>, last);

public:
    void SetLast(const sr::Ref<UICallback>& callback) { last = callback; }
};

}  // namespace gametest::kitchecks
