#pragma once
#include <utility>

namespace OrvanEngine::UI {

// Sorts in place keeping equal elements in their order, without the
// scratch buffer a merge sort takes: hit lists are short and sorted every
// frame.
template <class T, class Less>
void StableSort(T* begin, T* end, Less less) {
    for (T* i = begin + (begin != end); i < end; ++i) {
        T value = std::move(*i);
        T* j = i;
        for (; j > begin && less(value, *(j - 1)); --j) *j = std::move(*(j - 1));
        *j = std::move(value);
    }
}

}  // namespace OrvanEngine::UI
