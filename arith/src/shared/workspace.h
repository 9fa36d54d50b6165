#pragma once

#include <cstddef>
#include <memory>

namespace arith::detail {

// Working memory that lives on the stack while it is short.
template <typename T, std::size_t kLocal>
class Workspace {
 public:
  explicit Workspace(std::size_t size) : data_(local_) {
    if (size > kLocal) {
      heap_.reset(new T[size]);
      data_ = heap_.get();
    }
  }
  T* data() noexcept { return data_; }

 private:
  T local_[kLocal];
  std::unique_ptr<T[]> heap_;
  T* data_;
};

}  // namespace arith::detail
