#pragma once
// The run summary's engine calls, answered here: the tests' engine has no
// player to write a summary. The entries go into one table, the latest
// value under each key as text (numbers in the shortest form that reads
// back); appended texts go into one list a key, in order. An engine call
// keeps the body it first bound for the whole process, so every test that
// reads the summary goes through this one stub.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/InternalCall.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace gametest {

struct RunSummaryStub {
    static std::map<std::string, std::string>& Entries() {
        static std::map<std::string, std::string> entries;
        return entries;
    }
    static std::map<std::string, std::vector<std::string>>& Appended() {
        static std::map<std::string, std::vector<std::string>> appended;
        return appended;
    }
    // Hears each appended text as it comes (key, text), beside the list.
    static std::function<void(const std::string&, const std::string&)>& OnAppend() {
        static std::function<void(const std::string&, const std::string&)> hook;
        return hook;
    }
    // The reasons of the stops asked for, in order.
    static std::vector<std::string>& Stops() {
        static std::vector<std::string> stops;
        return stops;
    }
    static void Install() {
        Entries().clear();
        Appended().clear();
        Stops().clear();
        OnAppend() = nullptr;
        sr::AddInternalCall("OrvanEngine.RunSummary::SetText(System.String,System.String)", &SetText);
        sr::AddInternalCall("OrvanEngine.RunSummary::SetNumber(System.String,System.Double)", &SetNumber);
        sr::AddInternalCall("OrvanEngine.RunSummary::AppendText(System.String,System.String)", &AppendText);
        sr::AddInternalCall("OrvanEngine.RunSummary::Stop(System.String)", &Stop);
        sr::AddInternalCall("OrvanEngine.RunSummary::get_isRecording()", &IsRecording);
    }

private:
    static bool IsRecording() { return true; }
    static void SetText(System::String* key, System::String* value) {
        Entries()[key->ToUtf8()] = value ? value->ToUtf8() : std::string();
    }
    static void AppendText(System::String* key, System::String* value) {
        const std::string text = value ? value->ToUtf8() : std::string();
        Appended()[key->ToUtf8()].push_back(text);
        if (OnAppend()) OnAppend()(key->ToUtf8(), text);
    }
    static void Stop(System::String* reason) { Stops().push_back(reason ? reason->ToUtf8() : std::string()); }
    static void SetNumber(System::String* key, double value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        Entries()[key->ToUtf8()] = text;
    }
};

}  // namespace gametest
