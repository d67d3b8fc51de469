#include "Game/Online/Analytics/EventAnalyticsService.h"

#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>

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

// The kept lines the uploader took and the collection has not yet, by
// number, and the ones an earlier start left (read back from
// Names::AnalyticsPendingFile) that wait for the uploader to take them
// again. Both are written to that file, so that a line that never went up
// (no server, a failed request, the game ended first) goes at a later
// start; a line may go twice when the game ends between a request and the
// file's next write, never not at all.
struct PendingLines {
    std::mutex lock;
    std::map<uint64_t, std::string> lines;
    uint64_t next = 0;
    std::deque<std::string> left;  // main thread only
};

PendingLines& Pending() {
    static PendingLines pending;
    return pending;
}

// A kept line in the uploader's queue: taken, it leaves the pending ones.
class PendingLineRecord final : public Uploader::PlainUploadRecord {
public:
    PendingLineRecord(std::string line, uint64_t number) : PlainUploadRecord(std::move(line)), m_Number(number) {}
    void Delivered() override {
        PendingLines& pending = Pending();
        std::lock_guard<std::mutex> lock(pending.lock);
        pending.lines.erase(m_Number);
    }

private:
    uint64_t m_Number;
};

// Offers the line to the uploader (which refuses records while the
// adverts are blocked); true when it took it, and the line is pending.
bool EnqueuePending(const std::string& line) {
    PendingLines& pending = Pending();
    uint64_t number = 0;
    {
        std::lock_guard<std::mutex> lock(pending.lock);
        number = pending.next++;
        pending.lines[number] = line;  // before a tick can deliver it
    }
    auto record = std::make_shared<PendingLineRecord>(line, number);
    record->SetTag(std::string(EventAnalyticsService::kUploadRecordTag));
    if (s_Uploader->Enqueue(std::move(record))) return true;
    std::lock_guard<std::mutex> lock(pending.lock);
    pending.lines.erase(number);
    return false;
}

// The lines an earlier start left go to the uploader, oldest first, as
// soon as it takes records.
void OfferLeftLines() {
    std::deque<std::string>& left = Pending().left;
    while (!left.empty() && EnqueuePending(left.front())) left.pop_front();
}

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
        OfferLeftLines();
        EnqueuePending(line);
        WritePending();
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
    // What the last start kept and the collection never took goes first.
    const sr::Ref<System::String> path = PendingPath();
    if (path.get() == nullptr || !System::IO::File::Exists(path.get())) return;
    const System::IO::File::Lines lines = System::IO::File::ReadAllLines(path.get());
    for (int32_t i = 0; i < lines->Length(); ++i) {
        const std::string line = (*lines)[i] ? (*lines)[i]->ToUtf8() : std::string();
        if (!line.empty()) Pending().left.push_back(line);
    }
    OfferLeftLines();
    WritePending();
}

void EventAnalyticsService::StopUploads() {
    // What still waits goes in last requests (a short stay may end before
    // the first tick); what they fail to deliver stays pending.
    if (s_Uploader != nullptr && s_Uploader->IsStarted()) {
        OfferLeftLines();
        for (int i = 0; i < kLastRequests && s_Uploader->GetWaitingCount() > 0; ++i) s_Uploader->Tick();
    }
    delete s_Uploader;  // waits for a tick in flight
    s_Uploader = nullptr;
    WritePending();
    PendingLines& pending = Pending();
    std::lock_guard<std::mutex> lock(pending.lock);
    pending.lines.clear();
    pending.left.clear();
}

sr::Ref<System::String> EventAnalyticsService::PendingPath() {
    if (outputFolder.get() == nullptr || outputFolder->get_Length() == 0) return nullptr;
    return outputFolder + sr::Str("/") + sr::Str(Names::AnalyticsPendingFile);
}

void EventAnalyticsService::WritePending() {
    const sr::Ref<System::String> path = PendingPath();
    if (path.get() == nullptr) return;
    std::vector<std::string> lines;
    {
        PendingLines& pending = Pending();
        std::lock_guard<std::mutex> lock(pending.lock);
        lines.assign(pending.left.begin(), pending.left.end());
        for (const auto& [number, line] : pending.lines) lines.push_back(line);
    }
    auto array = sr::Array<sr::Ref<System::String>>::New(int32_t(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) (*array)[int32_t(i)] = sr::Str(lines[i]);
    System::IO::File::WriteAllLines(path.get(), array.get());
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
