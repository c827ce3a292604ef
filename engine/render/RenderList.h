#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace qv {

// Marks a component the render system keeps in one of its lists while the component is enabled.
class RenderListed {
public:
    static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
    std::size_t renderSlot_ = kNotListed;
};

// An unordered list with constant-time removal; each item remembers its slot.
template <class T>
class RenderList {
public:
    void Add(T* item) {
        if (item->renderSlot_ != RenderListed::kNotListed) return;
        item->renderSlot_ = items_.size();
        items_.push_back(item);
    }
    void Remove(T* item) {
        const std::size_t slot = item->renderSlot_;
        if (slot >= items_.size() || items_[slot] != item) return;
        items_[slot] = items_.back();
        items_[slot]->renderSlot_ = slot;
        items_.pop_back();
        item->renderSlot_ = RenderListed::kNotListed;
    }
    const std::vector<T*>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<T*> items_;
};

// A stable sort of a short list sorted every frame (cameras, canvases), without the buffer that
// std::stable_sort allocates.
template <class It, class Less>
void StableSortShort(It first, It last, Less less) {
    for (It i = first; i != last; ++i)
        for (It j = i; j != first && less(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
}

}  // namespace qv
