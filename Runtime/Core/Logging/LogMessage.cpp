#include "Runtime/Core/Logging/LogMessage.h"

#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <cstring>

#include "Platform/Host/HostSystem.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Threads/Thread.h"

namespace {

// The memory manager reports its own failures through this unit, so nothing
// here may allocate except from stack buffers or, silently, temporary memory.

// --- per-thread re-entry guard ----------------------------------------------

pthread_once_t g_GuardKeyOnce = PTHREAD_ONCE_INIT;
pthread_key_t g_GuardKey;
std::atomic<bool> g_GuardKeyValid{false};
// Stands in for the per-thread key once it is gone (process exit) or could not
// be created: one flag for all threads, so late messages can never recurse.
std::atomic<bool> g_ProcessGuard{false};

void CreateGuardKey() {
    if (pthread_key_create(&g_GuardKey, nullptr) == 0) g_GuardKeyValid.store(true);
}

struct GuardKeyLifetime {
    GuardKeyLifetime() { pthread_once(&g_GuardKeyOnce, CreateGuardKey); }
    ~GuardKeyLifetime() {
        if (g_GuardKeyValid.exchange(false)) pthread_key_delete(g_GuardKey);
    }
};
GuardKeyLifetime g_GuardKeyLifetime;

class ReentryGuard {
public:
    ReentryGuard() {
        pthread_once(&g_GuardKeyOnce, CreateGuardKey);
        if (g_GuardKeyValid.load()) {
            if (pthread_getspecific(g_GuardKey) != nullptr) return;
            if (pthread_setspecific(g_GuardKey, reinterpret_cast<void*>(1)) == 0) {
                m_State = kPerThread;
                return;
            }
        }
        bool expected = false;
        if (g_ProcessGuard.compare_exchange_strong(expected, true)) m_State = kProcess;
    }
    ~ReentryGuard() {
        if (m_State == kPerThread && g_GuardKeyValid.load())
            pthread_setspecific(g_GuardKey, nullptr);
        else if (m_State == kProcess)
            g_ProcessGuard.store(false);
    }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

    bool Entered() const { return m_State != kNotEntered; }

private:
    enum State { kNotEntered, kPerThread, kProcess };
    State m_State = kNotEntered;
};

bool IsGuardSetOnThisThread() {
    pthread_once(&g_GuardKeyOnce, CreateGuardKey);
    if (g_GuardKeyValid.load()) return pthread_getspecific(g_GuardKey) != nullptr;
    return g_ProcessGuard.load();
}

// --- text building without the general heap ---------------------------------

class TextBuilder {
public:
    TextBuilder() { m_Inline[0] = '\0'; }
    ~TextBuilder() {
        if (m_Data != m_Inline) FreeWithLabel(m_Data, kMemTempAlloc);
    }
    TextBuilder(const TextBuilder&) = delete;
    TextBuilder& operator=(const TextBuilder&) = delete;

