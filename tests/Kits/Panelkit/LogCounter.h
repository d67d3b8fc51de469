#pragma once
// Counts the engine log's lines that hold a text, while it lives.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"

namespace panelkittest {

class LogCounter {
public:
    explicit LogCounter(const char* text) : m_Previous(GetLogOutputCallback()) {
        s_Text = text;
        s_Count = 0;
        SetLogOutputCallback(&Count);
    }
    ~LogCounter() { SetLogOutputCallback(m_Previous); }
    int count() const { return s_Count; }

private:
    static int Count(int, const char* format, va_list args) {
        char line[1024];
        std::vsnprintf(line, sizeof line, format, args);
        if (std::strstr(line, s_Text)) ++s_Count;
        return 0;
    }
    static inline const char* s_Text = nullptr;
    static inline int s_Count = 0;
    LogOutputCallback m_Previous;
};

}  // namespace panelkittest
