/*
 * Keeps each item as a unique_ptr in a vector, so the list frees items on Delete, SetItem, Clear
 * or its own destruction. Items, operator[], SetItem, Last and Delete all run Check first, which
 * raises EListError through RaiseListIndexError. Iterators wrap the vector's own iterators.
 * Copying is deleted because each item has one owner; moving hands over the whole vector.
 */
#pragma once
// Owning object list: items live on the heap, so pointers handed out by New() stay valid while the list grows.
#include <memory>
#include <utility>
#include <vector>

[[noreturn]] void RaiseListIndexError(long long index); // EListError "List index out of bounds (%d)"

template <class T>
class TOrvoList {
    using Store = std::vector<std::unique_ptr<T>>;

public:
    template <class It>
    class Iter {
    public:
        using difference_type = std::ptrdiff_t;
        explicit Iter(It it) : FIt(it) {}
        // Dereferences the vector iterator and then the unique_ptr, so a range-for binds T& and
        // never touches the owning pointer.
        auto& operator*() const { return **FIt; }
        auto* operator->() const { return FIt->get(); }
        Iter& operator++() { ++FIt; return *this; }
        bool operator==(const Iter& o) const { return FIt == o.FIt; }
        bool operator!=(const Iter& o) const { return FIt != o.FIt; }

    private:
        It FIt;
    };

    TOrvoList() = default;
    TOrvoList(const TOrvoList&) = delete;
    TOrvoList& operator=(const TOrvoList&) = delete;
    TOrvoList(TOrvoList&&) noexcept = default;
    TOrvoList& operator=(TOrvoList&&) noexcept = default;
    virtual ~TOrvoList() = default;

    T* New() { return Add(std::make_unique<T>()); }
    T* Add(std::unique_ptr<T> item) { FItems.push_back(std::move(item)); return FItems.back().get(); }

    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }

    T& Items(int index) { Check(index); return *FItems[static_cast<size_t>(index)]; }
    const T& Items(int index) const { Check(index); return *FItems[static_cast<size_t>(index)]; }
    T& operator[](int index) { return Items(index); }
    const T& operator[](int index) const { return Items(index); }
    // Replaces (and frees) the item at index.
    void SetItem(int index, std::unique_ptr<T> item) { Check(index); FItems[static_cast<size_t>(index)] = std::move(item); }

    // On an empty list Count() - 1 is -1, so Check raises EListError(-1) instead of reading
    // outside the vector.
    T& Last() { return Items(Count() - 1); }
    const T& Last() const { return Items(Count() - 1); }

    // Erasing frees the item and moves later items down one index. Pointers to the other items
    // stay valid because only their unique_ptrs move.
    void Delete(int index) { Check(index); FItems.erase(FItems.begin() + index); }
    void Clear() { FItems.clear(); }

    auto begin() { return Iter<typename Store::iterator>(FItems.begin()); }
    auto end() { return Iter<typename Store::iterator>(FItems.end()); }
    auto begin() const { return Iter<typename Store::const_iterator>(FItems.cbegin()); }
    auto end() const { return Iter<typename Store::const_iterator>(FItems.cend()); }

private:
    void Check(int index) const
    {
        if (index < 0 || index >= Count()) RaiseListIndexError(index);
    }

    Store FItems;
};
