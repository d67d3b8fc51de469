#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Online/Analytics/AnalyticsValues.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The event-analytics service as a recorder: each event is kept as one
// line {"name": ..., "parameters": {...}} and, once a folder is set, the
// lines are written to Names::AnalyticsEventsFile there; with a collection
// address they are uploaded in batches too.
class EventAnalyticsService : public System::Object {
    SR_CLASS(EventAnalyticsService, System::Object);

public:
    using TextList = System::Collections::Generic::List<sr::Ref<System::String>>;

    static void LogEvent(std::string_view name, const sr::Ref<AnalyticsValues>& values);
    static void SetUserProperty(std::string_view name, std::string_view value);
    // The folder the record is written to (the persistent data folder when
    // the manager starts); null keeps it in memory only.
    static void set_OutputFolder(const sr::Ref<System::String>& folder);
    // While a collection address is set (the uploader's settings or the
    // deployment's), each kept line also goes out in the batched uploader's
    // requests, one plain record a line; without one nothing is started.
    // A line no request was taken with goes again at the next start.
    static void StartUploads();
    static void StopUploads();
    static bool IsUploading();
    static inline constexpr int32_t kUploadPeriodMs = 500;
    static inline constexpr int kLastRequests = 11;  // 201 waiting lines, 19 a request
    static inline constexpr std::string_view kUploadIdentity = "event-analytics";
    static inline constexpr std::string_view kUploadHeadTag = "events";
    static inline constexpr std::string_view kUploadRecordTag = "event";

    SR_STATIC_FIELD(sr::Ref<TextList>, events);      // one JSON line per event, made at first use
    SR_STATIC_FIELD(sr::Ref<TextList>, properties);  // "name=value", made at first use
    SR_STATIC_FIELD(sr::Ref<System::String>, outputFolder);

private:
    static void WriteRecord();
    // The lines the collection has not taken yet, kept for the next start.
    static sr::Ref<System::String> PendingPath();
    static void WritePending();
};

}  // namespace Game
