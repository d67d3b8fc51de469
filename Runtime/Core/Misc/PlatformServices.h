#pragma once
#include <cstdint>

// What the engine core asks of the application shell's platform layer beyond
// the folders (Runtime/Core/Files/PathUtils.h).

// The platform's processor count (at least 1).
int GetProcessorCount();
// Replaces the platform's answer (0 restores it); lets a test size the job
// scheduler as another device would.
void SetProcessorCountOverride(int count);
// The processors the calling thread may run on: the platform's count, held
// to the thread's affinity mask when one leaves fewer (a process started on
// three cores of a larger machine). An override stands as it is.
int GetUsableProcessorCount();

// Seconds since the first call, on the process clock.
double GetTimeSinceStartup();
// Nanoseconds of the machine's monotonic clock, whichever clock the process
// runs on: for measuring how long real work takes.
uint64_t GetMonotonicNanoseconds();

// 16 random bytes from the system's UUID service.
void CreateUUID(uint8_t out[16]);

// Marks a file or folder as not to be backed up (a one-byte extended
// attribute). False where the file system keeps no such attributes;
// callers ignore the result.
bool ExcludePathFromBackup(const char* path);
