#pragma once
#include <cstdint>

// The buckets an after-load batch runs in, in this order (AfterLoadQueue):
// every object of a batch runs OnAfterLoad after those of the buckets
// before its own. A class's row names its bucket (ClassRules), which the
// classes derived from it take too unless their rows name another; a class
// whose chain names none is in kBucketOtherObjects.
enum AfterLoadBucket : int8_t {
    kBucketOfBase = -1,           // the bucket of the nearest base whose row names one
    kBucketManagers = 0,          // the game managers
    kBucketOtherObjects = 1,      // anything that is not a component
    kBucketComponentsFirst = 2,   // components the others on their game object rely on
    kBucketComponentsSecond = 3,  // components that rely on the first and that the rest rely on
    kBucketComponents = 4,        // the game objects and every other component
    kBucketComponentsLate = 5,    // components that read the others once those are ready
    kBucketObjectsLate = 6,       // objects, not components, that read the components
    kBucketScripts = 7,           // script components, by execution order
};

inline constexpr int kAfterLoadBucketCount = 8;
