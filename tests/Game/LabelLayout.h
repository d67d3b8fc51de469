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

// The menus' widgets as the run summary's "widget layout" lists them, labels
// and pictures alike (each entry "frame N" and a line "path|what|x0 y0 x1
// y1|queue depth|touch area" a widget, "|covered" after it for one hidden
// under a pane drawn above it).
struct LaidOutWidget {
    std::string path, what, touchArea;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int queue = 0, depth = 0;
    bool Label() const { return what == "label"; }
    bool DrawnAbove(const LaidOutWidget& other) const {
        return queue != other.queue ? queue > other.queue : depth > other.depth;
    }
    // Whether the other lies inside this one, or out past its edges by no
    // more than `slack`.
    bool Holds(const LaidOutWidget& other, double slack = 0) const {
        return x0 - slack <= other.x0 && y0 - slack <= other.y0 && x1 + slack >= other.x1 && y1 + slack >= other.y1;
    }
};

struct WidgetSnapshot {
    int frame = 0;
    std::vector<LaidOutWidget> widgets;  // the ones a player sees
};

inline std::vector<WidgetSnapshot> WidgetSnapshots(const std::string& summary) {
    std::vector<WidgetSnapshot> snapshots;
    for (const std::string& entry : JsonStrings(summary, "widget layout")) {
        std::istringstream lines(entry);
        std::string line;
        WidgetSnapshot snapshot;
        std::getline(lines, line);
        snapshot.frame = std::stoi(line.substr(line.find(' ') + 1));
        while (std::getline(lines, line)) {
            if (line.empty() || line.ends_with("|covered")) continue;
            std::vector<std::string> parts;
            for (size_t at = 0;;) {
                const size_t bar = line.find('|', at);
                parts.push_back(line.substr(at, bar - at));
                if (bar == std::string::npos) break;
                at = bar + 1;
            }
            if (parts.size() != 5) continue;
            LaidOutWidget widget{parts[0], parts[1], parts[4]};
            std::istringstream(parts[2]) >> widget.x0 >> widget.y0 >> widget.x1 >> widget.y1;
            std::istringstream(parts[3]) >> widget.queue >> widget.depth;
            snapshot.widgets.push_back(widget);
        }
        snapshots.push_back(snapshot);
    }
    return snapshots;
}

// The pictures that lie over another widget on purpose, besides those of
// one button and those whole on a card, a plate or a backdrop drawn under
// them (see IntendedOverlap): pairs of path parts, one held by each
// widget's path, and path parts all of whose widgets may overlap.
inline const std::vector<std::pair<std::string, std::string>> kIntendedWidgetOverlaps = {
    // A badge on its button's corner, and on a store row's price frame.
    {"DailyButtons/ChallengesButton", "DailyButtons/ChallengesOpenMark/Badge"},
    {"StoreButtons/StoreButton", "StoreButtons/StoreBadge/Mark"},
    {"WheelButtons/WheelButton", "WheelButtons/VideoOffer"},
    {"Frame", "/RowBadge/Mark"},
    {"Price", "/RowBadge/Mark"},
    {"Frame", "/SaleBadge"},
    {"Price", "/SaleBadge"},
    // A pack's ribbon across the top of its picture.
    {"/Ribbon", "/Icon"},
    // A locked character's offer: its price and the price's currency on
    // its buy button.
    {"CharacterOffer/CharacterBuyButton", "CharacterOffer/Price"},
    {"CharacterOffer/CharacterBuyButton", "CharacterOffer/StandardIcon"},
    {"CharacterOffer/CharacterBuyButton", "CharacterOffer/PremiumIcon"},
    // A locked character's padlock on its portrait's corner.
    {"Carousel/PreviousPortrait", "Carousel/PreviousLock"},
    {"Carousel/CentrePortrait", "Carousel/CentreLock"},
    {"Carousel/NextPortrait", "Carousel/NextLock"},
    // The featured offer's opaque LATER plate over its price and the
    // price's currency (as kIntendedOverlaps says).
    {"StoreScreen/Store/Price", "StoreScreen/Store/BuyLater"},
    {"StoreScreen/Store/OfferCurrency", "StoreScreen/Store/BuyLater"},
    // The daily calendar's marker round today's slot, with its countdown
    // under it, and the sparkle on the special day's corner; the
    // challenges' marker round a day's reward.
    {"DailyScreens/Calendar/CalendarMarker", "/CalendarGrid/Slots/Day"},
    {"DailyScreens/Calendar/CalendarMarker", "CalendarMarker/Countdown"},
    {"/SpecialSparkle(Clone)", "/CalendarGrid/Slots/Day"},
    {"/DayMarker", "/Icon"},
    // The new best's flourish passing over the boosts' slots.
    {"Hud/FlourishA", "Hud/Loadout/"},
};
inline const std::vector<std::string> kIntendedWidgetGroups = {
    // The map's path, its reward slots and the runner's marker, which the
    // marker crosses as it moves along the path.
    "/MapView",
    // The prize wheel's segments, turned, whose upright rectangles overlap,
    // with the highlight of the one won and the pointer over the top one.
    "Menu UI/PrizeWheel/Wheel/",
    // The boosts' slots in the reticle round them, each springing up over
    // its neighbours as its boost takes effect.
    "UI Root/Hud/Loadout/",
};

