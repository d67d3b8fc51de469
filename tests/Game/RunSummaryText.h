#pragma once
// Reading the run summary a player run writes (--summary FILE).
#include <algorithm>
#include <initializer_list>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace gamerun {

// The summary as JSON, read once for a run of lookups on the same text (a
// test asks one summary for many entries). Text that is no JSON reads as
// null: every entry absent.
inline const nlohmann::json& ParsedSummary(const std::string& summary) {
    thread_local std::string text;
    thread_local nlohmann::json parsed;
    thread_local bool read = false;
    if (!read || summary != text) {
        text = summary;
        parsed = nlohmann::json::parse(summary, nullptr, false);
        if (parsed.is_discarded()) parsed = nullptr;
        read = true;
    }
    return parsed;
}

// The summary's entry under the key: the player's own (status, stopped,
// framesPresented, ...) before the scripts' entries; null when absent.
inline const nlohmann::json* SummaryEntry(const std::string& summary, const std::string& key) {
    const nlohmann::json& root = ParsedSummary(summary);
    if (!root.is_object()) return nullptr;
    if (const auto own = root.find(key); own != root.end() && key != "entries") return &*own;
    const auto entries = root.find("entries");
    if (entries == root.end() || !entries->is_object()) return nullptr;
    const auto entry = entries->find(key);
    return entry == entries->end() ? nullptr : &*entry;
}

// The texts of a list entry of the run summary ("key": ["a", "b"]); none
// when the key is absent or holds no list.
inline std::vector<std::string> SummaryList(const std::string& summary, const std::string& key) {
    std::vector<std::string> items;
    const nlohmann::json* list = SummaryEntry(summary, key);
    if (list == nullptr || !list->is_array()) return items;
    for (const nlohmann::json& item : *list)
        if (item.is_string()) items.push_back(item.get<std::string>());
    return items;
}

// The frames of the summary's "events" ("FRAME NAME") of the event, in order.
inline std::vector<int> EventFrames(const std::string& summary, const std::string& name) {
    std::vector<int> frames;
    for (const std::string& event : SummaryList(summary, "events"))
        if (event.substr(event.find(' ') + 1) == name) frames.push_back(std::stoi(event));
    return frames;
}

// The frame the summary's input line of this text was played at; -1 when
// it was not.
inline int InputLineFrame(const std::string& summary, const std::string& text) {
    const size_t at = summary.find("\"text\": \"" + text + "\"");
    if (at == std::string::npos) return -1;
    const size_t frame = summary.find("\"frame\": ", at);
    return frame == std::string::npos ? -1 : std::stoi(summary.substr(frame + 9));
}

// How many of the summary's "events" ("FRAME NAME") are of the event.
inline size_t EventCount(const std::string& summary, const std::string& name) {
    size_t count = 0;
    for (const std::string& event : SummaryList(summary, "events"))
        count += event.size() > name.size() && event.compare(event.size() - name.size(), name.size(), name) == 0 &&
                 event[event.size() - name.size() - 1] == ' ';
    return count;
}

// The first of the names that the summary's "events" do not hold in this
// order (each after the one before it); empty when they all come in turn.
inline std::string MissingFromEventOrder(const std::string& summary, std::initializer_list<const char*> names) {
    std::vector<std::string> events;
    for (const std::string& event : SummaryList(summary, "events")) events.push_back(event.substr(event.find(' ') + 1));
    auto at = events.begin();
    for (const char* name : names)
        if ((at = std::find(at, events.end(), name)) == events.end()) return name;
    return "";
}

// The frame of the summary's first event of the name ("FRAME NAME"); -1
// without one.
inline int FirstEventFrame(const std::string& summary, const std::string& name) {
    for (const std::string& event : SummaryList(summary, "events"))
        if (event.size() > name.size() && event.ends_with(" " + name)) return std::stoi(event);
    return -1;
}

// The numbers of a list entry of the run summary ("key": [1, 2.5]); none
// when the key is absent or holds no list.
inline std::vector<double> SummaryNumbers(const std::string& summary, const std::string& key) {
    std::vector<double> numbers;
    const nlohmann::json* list = SummaryEntry(summary, key);
    if (list == nullptr || !list->is_array()) return numbers;
    for (const nlohmann::json& item : *list)
        if (item.is_number()) numbers.push_back(item.get<double>());
    return numbers;
}

// Each run's largest value of a series that starts again from 0 with every
// run (the hero's distances, the run's scores): one number per run.
inline std::vector<double> RunMaxima(const std::vector<double>& series) {
    std::vector<double> maxima;
    bool rising = false;
    for (double value : series) {
        if (value == 0.0) {
            rising = false;
            continue;
        }
        if (!rising) maxima.push_back(0.0);
        rising = true;
        maxima.back() = std::max(maxima.back(), value);
    }
    return maxima;
}

// The text of a summary entry ("key": value) as the JSON writes it, quotes
// included; empty when the key is absent.
inline std::string SummaryValue(const std::string& summary, const std::string& key) {
    const nlohmann::json* entry = SummaryEntry(summary, key);
    return entry == nullptr ? std::string() : entry->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A list entry's "frame=N text" items as (N, text): the cameras' shot
// changes and offsets.
inline std::vector<std::pair<int, std::string>> FramedEntries(const std::string& summary, const std::string& key) {
    std::vector<std::pair<int, std::string>> entries;
    for (const std::string& e : SummaryList(summary, key)) {
        const size_t space = e.find(' ', 6);
        entries.emplace_back(std::stoi(e.substr(6, space - 6)), e.substr(space + 1));
    }
    return entries;
}

// The frames of a run whose camera was inside something of the track, the
// scenery or the hero ("camera places" whose "inside=" is not "-"), each as
// its whole entry; none when the camera stayed outside everything.
inline std::vector<std::string> CameraInsideSomething(const std::string& summary) {
    std::vector<std::string> inside;
    for (const std::string& place : SummaryList(summary, "camera places"))
        if (place.find(" inside=-") == std::string::npos) inside.push_back(place);
    return inside;
}

}  // namespace gamerun
