#pragma once
#include <algorithm>
#include <span>
#include <vector>

#include "Runtime/Core/Objects/ClassTable.h"

namespace CoreTest {

// The IDs of a module's rows in the order the class table registers them.
inline std::vector<int> TableOrderOf(std::span<const ClassRow> rows) {
    std::vector<int> order;
    for (const ClassTableEntry& entry : GetClassTable())
        if (std::any_of(rows.begin(), rows.end(), [&](const ClassRow& row) { return row.classID == entry.classID; }))
            order.push_back(entry.classID);
    return order;
}

}  // namespace CoreTest
