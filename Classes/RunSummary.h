#pragma once
#include <cstdint>
#include <string>

namespace host {
struct InputEvent;
}

// The run summary of --summary FILE: a JSON file the player writes at exit
// (on every exit) so that a headless run is checked without reading its
// log: the exit status, why the input stopped the run (when it did), the
// frames presented, each input line with the frame it was applied, the
// traced objects' last positions and the entries scripts set through
// OrvanEngine.RunSummary. Main thread.

// The file written at exit; empty: none.
void SetRunSummaryPath(const std::string& path);

// The input's account: a line applied in a frame (a wait-object line again
// when its object was found), and the stop of a run it could not go on with.
void RunSummaryNoteInputLine(const host::InputEvent& line, int64_t frame);
void RunSummaryNoteStop(int status, const std::string& reason);
// A script's stop of a run that cannot go on: noted as the input's (status
// 3) and a quit asked for, when the run writes a summary.
void RunSummaryStopByScript(const std::string& reason);
// The status the input stopped the run with; 0 when it did not.
int RunSummaryStopStatus();
// Whether a summary path is set: without one, entries are dropped.
bool RunSummaryIsRecording();

// The boot: from the start until the first presented frame at which no level
// load is queued or running (the start-up scene and the scenes it loads have
// woken and started). A script exception logged during it makes the run's
// status 1 (when nothing else set one) and is listed under "bootExceptions".
// The watch listens to the engine's log once its memory is set up; every
// presented frame is noted.
void InstallBootExceptionWatch();
void RunSummaryNoteFramePresented();
// The status a run that ended by itself with 0 ends with: the input's stop
// status, else 1 after a script exception during the boot, else 0.
int RunSummaryEndStatus();

// The script entries: a text or a number under a key, a number added to
// the one under a key (from 0), a text or number appended to the list under
// a key (a new list when the key holds something else).
void RunSummarySetText(const std::string& key, const std::string& value);
void RunSummarySetNumber(const std::string& key, double value);
void RunSummaryAdd(const std::string& key, double number);
void RunSummaryAppendText(const std::string& key, const std::string& value);
void RunSummaryAppendNumber(const std::string& key, double value);

// The kill of --kill-after-event: once the game's bus has sent the event
// (an "events" entry "FRAME NAME" of that name) for the count-th time, the
// next event it sends, or the end of the frame in progress, calls `kill`
// with the reason, which must not return.
void RunSummaryKillAfterEvent(const std::string& event, int64_t count, void (*kill)(const std::string& reason));

// Writes the file (once: later calls do nothing; nothing without a path).
// False when it could not be written.
bool WriteRunSummary(int status, int64_t framesPresented);
// The text WriteRunSummary writes.
std::string RunSummaryText(int status, int64_t framesPresented);

// The internal calls of OrvanEngine.RunSummary, added to the table at start-up.
void InstallRunSummaryBindings();
void RegisterRunSummaryBindings();

void ResetRunSummaryForTesting();
