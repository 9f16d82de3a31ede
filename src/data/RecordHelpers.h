#pragma once

#include "core/OwningList.h"
#include "protocol/MethodParam.h"

#include <QString>

// Small pieces shared by the method records.

// The first item whose key (AKeyOf(item)) equals AKey; nothing for key 0.
template <typename TItem, typename TKeyOf>
TItem *FindByKey(const TExList<TItem> &AList, int AKey, TKeyOf AKeyOf) {
    if (AKey == 0)
        return nullptr;
    for (const auto &item : AList)
        if (item != nullptr && AKeyOf(*item) == AKey)
            return item.get();
    return nullptr;
}

// Replaces the items of ATarget by duplicates of the items of ASource, in order (absent
// entries skipped). ATarget must not be ASource.
template <typename TItem>
void DuplicateItems(TExList<TItem> &ATarget, const TExList<TItem> &ASource) {
    ATarget.Clear();
    for (const auto &item : ASource)
        if (item != nullptr)
            ATarget.Add(item->Duplicate());
}
