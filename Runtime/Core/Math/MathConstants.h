#pragma once

// Single-precision constants as the math routines use them: the float nearest
// to each value, so that every caller rounds the same way.
inline constexpr float kPI = 3.14159274f;
inline constexpr float kHalfPI = 1.5707964f;
inline constexpr float kThreeHalfPI = 4.71238899f;
inline constexpr float kTwoPI = 6.28318548f;