// Faults the check finds that are still to be mended, each a pair of path
// parts (or one path part and "" for a picture off the screen): none may be
// added, and each goes once it is mended.
inline const std::vector<std::pair<std::string, std::string>> kKnownWidgetFaults = {
};

// Rectangles that meet by this much or less only touch: a label's
// rectangle holds its line's spacing above and below the letters.
inline constexpr double kTouch = 2;

inline bool Cross(const LaidOutWidget& a, const LaidOutWidget& b) {
    return std::min(a.x1, b.x1) > std::max(a.x0, b.x0) && std::min(a.y1, b.y1) > std::max(a.y0, b.y0);
}

inline std::string Describe(const LaidOutWidget& widget) {
    std::ostringstream text;
    text << widget.path << " (" << widget.what << ") [" << widget.x0 << " " << widget.y0 << " " << widget.x1 << " "
         << widget.y1 << "]";
    return text.str();
}

// Whether two widgets, one of them a picture, may lie over each other on a
// screen of the half sizes given: the pictures of one button, and its label
// whole on its own plate or icon; two that only touch; one whole on a card,
// a plate or a backdrop drawn under it; one of the intended overlaps above;
// or a fault still known.
inline bool IntendedOverlap(const LaidOutWidget& a, const LaidOutWidget& b, double halfWidth, double halfHeight) {
    // Within one button its pictures may lie over each other, and a label
    // on a picture of its own that holds it whole under it (its plate); a
    // label that only partly covers a picture of its own button (its text
    // over the button's icon) is a fault, unless listed below.
    if (!a.touchArea.empty() && a.touchArea == b.touchArea) {
        if (!a.Label() && !b.Label()) return true;
        const LaidOutWidget& label = a.Label() ? a : b;
        const LaidOutWidget& picture = a.Label() ? b : a;
        if (picture.Holds(label, kTouch) && label.DrawnAbove(picture)) return true;
    }
    if (std::min(a.x1, b.x1) - std::max(a.x0, b.x0) <= kTouch || std::min(a.y1, b.y1) - std::max(a.y0, b.y0) <= kTouch)
        return true;
    // A card is no other button; a cover over the whole screen that takes
    // its touches is a backdrop.
    const auto onCard = [&](const LaidOutWidget& card, const LaidOutWidget& on) {
        const bool overAll = card.x0 <= -halfWidth && card.x1 >= halfWidth && card.y0 <= -halfHeight && card.y1 >= halfHeight;
        return (card.touchArea.empty() || overAll) && card.Holds(on, kTouch) && on.DrawnAbove(card);
    };
    if (onCard(a, b) || onCard(b, a)) return true;
    const auto holds = [](const LaidOutWidget& w, const std::string& part) { return w.path.find(part) != std::string::npos; };
    for (const auto& [first, second] : kIntendedWidgetOverlaps)
        if ((holds(a, first) && holds(b, second)) || (holds(a, second) && holds(b, first))) return true;
    for (const std::string& group : kIntendedWidgetGroups)
        if (a.path.find(group) != std::string::npos && b.path.find(group) != std::string::npos) return true;
    for (const auto& [first, second] : kKnownWidgetFaults)
        if (!second.empty() && ((a.path.find(first) != std::string::npos && b.path.find(second) != std::string::npos) ||
                                (a.path.find(second) != std::string::npos && b.path.find(first) != std::string::npos)))
            return true;
    return false;
}

// The picture the store draws for an item that names none of its own (a
// grey checkerboard): no shipped screen shows it.
inline constexpr const char* kMissingPicture = "texture Default";

// What a player would see wrong among the snapshot's pictures on a screen
// 720 units high and 720 * aspect wide: a picture partly off the screen (a
// backdrop over all of it is not), the missing picture, and a picture over
// another widget where not meant (two labels are the label check's).
inline std::vector<std::string> WidgetFaults(const WidgetSnapshot& snapshot, double aspect) {
    std::vector<std::string> found;
    const double halfWidth = 360 * aspect, halfHeight = 360;
    const std::vector<LaidOutWidget>& widgets = snapshot.widgets;
    for (size_t i = 0; i < widgets.size(); ++i) {
        const LaidOutWidget& a = widgets[i];
        const bool inside = a.x0 >= -halfWidth && a.x1 <= halfWidth && a.y0 >= -halfHeight && a.y1 <= halfHeight;
        const bool overAll = a.x0 <= -halfWidth && a.x1 >= halfWidth && a.y0 <= -halfHeight && a.y1 >= halfHeight;
        const bool known = std::any_of(kKnownWidgetFaults.begin(), kKnownWidgetFaults.end(), [&](const auto& fault) {
            return fault.second.empty() && a.path.find(fault.first) != std::string::npos;
        });
        if (!a.Label() && !inside && !overAll && !known) found.push_back("off screen: " + Describe(a));
        if (a.what == kMissingPicture) found.push_back("the missing picture: " + Describe(a));
        for (size_t j = i + 1; j < widgets.size(); ++j) {
            const LaidOutWidget& b = widgets[j];
            if (a.Label() && b.Label()) continue;
            if (Cross(a, b) && !IntendedOverlap(a, b, halfWidth, halfHeight)) found.push_back(Describe(a) + " crosses " + Describe(b));
        }
    }
    return found;
}

}  // namespace labellayout
