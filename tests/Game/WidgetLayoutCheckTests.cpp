// The widget layout check of the screen layout journeys on a run summary
// of our own: what it lets lie over another widget and what it reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Game/LabelLayout.h"

namespace {

using labellayout::WidgetFaults;
using labellayout::WidgetSnapshots;

// A summary whose widget layout is the one entry of the lines given.
std::string SummaryOf(const std::vector<std::string>& lines) {
    std::string entry = "frame 10";
    for (const std::string& line : lines) entry += "\\n" + line;
    return "{ \"widget layout\": [\"" + entry + "\"] }";
}

std::vector<std::string> FaultsOf(const std::vector<std::string>& lines) {
    const std::vector<labellayout::WidgetSnapshot> snapshots = WidgetSnapshots(SummaryOf(lines));
    EXPECT_EQ(snapshots.size(), 1u);
    return snapshots.empty() ? std::vector<std::string>{} : WidgetFaults(snapshots[0], 16.0 / 9.0);
}

TEST(WidgetLayoutCheck, LetsWidgetsLieOverEachOtherOnlyAsMeant) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        size_t faults;
    };
    const Case cases[] = {
        {"a button's label over its plate",
         {"Menu UI/Home/Go|label|-50 -20 50 20|3000 0|Menu UI/Home/Go",
          "Menu UI/Home/Go/Plate|sprite ButtonPlate|-50 -20 50 20|3000 -1|Menu UI/Home/Go"},
         0},
        {"an icon on its card, drawn after it",
         {"Menu UI/Home/Card|sprite PanelPlate|-100 -100 100 100|3000 -2|",
          "Menu UI/Home/Icon|sprite Ring|-20 -20 20 20|3000 0|"},
         0},
        {"a card drawn over the icon it holds",
         {"Menu UI/Home/Card|sprite PanelPlate|-100 -100 100 100|3000 2|",
          "Menu UI/Home/Icon|sprite Ring|-20 -20 20 20|3000 0|"},
         1},
        {"an icon whole on another button's plate",
         {"Menu UI/Home/Go/Plate|sprite ButtonPlate|-50 -20 50 20|3000 -1|Menu UI/Home/Go",
          "Menu UI/Home/Icon|sprite Ring|-10 -10 10 10|3000 0|"},
         1},
        {"a button's label half over its own icon",
         {"StoreScreen/Store/Row/Name|label|-40 -10 60 10|3000 2|StoreScreen/Store/Row",
          "StoreScreen/Store/Row/Icon|texture magnet|-60 -20 -20 20|3000 1|StoreScreen/Store/Row"},
         1},
        {"a button's label on its own icon that holds it, drawn after it",
         {"UI Root/Hud/Pause/Count|label|-10 -10 10 10|3000 2|UI Root/Hud/Pause",
          "UI Root/Hud/Pause/Icon|sprite Pause|-30 -30 30 30|3000 1|UI Root/Hud/Pause"},
         0},
        {"a store row's missing picture",
         {"StoreScreen/Store/Row/Icon|texture Default|-60 -20 -20 20|3000 1|StoreScreen/Store/Row"},
         1},
        {"a label half over a picture",
         {"Menu UI/Home/Name|label|-140 90 140 124|3000 0|",
          "Menu UI/Home/Card|sprite PanelPlate|-115 -125 115 145|3000 -2|"},
         1},
        {"a badge two units into a button: a touch",
         {"Menu UI/Home/Stats|label|-455 -265 -265 -205|3000 0|Menu UI/Home/Stats",
          "Menu UI/Home/Badge|sprite Alert|-306 -298 -274 -263|3000 0|"},
         0},
        {"the same badge six units in",
         {"Menu UI/Home/Stats|label|-455 -265 -265 -205|3000 0|Menu UI/Home/Stats",
          "Menu UI/Home/Badge|sprite Alert|-306 -291 -274 -259|3000 0|"},
         1},
        {"a notice on the cover over the whole screen, which takes touches",
         {"MenuScreens/Cover/Pane|texture PackPane|-1200 -720 1200 720|3900 0|MenuScreens/Cover/Pane",
          "MenuScreens/Notice/Title|label|-400 160 400 220|4100 0|"},
         0},
        {"a picture partly off the screen",
         {"UI Root/Hud/Icon|sprite Ring|-660 0 -600 60|3000 0|"},
         1},
        {"two labels: the label check's",
         {"Menu UI/Home/A|label|0 0 100 40|3000 0|", "Menu UI/Home/B|label|50 20 150 60|3000 0|"},
         0},
        {"a picture hidden under a pane drawn over it",
         {"Menu UI/Home/Card|sprite PanelPlate|-100 -100 100 100|3000 2|",
          "Menu UI/Home/Icon|sprite Ring|-20 -20 20 20|3000 0||covered"},
         0},
        {"a badge on its button's corner, as listed",
         {"Menu UI/Home/StoreButtons/StoreButton|sprite Store|-370 -355 -290 -275|3000 0|Menu UI/Home/StoreButtons/StoreButton",
          "Menu UI/Home/StoreButtons/StoreBadge/Mark|sprite Alert|-306 -291 -274 -259|3000 0|"},
         0},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = FaultsOf(c.lines);
        std::string listed;
        for (const std::string& fault : faults) listed += fault + "\n";
        EXPECT_EQ(faults.size(), c.faults) << c.what << "\n" << listed;
    }
}

}  // namespace
