#include "Game/Services/NativeAnalytics.h"

#include <cstdlib>
#include <string>

#include "Plugins/Include/NativeEntryPoints.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

// A text's UTF-8 for one call: null stays null.
class Utf8 {
public:
    explicit Utf8(const StringRef& text) : m_Null(text.get() == nullptr), m_Text(m_Null ? "" : text->ToUtf8()) {}
    const char* get() const { return m_Null ? nullptr : m_Text.c_str(); }

private:
    bool m_Null;
    std::string m_Text;
};

sr::Ref<NativeAnalytics::TextList>& Made(sr::Ref<NativeAnalytics::TextList>& list) {
    if (list.get() == nullptr) list = NativeAnalytics::TextList::New();
    return list;
}

}  // namespace

void NativeAnalytics::Start() { analyticsStart(); }

int32_t NativeAnalytics::Identity(int32_t value) { return analyticsIdentity(value); }

void NativeAnalytics::AddParameter(const StringRef& key, const StringRef& value) {
    Made(pending)->Add(key + sr::Str("=") + value);
    analyticsAddParameter(Utf8(key).get(), Utf8(value).get());
}

void NativeAnalytics::LogEventWithParameters(const StringRef& name) {
    StringRef line = name + sr::Str("(");
    for (int32_t i = 0; pending.get() != nullptr && i < pending->get_Count(); ++i)
        line = line + (i > 0 ? sr::Str(",") : sr::Str("")) + (*pending)[i];
    Made(logged)->Add(line + sr::Str(")"));
    if (pending.get() != nullptr) pending->Clear();
    analyticsLogEventWithParameters(Utf8(name).get());
}

void NativeAnalytics::LogEvent(const StringRef& name) {
    Made(logged)->Add(name);
    analyticsLogEvent(Utf8(name).get());
}

bool NativeAnalytics::SetCustomKey(const StringRef& key, const StringRef& value) {
    Made(customKeys)->Add(key + sr::Str("=") + value);
    return analyticsSetCustomKey(Utf8(key).get(), Utf8(value).get()) != 0;
}

NativeAnalytics::StringRef NativeAnalytics::GetEmptyString() {
    char* text = analyticsGetEmptyString();
    StringRef copy = sr::Str(text == nullptr ? "" : text);
    std::free(text);
    return copy;
}

bool NativeAnalytics::IsGateOpen() { return analyticsIsBlocked() == 0; }

void NativeUtils::AgeBlockFeature(const StringRef& name, bool blocked) {
    ageBlockFeature(Utf8(name).get(), blocked ? 1 : 0);
}

}  // namespace Game
