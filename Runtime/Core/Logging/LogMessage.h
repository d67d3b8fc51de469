#pragma once
#include <concepts>
#include <cstdarg>

#include "Runtime/Core/Misc/EngineString.h"

// Mode bits of LogMessage.
enum : int {
    kLogError = 0x1,
    kLogAssert = 0x2,
    kLogLog = 0x4,
    kLogWarning = 0x200,
    kLogFatal = 0x10,
    kLogDontExtractStacktrace = 0x40000,
    kLogFromScript = 0x4000,
    kLogScriptingError = 0x4100,
    kLogScriptingWarning = 0x4200,
    kLogScriptingLog = 0x4400,
    kLogScriptingException = 0x20104,
    kLogDataError = 0x8011,
    kLogScriptClassError = 0x804
};

// What the script log callback and the listeners are told a message is.
enum LogType : int {
    kLogTypeError = 0,
    kLogTypeAssert = 1,
    kLogTypeWarning = 2,
    kLogTypeLog = 3,
    kLogTypeException = 4
};

// Output kinds handed to the output callback; the console print uses 5.
enum : int {
    kLogOutputError = 0,
    kLogOutputAssert = 1,
    kLogOutputWarning = 2,
    kLogOutputLog = 3,
    kLogOutputConsole = 5
};

LogType LogTypeFromMode(int mode);
int LogOutputKindFromMode(int mode);

// The one reporting function of the engine. Callable from any thread and
// before the engine has started; a message raised while the same thread is
// already dispatching one is dropped.
void LogMessage(const char* message, int errorNum, const char* file, int line, int mode, int instanceID, int identifier);
// Any string type with c_str() (results of Format, for example).
template <class S>
    requires requires(const S& s) {
        { s.c_str() } -> std::convertible_to<const char*>;
    }
void LogMessage(const S& message, int errorNum, const char* file, int line, int mode, int instanceID, int identifier) {
    LogMessage(message.c_str(), errorNum, file, line, mode, instanceID, identifier);
}

// The source file of a message raised by the convenience forms below. It
// reaches the entry callback (when the message names no file of its own)
// but not the printed line, whose "Filename:" stays as the message gives it.
struct LogSourceFile {
    const char* path;
};
void LogMessage(const char* message, int errorNum, LogSourceFile source, int line, int mode, int instanceID,
                int identifier);
template <class S>
    requires requires(const S& s) {
        { s.c_str() } -> std::convertible_to<const char*>;
    }
void LogMessage(const S& message, int errorNum, LogSourceFile source, int line, int mode, int instanceID,
                int identifier) {
    LogMessage(message.c_str(), errorNum, source, line, mode, instanceID, identifier);
}

// The dispatch behind LogMessage, for callers that already hold both stack
// traces (script exceptions).
void DispatchLogMessage(const char* message, const char* scriptStackTrace, const char* outputStackTrace, int errorNum,
                        const char* file, int line, int mode, int instanceID, int identifier);

// Lets the scripting layer attach stack traces; it may rewrite file and line
// but never the message.
using LogPreprocessCallback = void (*)(const char* message, EngineString& scriptStackTrace,
                                       EngineString& outputStackTrace, int errorNum, EngineString& file, int& line,
                                       int mode, int instanceID);
void SetLogPreprocessCallback(LogPreprocessCallback hook);

// Called on the main thread only, unless allowAnyThread was given.
using ScriptLogCallback = void (*)(const char* message, const char* stackTrace, LogType type);
void SetScriptLogCallback(ScriptLogCallback callback, bool allowAnyThread);

// Returns 0 when it has taken the message (it then stays off standard output).
using LogOutputCallback = int (*)(int outputKind, const char* format, va_list args);
void SetLogOutputCallback(LogOutputCallback callback);
LogOutputCallback GetLogOutputCallback();

// Sees every dispatched message with its full text (message, line feed,
// script stack trace); the file is the message's, or else its source file.
using LogEntryCallback = void (*)(const char* fullText, int errorNum, const char* file, int line, int mode,
                                  int instanceID, int identifier);
void SetLogEntryCallback(LogEntryCallback callback);
LogEntryCallback GetLogEntryCallback();

using LogListener = void (*)(LogType type, const char* format, va_list args);
void AddLogListener(LogListener listener);
void RemoveLogListener(LogListener listener);
void CallLogListeners(LogType type, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Frees the listener list (engine shut-down).
void ClearLogListeners();

// Output callback first, then standard output (flushed).
void WriteLogOutput(int outputKind, const char* format, va_list args);
void PrintConsoleLog(const char* format, ...) __attribute__((format(printf, 1, 2)));      // kind 3
void PrintConsoleWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));  // kind 2
void PrintConsoleAssert(const char* format, ...) __attribute__((format(printf, 1, 2)));   // kind 1
void PrintConsoleError(const char* format, ...) __attribute__((format(printf, 1, 2)));    // kind 0

// printf-style console print (output kind 5).
void ConsolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints text line by line through ConsolePrintf, skipping empty lines; lines
// longer than lineLimit are split. -1 (or any limit below 1) means 1023.
void PrintLongTextByLines(const char* text, int lineLimit);

// The output callback the application installs when standard output is not
// a terminal or file with a position: the formatted text goes to the system
// log, and 1 lets it reach standard output as well.
int LogOutputToSystemLog(int outputKind, const char* format, va_list args);

// Convenience forms used across the engine.
#define ORVAN_LOG_HERE LogSourceFile{__FILE__}, __LINE__
#define ErrorString(msg) LogMessage((msg), 0, ORVAN_LOG_HERE, kLogError, 0, 0)
#define ErrorStringObject(msg, instanceID) LogMessage((msg), 0, ORVAN_LOG_HERE, kLogError, (instanceID), 0)
#define WarningString(msg) LogMessage((msg), 0, ORVAN_LOG_HERE, kLogWarning, 0, 0)
#define WarningStringObject(msg, instanceID) LogMessage((msg), 0, ORVAN_LOG_HERE, kLogWarning, (instanceID), 0)
#define LogString(msg) LogMessage((msg), 0, ORVAN_LOG_HERE, kLogLog, 0, 0)
