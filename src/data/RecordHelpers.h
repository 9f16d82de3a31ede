#pragma once

#include "core/OwningList.h"
#include "protocol/MethodParam.h"

#include <QString>

// Small pieces shared by the method records.

// The first item whose key (keyOf(item)) equals key; nothing for key 0.
template <typename TItem, typename TKeyOf>
TItem *findByKey(const OwningList<TItem> &list, int key, TKeyOf keyOf) {
    if (key == 0)
        return nullptr;
    for (const auto &item : list)
        if (item != nullptr && keyOf(*item) == key)
            return item.get();
    return nullptr;
}

// Replaces the items of target by duplicates of the items of source, in order (absent
// entries skipped). target must not be source.
template <typename TItem>
void duplicateItems(OwningList<TItem> &target, const OwningList<TItem> &source) {
    target.clear();
    for (const auto &item : source)
        if (item != nullptr)
            target.add(item->duplicate());
}
