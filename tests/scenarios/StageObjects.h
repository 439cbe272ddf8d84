#pragma once

#include <vector>

#include "kit/DisplayObjectContainer.h"

namespace scenario {

// Every object of class T at or below `root`, in display order.
template <typename T>
void findAll(kit::DisplayObject& root, std::vector<T*>& out) {
    if (auto* found = dynamic_cast<T*>(&root)) {
        out.push_back(found);
    }
    if (auto* container = dynamic_cast<kit::DisplayObjectContainer*>(&root)) {
        for (std::size_t i = 0; i < container->numChildren(); ++i) {
            findAll(*container->getChildAt(i), out);
        }
    }
}

template <typename T>
std::vector<T*> findAll(kit::DisplayObject& root) {
    std::vector<T*> out;
    findAll(root, out);
    return out;
}

// The rows of class T a list shows now (assigned to an item, visible).
template <typename T>
std::vector<T*> shownRows(kit::DisplayObject& root) {
    std::vector<T*> rows;
    for (T* row : findAll<T>(root)) {
        if (row->visible() && row->index() >= 0) {
            rows.push_back(row);
        }
    }
    return rows;
}

}  // namespace scenario
