#include "Game/Online/Analytics/EventAnalyticsService.h"

#include <cmath>

#include "Game/Framework/Names.h"
#include "Game/Online/Analytics/AnalyticsValues.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Format.h"
#include "Plugins/Include/NativeEntryPoints.h"

namespace Game {

void EventAnalyticsService::LogEvent(std::string_view name, const sr::Ref<AnalyticsValues>& values) {
    const std::string parameters = values.get() == nullptr ? "{}" : values->ToJson();
    const std::string event(name);
    analyticsLogEventJson(event.c_str(), parameters.c_str());
    if (!NativeAnalytics::IsGateOpen()) return;  // the analytics layer's consent and age gate
    if (events.get() == nullptr) events = TextList::New();
    events->Add(sr::Str("{\"name\":" + JsonQuoted(name) + ",\"parameters\":" + parameters + "}"));
    WriteRecord();
}

void EventAnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
    const std::string key(name), text(value);
    analyticsSetUserProperty(text.c_str(), key.c_str());
    if (!NativeAnalytics::IsGateOpen()) return;
    if (properties.get() == nullptr) properties = TextList::New();
    properties->Add(sr::Str(key + "=" + text));
}

void EventAnalyticsService::set_OutputFolder(const sr::Ref<System::String>& folder) {
    outputFolder = folder;
    WriteRecord();
}

void EventAnalyticsService::WriteRecord() {
    if (outputFolder.get() == nullptr || outputFolder->get_Length() == 0) return;
    const int32_t count = events.get() == nullptr ? 0 : events->get_Count();
    auto lines = sr::Array<sr::Ref<System::String>>::New(count);
    for (int32_t i = 0; i < count; ++i) (*lines)[i] = (*events)[i];
    const sr::Ref<System::String> path = outputFolder + sr::Str("/") + sr::Str(Names::AnalyticsEventsFile);
    System::IO::File::WriteAllLines(path.get(), lines.get());
}

}  // namespace Game
