#pragma once

// The rendering interface chosen at start-up; 0 before the choice and when
// none could be made.
enum RenderingAPI : int {
    apiNone = 0,
    apiOpenGLES2 = 2,
    apiOpenGLES3 = 3,
    apiMetal = 4,
};
