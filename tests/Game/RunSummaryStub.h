#pragma once
// The run summary's engine calls, answered here: the tests' engine has no
// player to write a summary. The entries go into one table, the latest
// value under each key as text (numbers in the shortest form that reads
// back), cleared by Clear.
#include <map>
#include <string>

#include "Platform/ScriptRuntime/InternalCall.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace gametest {

struct RunSummaryStub {
    static std::map<std::string, std::string>& Entries() {
        static std::map<std::string, std::string> entries;
        return entries;
    }
    static void Install() {
        Entries().clear();
        sr::AddInternalCall("OrvanEngine.RunSummary::SetText(System.String,System.String)", &SetText);
        sr::AddInternalCall("OrvanEngine.RunSummary::SetNumber(System.String,System.Double)", &SetNumber);
    }

private:
    static void SetText(System::String* key, System::String* value) {
        Entries()[key->ToUtf8()] = value ? value->ToUtf8() : std::string();
    }
    static void SetNumber(System::String* key, double value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        Entries()[key->ToUtf8()] = text;
    }
};

}  // namespace gametest
