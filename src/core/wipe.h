#pragma once

#include <string.h>  // explicit_bzero

#include <string>

namespace tarnwick {

// Overwrites the text before it is freed, so that no copy of a secret lingers in the heap.
inline void wipe(std::string& secret) {
    explicit_bzero(secret.data(), secret.size());
    secret.clear();
    secret.shrink_to_fit();
}

// Wipes the text when the scope ends, also when it ends by an exception.
class WipeOnExit {
public:
    explicit WipeOnExit(std::string& secret) : secret_(secret) {}
    ~WipeOnExit() { wipe(secret_); }
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;

private:
    std::string& secret_;
};

}  // namespace tarnwick
