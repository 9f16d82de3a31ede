#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// A list of object references that owns its items: an item is destroyed when it is
// deleted, removed by reference, when the list is cleared and when the list is destroyed.
// Extract hands an item out without destroying it. Null entries are allowed.
template <typename T> class OwningList {
public:
    OwningList() = default;
    virtual ~OwningList() { clear(); }
    OwningList(const OwningList &) = delete;
    OwningList &operator=(const OwningList &) = delete;

    bool isFreeItem() const { return m_isFreeItem; }
    void setIsFreeItem(bool value) { m_isFreeItem = value; }

    int count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    T *items(int index) const { return m_items.at(static_cast<std::size_t>(index)).get(); }
    T *operator[](int index) const { return items(index); }
    T *first() const { return m_items.empty() ? nullptr : m_items.front().get(); }
    T *last() const { return m_items.empty() ? nullptr : m_items.back().get(); }

    // Takes ownership of item (which may be null); returns its index.
    int add(std::unique_ptr<T> item) {
        m_items.push_back(std::move(item));
        return count() - 1;
    }
    void insert(int index, std::unique_ptr<T> item) {
        m_items.insert(m_items.begin() + index, std::move(item));
    }

    int indexOf(const T *item) const {
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].get() == item)
                return static_cast<int>(i);
        return -1;
    }

    void removeAt(int index) {
        auto it = m_items.begin() + index;
        release(*it);
        m_items.erase(it);
    }

    // Removes the first occurrence of item; returns its former index or -1.
    int remove(const T *item) {
        const int index = indexOf(item);
        if (index >= 0)
            removeAt(index);
        return index;
    }

    // Hands item out of the list without destroying it; null when it is not in the list.
    std::unique_ptr<T> extract(const T *givenItem) {
        const int index = indexOf(givenItem);
        if (index < 0)
            return nullptr;
        std::unique_ptr<T> item = std::move(m_items[static_cast<std::size_t>(index)]);
        m_items.erase(m_items.begin() + index);
        return item;
    }

    void clear() {
        // Destroy from the back so that an item's destructor never sees a half-emptied front.
        while (!m_items.empty()) {
            release(m_items.back());
            m_items.pop_back();
        }
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    void release(std::unique_ptr<T> &item) {
        if (m_isFreeItem)
            item.reset();
        else
            (void)item.release();
    }

    std::vector<std::unique_ptr<T>> m_items;
    bool m_isFreeItem = true;
};
