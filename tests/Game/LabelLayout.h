#pragma once
// The menus' labels as the run summary's "label layout" lists them (each
// entry "frame N" and a line "path|text|x0 y0 x1 y1" a label, in the UI
// roots' units, "|covered" after it for one hidden under a pane drawn
// above it), and whether two of them cross.
#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace labellayout {

struct LaidOutLabel {
    std::string path, text;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Snapshot {
    int frame = 0;
    std::vector<LaidOutLabel> labels;   // the ones a player sees
    std::vector<LaidOutLabel> covered;  // drawn, but under an opaque pane drawn after them
};

// The JSON strings of the summary's list under the key, unescaped (the
// labels' texts may hold brackets, which end a plain reading of the list).
inline std::vector<std::string> JsonStrings(const std::string& summary, const std::string& key) {
    std::vector<std::string> items;
    size_t at = summary.find("\"" + key + "\": [");
    if (at == std::string::npos) return items;
    at = summary.find('[', at) + 1;
    while (at < summary.size() && summary[at] != ']') {
        if (summary[at] != '"') {
            ++at;
            continue;
        }
        std::string item;
        for (++at; at < summary.size() && summary[at] != '"'; ++at) {
            if (summary[at] != '\\') {
                item += summary[at];
                continue;
            }
            const char escaped = summary[++at];
            item += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        }
        ++at;
        items.push_back(item);
    }
    return items;
}

inline std::vector<Snapshot> Snapshots(const std::string& summary) {
    std::vector<Snapshot> snapshots;
    for (const std::string& entry : JsonStrings(summary, "label layout")) {
        std::istringstream lines(entry);
        std::string line;
        Snapshot snapshot;
        std::getline(lines, line);
        snapshot.frame = std::stoi(line.substr(line.find(' ') + 1));
        while (std::getline(lines, line)) {
            const std::string mark = "|covered";
            const bool covered = line.ends_with(mark);
            if (covered) line.resize(line.size() - mark.size());
            const size_t bar = line.find('|'), last = line.rfind('|');
            LaidOutLabel label{line.substr(0, bar), line.substr(bar + 1, last - bar - 1)};
            std::istringstream(line.substr(last + 1)) >> label.x0 >> label.y0 >> label.x1 >> label.y1;
            (covered ? snapshot.covered : snapshot.labels).push_back(label);
        }
        snapshots.push_back(snapshot);
    }
    return snapshots;
}

// The labels that lie over each other on purpose (by path suffix): a
// button's badge on its corner; the featured offer's opaque LATER plate
// over its price, which the store re-presents when a purchase ends while
// the plate stays until the store is shown again.
inline const std::vector<std::pair<std::string, std::string>> kIntendedOverlaps = {
    {"DailyButtons/ChallengesButton", "DailyButtons/ChallengesOpenMark/Badge"},
    {"WheelButtons/WheelButton", "WheelButtons/VideoOffer"},
    {"StoreButtons/StoreButton", "StoreButtons/StoreBadge/Mark"},
    {"StoreScreen/Store/Price", "StoreScreen/Store/BuyLater/BuyLaterText"},
};

inline bool Intended(const LaidOutLabel& a, const LaidOutLabel& b) {
    for (const auto& [first, second] : kIntendedOverlaps)
        if ((a.path.ends_with(first) && b.path.ends_with(second)) || (a.path.ends_with(second) && b.path.ends_with(first)))
            return true;
    return false;
}

inline bool Cross(const LaidOutLabel& a, const LaidOutLabel& b) {
    return std::min(a.x1, b.x1) > std::max(a.x0, b.x0) && std::min(a.y1, b.y1) > std::max(a.y0, b.y0);
}

inline std::string Describe(const LaidOutLabel& label) {
    std::ostringstream text;
    text << label.path << " \"" << label.text << "\" [" << label.x0 << " " << label.y0 << " " << label.x1 << " "
         << label.y1 << "]";
    return text.str();
}

// The labels of the snapshot whose path holds the part ("/Leaderboard/"),
// each as its path after the part, a blank and its text, sorted.
inline std::vector<std::string> LabelsUnder(const Snapshot& snapshot, const std::string& part) {
    std::vector<std::string> found;
    for (const LaidOutLabel& label : snapshot.labels)
        if (const size_t at = label.path.find(part); at != std::string::npos)
            found.push_back(label.path.substr(at + part.size()) + " " + label.text);
    std::sort(found.begin(), found.end());
    return found;
}

// Each pair of labels of the snapshot that cross where they should not.
inline std::vector<std::string> Crossings(const Snapshot& snapshot) {
    std::vector<std::string> found;
    const std::vector<LaidOutLabel>& labels = snapshot.labels;
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j)
            if (!Intended(labels[i], labels[j]) && Cross(labels[i], labels[j]))
                found.push_back(Describe(labels[i]) + " crosses " + Describe(labels[j]));
    return found;
}

}  // namespace labellayout
