#pragma once
#include <cstdarg>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"

// The recording device's library has a capture of its own
// (DeviceLogCapture) and the serialization tests one more
// (SerializeTest::ErrorCapture): distinct names, so that test units of
// either kind can share a unity batch.
namespace logtest {

// Records every dispatched message and the console output while it lives,
// keeping both off standard output. Safe for messages from other threads.
class LogCapture {
public:
    struct Entry {
        std::string text;  // message, line feed, script stack trace
        int errorNum;
        std::string file;
        int line;
        int mode;
        int instanceID;
    };

    LogCapture() : m_PreviousEntry(GetLogEntryCallback()), m_PreviousOutput(GetLogOutputCallback()) {
        m_Previous = s_Current;
        s_Current = this;
        SetLogEntryCallback(&OnEntry);
        SetLogOutputCallback(&OnOutput);
    }
    ~LogCapture() {
        s_Current = m_Previous;
        SetLogEntryCallback(m_PreviousEntry);
        SetLogOutputCallback(m_PreviousOutput);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Entries;
    }
    // The messages alone (the text before the first line feed added by the
    // dispatch, i.e. with the empty script trace removed).
    std::vector<std::string> Messages() const {
        std::vector<std::string> result;
        for (const Entry& e : Entries()) {
            std::string t = e.text;
            if (!t.empty() && t.back() == '\n') t.pop_back();
            result.push_back(t);
        }
        return result;
    }
    std::string Output() const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Output;
    }
    std::vector<int> OutputKinds() const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Kinds;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Entries.clear();
        m_Output.clear();
        m_Kinds.clear();
    }

private:
    static void OnEntry(const char* text, int errorNum, const char* file, int line, int mode, int instanceID, int) {
        if (LogCapture* c = s_Current) {
            std::lock_guard<std::mutex> lock(c->m_Mutex);
            c->m_Entries.push_back({text, errorNum, file, line, mode, instanceID});
        }
    }
    static int OnOutput(int kind, const char* format, va_list args) {
        char buffer[16384];
        std::vsnprintf(buffer, sizeof(buffer), format, args);
        if (LogCapture* c = s_Current) {
            std::lock_guard<std::mutex> lock(c->m_Mutex);
            c->m_Output += buffer;
            c->m_Kinds.push_back(kind);
        }
        return 0;
    }

    static inline std::atomic<LogCapture*> s_Current{nullptr};
    LogCapture* m_Previous = nullptr;
    LogEntryCallback m_PreviousEntry;
    LogOutputCallback m_PreviousOutput;
    mutable std::mutex m_Mutex;
    std::vector<Entry> m_Entries;
    std::string m_Output;
    std::vector<int> m_Kinds;
};

}  // namespace logtest

using logtest::LogCapture;
