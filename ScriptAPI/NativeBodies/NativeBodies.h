#pragma once

// Engine-side bodies of the script API's internal calls that need nothing of
// the engine but its math: the vector, quaternion, matrix and box calls and
// NextPowerOfTwo, plus the unhandled-exception stop. The bridge registers
// them at start-up (before any script runs) with what it knows of the host.
namespace OrvanEngine::NativeBodies {

struct Host {
    // A plain line to the engine's log ("Look rotation viewing vector is
    // zero"); null drops it.
    void (*log)(const char* message) = nullptr;
    // True on the main thread recorded at start-up; null asks the script
    // runtime (the thread that created its root domain).
    bool (*isMainThread)() = nullptr;
    // Ends the process in order once the log is written; null calls
    // std::exit(1).
    void (*exitProcess)() = nullptr;
};

// Registers every body under its internal-call name.
void Register(const Host& host);

}  // namespace OrvanEngine::NativeBodies
