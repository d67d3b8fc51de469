// The recording plugin: the game's entry points of the gameplay-video
// recorder. Its availability goes to the game's "VideoRecording" object as
// "OnRecordingAvailability" once the recorder is initialised.
#include "Platform/Services/RecordingService.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Runtime/Player/PluginMessageQueue.h"

namespace {

services::RecordingService& Service() { return services::RecordingService::Shared(); }

std::string Text(const char* text) { return text ? text : ""; }

}  // namespace

extern "C" {

void recordingInitialise() {
    Service().SetAvailabilityListener(
        [](bool available) { PluginSendMessage("VideoRecording", "OnRecordingAvailability", available ? "1" : "0"); });
    Service().Initialise();
}
void recordingStart() { Service().Start(); }
void recordingPause() { Service().Pause(); }
void recordingResume() { Service().Resume(); }
void recordingStop() { Service().Stop(); }
void recordingSetMetadata(const char* key, const char* value) { Service().SetMetadata(Text(key), Text(value)); }
void recordingShowSharing() { Service().ShowSharing(); }

}  // extern "C"
