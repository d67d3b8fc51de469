#pragma once

namespace sr {
class Image;
}

// The script image "Showcase" ("Showcase.dll" to the data) of the showcase
// level's components.
sr::Image* RegisterImage_Showcase();
