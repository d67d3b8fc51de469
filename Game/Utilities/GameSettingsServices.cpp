#include "Game/Utilities/GameSettingsServices.h"

#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

void NativeAnalytics::AddParameter(const StringRef& key, const StringRef& value) {
    if (pending.get() == nullptr) pending = TextList::New();
    pending->Add(key + sr::Str("=") + value);
}

void NativeAnalytics::LogEventWithParameters(const StringRef& name) {
    if (logged.get() == nullptr) logged = TextList::New();
    StringRef line = name + sr::Str("(");
    for (int32_t i = 0; pending.get() != nullptr && i < pending->get_Count(); ++i)
        line = line + (i > 0 ? sr::Str(",") : sr::Str("")) + (*pending)[i];
    logged->Add(line + sr::Str(")"));
    if (pending.get() != nullptr) pending->Clear();
}

void NativeAnalytics::LogEvent(const StringRef& name) {
    if (logged.get() == nullptr) logged = TextList::New();
    logged->Add(name);
}

}  // namespace Game
