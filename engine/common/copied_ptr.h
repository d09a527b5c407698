// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <utility>

namespace ostrivel {

// An owning pointer whose copies copy what it points to. A value that most objects lack costs
// them one pointer, and the objects stay plain values that copy and move as before.
template <class T>
class CopiedPtr {
  public:
    CopiedPtr() = default;
    CopiedPtr(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): as a null pointer is
    explicit CopiedPtr(std::unique_ptr<T> owned) : owned_(std::move(owned)) {}
    CopiedPtr(const CopiedPtr& other)
        : owned_(other.owned_ ? std::make_unique<T>(*other.owned_) : nullptr) {}
    CopiedPtr& operator=(const CopiedPtr& other) {
        if (this != &other) {
            owned_ = other.owned_ ? std::make_unique<T>(*other.owned_) : nullptr;
        }
        return *this;
    }
    CopiedPtr(CopiedPtr&&) noexcept = default;
    CopiedPtr& operator=(CopiedPtr&&) noexcept = default;
    ~CopiedPtr() = default;

    T* get() const { return owned_.get(); }
    T& operator*() const { return *owned_; }
    T* operator->() const { return owned_.get(); }
    explicit operator bool() const { return owned_ != nullptr; }
    void reset() { owned_.reset(); }

  private:
    std::unique_ptr<T> owned_;
};

}  // namespace ostrivel
