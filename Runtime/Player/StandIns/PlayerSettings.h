#pragma once

// Stands in for the player settings until the settings task brings them: the
// graphics-interface limit and the screen orientation start-up reads.
struct PlayerSettings {
    // -1 allows every interface; else the newest allowed (2, 3 or 4).
    int targetIOSGraphics = -1;
    // 0 portrait, 1 portrait upside down, 2 landscape right, 3 landscape
    // left, 4 auto rotation.
    int defaultScreenOrientation = 0;
    bool allowedAutorotateToPortrait = true;
    bool allowedAutorotateToPortraitUpsideDown = true;
    bool allowedAutorotateToLandscapeRight = true;
    bool allowedAutorotateToLandscapeLeft = true;
};

PlayerSettings& GetPlayerSettings();
