#pragma once

#include <string>

#include "findings/flow_report.h"

namespace tarnwick::report {

// One JSON document: tenant, system, time, summary and one object per entry. DEL, the C1
// controls and the characters that `printable` writes as \uNNNN are written as \u escapes.
std::string format_json(const Report& report);

}  // namespace tarnwick::report
