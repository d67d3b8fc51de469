#include "Runtime/Player/ApplicationEvents.h"

#include "Runtime/Player/Services/ScriptingServices.h"

namespace {

struct PendingEvent {
    bool pending;
    const char* nameSpace;
    const char* className;
    const char* methodName;
};

enum : int { kDisplaysUpdated, kBannerClicked, kBannerLoaded, kInterstitialLoaded, kEventCount };

PendingEvent s_Events[kEventCount] = {
    {false, "OrvanEngine", "Display", "FireDisplaysUpdated"},
    {false, "OrvanEngine", "ADBannerView", "FireBannerWasClicked"},
    {false, "OrvanEngine", "ADBannerView", "FireBannerWasLoaded"},
    {false, "OrvanEngine", "ADInterstitialAd", "FireInterstitialWasLoaded"},
};

}  // namespace

void MarkDisplaysUpdatedPending() { s_Events[kDisplaysUpdated].pending = true; }
void AppBannerWasClicked(void*) { s_Events[kBannerClicked].pending = true; }
void AppBannerWasLoaded(void*) { s_Events[kBannerLoaded].pending = true; }
void AppInterstitialWasLoaded(void*) { s_Events[kInterstitialLoaded].pending = true; }

void DeliverApplicationEvents() {
    for (PendingEvent& e : s_Events) {
        if (e.pending) {
            ScriptStaticCall invocation(e.nameSpace, e.className, e.methodName);
            invocation.Invoke();
        }
        e.pending = false;
    }
}
