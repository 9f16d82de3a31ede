#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// A list of object references that owns its items: an item is destroyed when it is
// deleted, removed by reference, when the list is cleared and when the list is destroyed.
// Extract hands an item out without destroying it. Null entries are allowed.
template <typename T> class TExList {
public:
    TExList() = default;
    virtual ~TExList() { Clear(); }
    TExList(const TExList &) = delete;
    TExList &operator=(const TExList &) = delete;

    bool IsFreeItem() const { return FIsFreeItem; }
    void SetIsFreeItem(bool AValue) { FIsFreeItem = AValue; }

    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    T *Items(int AIndex) const { return FItems.at(static_cast<std::size_t>(AIndex)).get(); }
    T *operator[](int AIndex) const { return Items(AIndex); }
    T *First() const { return FItems.empty() ? nullptr : FItems.front().get(); }
    T *Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }

    // Takes ownership of AItem (which may be null); returns its index.
    int Add(std::unique_ptr<T> AItem) {
        FItems.push_back(std::move(AItem));
        return Count() - 1;
    }
    void Insert(int AIndex, std::unique_ptr<T> AItem) {
        FItems.insert(FItems.begin() + AIndex, std::move(AItem));
    }

    int IndexOf(const T *AItem) const {
        for (std::size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i].get() == AItem)
                return static_cast<int>(i);
        return -1;
    }

    void Delete(int AIndex) {
        auto it = FItems.begin() + AIndex;
        Release(*it);
        FItems.erase(it);
    }

    // Removes the first occurrence of AItem; returns its former index or -1.
    int Remove(const T *AItem) {
        const int index = IndexOf(AItem);
        if (index >= 0)
            Delete(index);
        return index;
    }

    // Hands AItem out of the list without destroying it; null when it is not in the list.
    std::unique_ptr<T> Extract(const T *AItem) {
        const int index = IndexOf(AItem);
        if (index < 0)
            return nullptr;
        std::unique_ptr<T> item = std::move(FItems[static_cast<std::size_t>(index)]);
        FItems.erase(FItems.begin() + index);
        return item;
    }

    void Clear() {
        // Destroy from the back so that an item's destructor never sees a half-emptied front.
        while (!FItems.empty()) {
            Release(FItems.back());
            FItems.pop_back();
        }
    }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    void Release(std::unique_ptr<T> &AItem) {
        if (FIsFreeItem)
            AItem.reset();
        else
            (void)AItem.release();
    }

    std::vector<std::unique_ptr<T>> FItems;
    bool FIsFreeItem = true;
};
