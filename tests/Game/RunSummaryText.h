#pragma once
// Reading the run summary a player run writes (--summary FILE).
#include <algorithm>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace gamerun {

// The texts of a list entry of the run summary ("key": ["a", "b"]); none
// when the key is absent.
inline std::vector<std::string> SummaryList(const std::string& summary, const std::string& key) {
    std::vector<std::string> items;
    const size_t at = summary.find("\"" + key + "\": [");
    if (at == std::string::npos) return items;
    const std::string list = summary.substr(at + key.size() + 4, summary.find(']', at) - at - key.size() - 4);
    const std::regex item("\"([^\"]*)\"");
    for (auto i = std::sregex_iterator(list.begin(), list.end(), item); i != std::sregex_iterator(); ++i)
        items.push_back((*i)[1]);
    return items;
}

// The frames of the summary's "events" ("FRAME NAME") of the event, in order.
inline std::vector<int> EventFrames(const std::string& summary, const std::string& name) {
    std::vector<int> frames;
    for (const std::string& event : SummaryList(summary, "events"))
        if (event.substr(event.find(' ') + 1) == name) frames.push_back(std::stoi(event));
    return frames;
}

// How many of the summary's "events" ("FRAME NAME") are of the event.
inline size_t EventCount(const std::string& summary, const std::string& name) {
    size_t count = 0;
    for (const std::string& event : SummaryList(summary, "events"))
        count += event.size() > name.size() && event.compare(event.size() - name.size(), name.size(), name) == 0 &&
                 event[event.size() - name.size() - 1] == ' ';
    return count;
}

// The frame of the summary's first event of the name ("FRAME NAME"); -1
// without one.
inline int FirstEventFrame(const std::string& summary, const std::string& name) {
    for (const std::string& event : SummaryList(summary, "events"))
        if (event.size() > name.size() && event.ends_with(" " + name)) return std::stoi(event);
    return -1;
}

// The numbers of a list entry of the run summary ("key": [1, 2.5]); none
// when the key is absent.
inline std::vector<double> SummaryNumbers(const std::string& summary, const std::string& key) {
    std::vector<double> numbers;
    const size_t at = summary.find("\"" + key + "\": [");
    if (at == std::string::npos) return numbers;
    const size_t from = at + key.size() + 5;
    const std::string list = summary.substr(from, summary.find(']', from) - from);
    const std::regex number("-?[0-9.]+(e-?[0-9]+)?");
    for (auto i = std::sregex_iterator(list.begin(), list.end(), number); i != std::sregex_iterator(); ++i)
        numbers.push_back(std::stod(i->str()));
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

// The text of a summary entry ("key": value) as written, quotes included;
// empty when the key is absent.
inline std::string SummaryValue(const std::string& summary, const std::string& key) {
    const size_t at = summary.find("\"" + key + "\": ");
    if (at == std::string::npos) return {};
    const size_t from = at + key.size() + 4;
    return summary.substr(from, summary.find_first_of(",\n}", from) - from);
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
