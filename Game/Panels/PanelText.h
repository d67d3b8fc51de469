#pragma once
#include "Platform/ScriptRuntime/HashSet.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The panels' translated texts: the text of a key in the loaded string
// table (the key itself while no table is loaded), and such a text used as
// a format. A text that is no valid format for its arguments shows as it
// is, and is logged once for its key.
class PanelText : public System::Object {
    SR_CLASS(PanelText, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using ObjectRef = sr::Ref<System::Object>;
    using KeySet = System::Collections::Generic::HashSet<StringRef>;

    static StringRef Get(const StringRef& key);
    static StringRef Format(const StringRef& key, const ObjectRef& argument);

    SR_STATIC_FIELD(sr::Ref<KeySet>, loggedKeys);  // made at first use
};

}  // namespace Game