    void Append(const char* text) {
        size_t n = std::strlen(text);
        if (m_Length + n + 1 > m_Capacity) Grow(m_Length + n + 1);
        // On a failed allocation the text is cut rather than lost.
        if (m_Length + n + 1 > m_Capacity) n = m_Capacity - m_Length - 1;
        std::memcpy(m_Data + m_Length, text, n);
        m_Length += n;
        m_Data[m_Length] = '\0';
    }
    const char* c_str() const { return m_Data; }

private:
    void Grow(size_t needed) {
        size_t capacity = m_Capacity * 2 > needed ? m_Capacity * 2 : needed;
        char* fresh = static_cast<char*>(MallocWithLabel(capacity, 16, kMemTempAlloc,
                                                         kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
        if (!fresh) return;
        std::memcpy(fresh, m_Data, m_Length + 1);
        if (m_Data != m_Inline) FreeWithLabel(m_Data, kMemTempAlloc);
        m_Data = fresh;
        m_Capacity = capacity;
    }

    char m_Inline[1024];
    char* m_Data = m_Inline;
    size_t m_Length = 0;
    size_t m_Capacity = sizeof(m_Inline);
};

// --- installed hooks ---------------------------------------------------------

std::atomic<LogPreprocessCallback> g_PreprocessCallback{nullptr};
std::atomic<ScriptLogCallback> g_ScriptLogCallback{nullptr};
std::atomic<bool> g_ScriptLogAnyThread{false};
std::atomic<LogOutputCallback> g_OutputCallback{nullptr};
std::atomic<LogEntryCallback> g_LogEntryCallback{nullptr};
std::atomic<FILE*> g_OutputStream{nullptr};

DynamicArray<LogListener>& Listeners() {
    static DynamicArray<LogListener> listeners(kMemDefault);
    return listeners;
}

void WriteLogOutputf(int outputKind, const char* format, ...) __attribute__((format(printf, 2, 3)));
void WriteLogOutputf(int outputKind, const char* format, ...) {
    va_list args;
    va_start(args, format);
    WriteLogOutput(outputKind, format, args);
    va_end(args);
}

}  // namespace

LogType LogTypeFromMode(int mode) {
    if (mode & 0x20000) return kLogTypeException;
    if (mode & 0x102951) return kLogTypeError;
    if (mode & 0x2) return kLogTypeAssert;
    if (mode & 0x1280) return kLogTypeWarning;
    return kLogTypeLog;
}

int LogOutputKindFromMode(int mode) {
    if (mode & 0x404) return kLogOutputLog;
    if (mode & 0x280) return kLogOutputWarning;
    if (mode & 0x2) return kLogOutputAssert;
    return kLogOutputError;
}

namespace {

// `recordFile` is what the entry callback is told when the message names
// no file (the printed line shows only the message's own).
void Dispatch(const char* message, const char* scriptStackTrace, const char* outputStackTrace, int errorNum,
              const char* file, const char* recordFile, int line, int mode, int instanceID, int identifier) {
    if (!message) message = "";
    if (!scriptStackTrace) scriptStackTrace = "";
    if (!outputStackTrace) outputStackTrace = "";
    if (!file) file = "";
    if (*file || !recordFile) recordFile = file;
    const LogType type = LogTypeFromMode(mode);

    ReentryGuard guard;
    if (!guard.Entered()) return;

    ScriptLogCallback scriptCallback = g_ScriptLogCallback.load();
    if (scriptCallback && (g_ScriptLogAnyThread.load() || Thread::IsMainThread()))
        scriptCallback(message, scriptStackTrace, type);

    TextBuilder outputText;
    outputText.Append(message);
    outputText.Append("\n");
    outputText.Append(outputStackTrace);

    if (errorNum != 0)
        CallLogListeners(type, "%s (Error: %d)\n\n", message, errorNum);
    else
        CallLogListeners(type, "%s\n\n", message);

    const int kind = LogOutputKindFromMode(mode);
    const bool multiLine = std::strchr(outputText.c_str(), '\n') != nullptr;
    if (errorNum != 0) {
        if (multiLine)
            WriteLogOutputf(kind, "%s \n(Error: %li Filename: %s Line: %li)\n\n", outputText.c_str(), long(errorNum),
                            file, long(line));
        else
            WriteLogOutputf(kind, "%s (Error: %li Filename: %s Line: %li)\n", outputText.c_str(), long(errorNum), file,
                            long(line));
    } else {
        if (multiLine)
            WriteLogOutputf(kind, "%s \n(Filename: %s Line: %li)\n\n", outputText.c_str(), file, long(line));
        else
            WriteLogOutputf(kind, "%s (Filename: %s Line: %li)\n", outputText.c_str(), file, long(line));
    }

    if (LogEntryCallback entryCallback = g_LogEntryCallback.load()) {
        TextBuilder fullText;
        fullText.Append(message);
        fullText.Append("\n");
        fullText.Append(scriptStackTrace);
        entryCallback(fullText.c_str(), errorNum, recordFile, line, mode, instanceID, identifier);
    }
}


void Raise(const char* message, int errorNum, const char* file, const char* recordFile, int line, int mode,
           int instanceID, int identifier) {
    if (!message) message = "";
    if (!file) file = "";
    LogPreprocessCallback hook = g_PreprocessCallback.load();
    if (!hook) {
        Dispatch(message, "", "", errorNum, file, recordFile, line, mode, instanceID, identifier);
        return;
    }
    // The dispatch would drop this message anyway; the hook must not run
    // either, or a message raised by it would recurse without end.
    if (IsGuardSetOnThisThread()) return;
    EngineString scriptStackTrace;
    EngineString outputStackTrace;
    EngineString fileText(file);
    {
        ReentryGuard guard;
        if (!guard.Entered()) return;
        hook(message, scriptStackTrace, outputStackTrace, errorNum, fileText, line, mode, instanceID);
    }
    Dispatch(message, scriptStackTrace.c_str(), outputStackTrace.c_str(), errorNum, fileText.c_str(), recordFile, line,
             mode, instanceID, identifier);
}

}  // namespace

void LogMessage(const char* message, int errorNum, const char* file, int line, int mode, int instanceID,
                int identifier) {
    Raise(message, errorNum, file, nullptr, line, mode, instanceID, identifier);
}

void LogMessage(const char* message, int errorNum, LogSourceFile source, int line, int mode, int instanceID,
                int identifier) {
    Raise(message, errorNum, "", source.path, line, mode, instanceID, identifier);
}

void DispatchLogMessage(const char* message, const char* scriptStackTrace, const char* outputStackTrace, int errorNum,
                        const char* file, int line, int mode, int instanceID, int identifier) {
    Dispatch(message, scriptStackTrace, outputStackTrace, errorNum, file, nullptr, line, mode, instanceID, identifier);
}


void SetLogPreprocessCallback(LogPreprocessCallback hook) { g_PreprocessCallback.store(hook); }

void SetScriptLogCallback(ScriptLogCallback callback, bool allowAnyThread) {
    g_ScriptLogAnyThread.store(allowAnyThread);
    g_ScriptLogCallback.store(callback);
}

void SetLogOutputCallback(LogOutputCallback callback) { g_OutputCallback.store(callback); }
LogOutputCallback GetLogOutputCallback() { return g_OutputCallback.load(); }

void SetLogEntryCallback(LogEntryCallback callback) { g_LogEntryCallback.store(callback); }
LogEntryCallback GetLogEntryCallback() { return g_LogEntryCallback.load(); }

void AddLogListener(LogListener listener) {
    if (listener) Listeners().push_back(listener);
}

void RemoveLogListener(LogListener listener) {
    DynamicArray<LogListener>& list = Listeners();
    for (LogListener* it = list.begin(); it != list.end(); ++it) {
        if (*it == listener) {
            list.Erase(it);
            return;
        }
    }
}

void CallLogListeners(LogType type, const char* format, ...) {
    DynamicArray<LogListener>& list = Listeners();
    for (uint64_t i = 0; i < list.size(); ++i) {
        va_list args;
        va_start(args, format);
        list[i](type, format, args);
        va_end(args);
    }
}

void ClearLogListeners() { Listeners().Clear(); }

void WriteLogOutput(int outputKind, const char* format, va_list args) {
    if (LogOutputCallback callback = g_OutputCallback.load()) {
        va_list copy;
        va_copy(copy, args);
        const int result = callback(outputKind, format, copy);
        va_end(copy);
        if (result == 0) return;
    }
    FILE* out = g_OutputStream.load();
    if (!out) {
        out = stdout;
        g_OutputStream.store(out);
    }
    if (!out) return;
    std::vfprintf(out, format, args);
    std::fflush(out);
}

#define ORVAN_FORWARD_TO_OUTPUT(kind)       \
    va_list args;                           \
    va_start(args, format);                 \
    WriteLogOutput((kind), format, args);   \
    va_end(args)

void PrintConsoleLog(const char* format, ...) { ORVAN_FORWARD_TO_OUTPUT(kLogOutputLog); }
void PrintConsoleWarning(const char* format, ...) { ORVAN_FORWARD_TO_OUTPUT(kLogOutputWarning); }
void PrintConsoleAssert(const char* format, ...) { ORVAN_FORWARD_TO_OUTPUT(kLogOutputAssert); }
void PrintConsoleError(const char* format, ...) { ORVAN_FORWARD_TO_OUTPUT(kLogOutputError); }
void ConsolePrintf(const char* format, ...) { ORVAN_FORWARD_TO_OUTPUT(kLogOutputConsole); }

#undef ORVAN_FORWARD_TO_OUTPUT

void PrintLongTextByLines(const char* text, int lineLimit) {
    if (!text) return;
    // A limit of 0 would never advance through a line.
    size_t limit = lineLimit < 1 ? 1023 : size_t(lineLimit);

    char inlineLine[1024];
    char* line = inlineLine;
    if (limit + 1 > sizeof(inlineLine)) {
        line = static_cast<char*>(MallocWithLabel(limit + 1, 16, kMemTempAlloc, kAllocateOptionReturnNullIfOutOfMemory,
                                                  __FILE__, __LINE__));
        if (!line) {
            line = inlineLine;
            limit = sizeof(inlineLine) - 1;
        }
    }

    auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    const char* p = text;
    while (isBreak(*p)) ++p;
    while (*p) {
        const char* end = p;
        while (*end && !isBreak(*end)) ++end;
        size_t length = size_t(end - p);
        const bool cut = length > limit;
        if (cut) length = limit;
        std::memcpy(line, p, length);
        line[length] = '\0';
        ConsolePrintf("%s\n", line);
        p += length;
        if (!cut)
            while (isBreak(*p)) ++p;
    }

    if (line != inlineLine) FreeWithLabel(line, kMemTempAlloc);
}

int LogOutputToSystemLog(int, const char* format, va_list args) {
    char text[10240];
    std::vsnprintf(text, sizeof(text), format, args);
    host::SystemLog(text);
    return 1;
}
