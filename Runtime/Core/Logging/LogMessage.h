#pragma once
#include <cstdarg>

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

// The one reporting function of the engine.
void LogMessage(const char* message, int errorNum, const char* file, int line, int mode, int instanceID, int identifier);

// printf-style console print (output kind 5).
void ConsolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Convenience forms used across the engine.
#define ErrorString(msg) LogMessage((msg), 0, "", __LINE__, kLogError, 0, 0)
#define ErrorStringObject(msg, instanceID) LogMessage((msg), 0, "", __LINE__, kLogError, (instanceID), 0)
#define WarningString(msg) LogMessage((msg), 0, "", __LINE__, kLogWarning, 0, 0)
#define WarningStringObject(msg, instanceID) LogMessage((msg), 0, "", __LINE__, kLogWarning, (instanceID), 0)
#define LogString(msg) LogMessage((msg), 0, "", __LINE__, kLogLog, 0, 0)
