#pragma once

#include <string.h>  // explicit_bzero

#include <string>
#include <string_view>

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

// A secret handed from one owner to the next that wipes itself when it goes, so that a
// temporary holding it leaves nothing behind. Reads as a const std::string&.
class SecretText {
public:
    SecretText() = default;
    // Takes a copy and wipes the source.
    explicit SecretText(std::string&& text) : text_(text) { wipe(text); }
    SecretText(SecretText&& other) : text_(other.text_) { wipe(other.text_); }
    SecretText& operator=(SecretText&& other) {
        if (this != &other) {
            wipe(text_);
            text_ = other.text_;
            wipe(other.text_);
        }
        return *this;
    }
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;
    ~SecretText() { wipe(text_); }

    const std::string& text() const { return text_; }
    operator const std::string&() const { return text_; }  // NOLINT: reads as the text

private:
    std::string text_;
};

}  // namespace tarnwick
