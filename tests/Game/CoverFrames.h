#pragma once
// The loading pages as a journey's captured frames show them: which frames
// the pages cover, and how the last one leaves. A frame is sampled every
// fourth pixel both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <regex>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"

namespace coverframes {

namespace fs = std::filesystem;
using Colour = std::array<int, 3>;
using Samples = std::vector<Colour>;

inline constexpr Colour kPageColour = {30, 150, 130};

inline Samples SamplesOf(const fs::path& capture, int frame) {
    const databuilder_test::CapturedFrame shot(capture / gamerun::FrameName(frame));
    Samples taken;
    for (int y = 0; y < shot.image.height; y += 4)
        for (int x = 0; x < shot.image.width; x += 4) taken.push_back(shot.At(x, y));
    return taken;
}

// One mark a frame from first to last (excluded): '#' where the pages'
// colour is nearly everywhere (95 % of the samples, their texts aside),
// '.' elsewhere.
inline std::string CoveredMarks(const fs::path& capture, int first, int last) {
    std::string marks;
    for (int frame = first; frame < last; ++frame) {
        const Samples shot = SamplesOf(capture, frame);
        const auto page = std::count_if(shot.begin(), shot.end(), [](const Colour& c) {
            return databuilder_test::CapturedFrame::Near(c, kPageColour, 6);
        });
        marks += size_t(page) * 100 >= shot.size() * 95 ? '#' : '.';
    }
    return marks;
}

// The share of a's samples that are b's with the page laid over them in that measure.
inline double Share(const Samples& a, const Samples& b, double pageShare) {
    int fits = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        Colour blend{};
        for (size_t c = 0; c < 3; ++c) blend[c] = int(pageShare * kPageColour[c] + (1 - pageShare) * b[i][c] + 0.5);
        fits += databuilder_test::CapturedFrame::Near(a[i], blend, 12);
    }
    return double(fits) / double(a.size());
}

// Between first and last (excluded) the pages come once: uncovered frames,
// at least minCovered covered ones, uncovered again. From the end of the
// covering until the screen settles (the first frame its next one repeats)
// every frame is the page's colour laid over the settled screen in some
// measure, never over the screen before nor over the bare scene.
inline void ExpectPagesLeaveOverTheSettledScreen(const fs::path& capture, int first, int last, int minCovered = 20) {
    const std::string covered = CoveredMarks(capture, first, last);
    ASSERT_TRUE(std::regex_match(covered, std::regex("\\.+#{" + std::to_string(minCovered) + ",}\\.+"))) << covered;
    const int uncovered = first + int(covered.find_last_of('#')) + 1;
    int settled = uncovered;
    while (settled + 1 < last && Share(SamplesOf(capture, settled + 1), SamplesOf(capture, settled), 0) < 0.95) ++settled;
    ASSERT_LT(settled + 1, last) << "no settled frame after the covering";
    const Samples screen = SamplesOf(capture, settled);
    for (int frame = uncovered; frame < settled; ++frame) {
        const Samples shot = SamplesOf(capture, frame);
        // The page's share that fits best, by least squares over the samples.
        double along = 0, length = 0;
        for (size_t i = 0; i < shot.size(); ++i)
            for (size_t c = 0; c < 3; ++c) {
                const double towardsPage = double(kPageColour[c] - screen[i][c]);
                along += (shot[i][c] - screen[i][c]) * towardsPage;
                length += towardsPage * towardsPage;
            }
        const double pageShare = length > 0 ? std::clamp(along / length, 0.0, 1.0) : 0.0;
        EXPECT_GE(Share(shot, screen, pageShare), 0.9)
            << "frame " << frame << " (settled " << settled << ", page share " << pageShare << ")";
    }
}

}  // namespace coverframes
