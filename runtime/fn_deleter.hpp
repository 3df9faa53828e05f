// Deleter that calls a C release function, so unique_ptr can own C resources.
#pragma once

namespace kalvor {

template <auto releaseFunction>
struct FnDeleter {
    template <typename T>
    void operator()(T* resource) const noexcept
    {
        if (resource != nullptr) {
            releaseFunction(resource);
        }
    }
};

}  // namespace kalvor
