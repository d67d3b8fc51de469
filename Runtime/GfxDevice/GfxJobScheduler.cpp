#include "Runtime/GfxDevice/GfxJobScheduler.h"

#include <atomic>

GfxJobScheduler::~GfxJobScheduler() = default;

namespace {

class InlineJobScheduler final : public GfxJobScheduler {
public:
    int BeginGroup(int) override { return 0; }
    void SubmitJob(int, GfxJobFunction function, void* userData) override { function(userData); }
    void WaitForGroup(int) override {}
};

InlineJobScheduler s_Inline;
std::atomic<GfxJobScheduler*> s_Scheduler{nullptr};

}  // namespace

void SetGfxJobScheduler(GfxJobScheduler* scheduler) { s_Scheduler.store(scheduler); }

GfxJobScheduler& GetGfxJobScheduler() {
    GfxJobScheduler* scheduler = s_Scheduler.load();
    return scheduler ? *scheduler : s_Inline;
}
