#include "Game/Online/Analytics/EventAnalyticsService.h"

#include <cmath>

#include "Game/Framework/Names.h"
#include "Game/Online/Analytics/AnalyticsValues.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/Uploader/BatchUploader.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Format.h"
#include "ScriptAPI/Debug.h"
#include "Plugins/Include/NativeEntryPoints.h"

namespace Game {

namespace {

// The uploader of the kept lines, while one runs (its timer ticks on pool
// threads; it is stopped before the manager goes).
Uploader::BatchUploader* s_Uploader = nullptr;

}  // namespace

void EventAnalyticsService::LogEvent(std::string_view name, const sr::Ref<AnalyticsValues>& values) {
    const std::string parameters = values.get() == nullptr ? "{}" : values->ToJson();
    const std::string event(name);
    analyticsLogEventJson(event.c_str(), parameters.c_str());
    if (!NativeAnalytics::IsGateOpen()) return;  // the analytics layer's consent and age gate
    if (events.get() == nullptr) events = TextList::New();
    const std::string line = "{\"name\":" + JsonQuoted(name) + ",\"parameters\":" + parameters + "}";
    events->Add(sr::Str(line));
    WriteRecord();
    if (s_Uploader != nullptr) {
        auto record = std::make_shared<Uploader::PlainUploadRecord>(line);
        record->SetTag(std::string(kUploadRecordTag));
        s_Uploader->Enqueue(std::move(record));
    }
}

void EventAnalyticsService::StartUploads() {
    if (s_Uploader != nullptr || Uploader::BatchSender::CollectionUrl().empty()) return;
    s_Uploader = new Uploader::BatchUploader(
        kUploadPeriodMs, std::string(kUploadIdentity), std::string(kUploadHeadTag),
        [](const std::string& error) {
            sr::ScriptScope scope;
            OrvanEngine::Debug::LogWarning(sr::Str("An analytics batch was not taken: " + error));
        },
        [] {});
}

void EventAnalyticsService::StopUploads() {
    delete s_Uploader;  // waits for a tick in flight
    s_Uploader = nullptr;
}

bool EventAnalyticsService::IsUploading() { return s_Uploader != nullptr && s_Uploader->IsStarted(); }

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
