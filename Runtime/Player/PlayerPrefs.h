#pragma once

// Integer player preferences in the platform's user defaults. Every "@" of a
// key is stored as "_". Main thread.
namespace PlayerPrefs {

// The default when there is no value under the key or when the value is not
// a number of an integer type.
int GetInt(const char* key, int defaultValue);
void SetInt(const char* key, int value);

}  // namespace PlayerPrefs
