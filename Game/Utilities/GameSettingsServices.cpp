#include "Game/Utilities/GameSettingsServices.h"

#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

bool SaveDataSection::HasKey(const StringRef& key) {
    return entries.get() != nullptr && SaveData::FindEntry(*entries, key).get() != nullptr;
}

int32_t SaveDataSection::GetInt(const StringRef& key) {
    if (!HasKey(key)) return 0;
    int32_t value = 0;
    System::Int32::TryParse(SaveData::FindEntry(*entries, key)->value.get(), System::NumberStyles::Integer,
                            System::CultureInfo::get_InvariantCulture().get(), value);
    return value;
}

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

sr::Ref<System::String> SessionInfo::GetSessionId() { return sr::Str(Names::SessionIdPlaceholder); }

}  // namespace Game
