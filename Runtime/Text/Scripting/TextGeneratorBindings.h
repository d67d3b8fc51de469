#pragma once

// The internal calls of OrvanEngine.TextGenerator: the script generator holds
// a native TextGenerator in its first field, made by Init and freed by
// Dispose_cpp. Every call on a generator without one raises the
// null-reference exception "GetRef"; the list-filling calls check their list
// first ("The results list cannot be null").
void RegisterTextGeneratorInternalCalls();
