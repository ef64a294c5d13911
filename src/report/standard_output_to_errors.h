#pragma once

#include <iostream>
#include <streambuf>

namespace tarnwick::report {

// Sends what storage prints on standard output to standard error while it lives: standard
// output holds the report.
class StandardOutputToErrors {
public:
    StandardOutputToErrors() : saved_(std::cout.rdbuf(std::cerr.rdbuf())) {}
    ~StandardOutputToErrors() { std::cout.rdbuf(saved_); }
    StandardOutputToErrors(const StandardOutputToErrors&) = delete;
    StandardOutputToErrors& operator=(const StandardOutputToErrors&) = delete;

private:
    std::streambuf* saved_;
};

}  // namespace tarnwick::report
