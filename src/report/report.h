#pragma once

#include "findings/flow_report.h"

namespace tarnwick::report {

// Exit codes of tarnwick-report.
inline constexpr int kExitDone = 0;
inline constexpr int kExitUnusedFound = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFailure = 3;

}  // namespace tarnwick::report
