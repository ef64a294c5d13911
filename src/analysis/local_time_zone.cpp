#include "analysis/local_time_zone.h"

#include <unistd.h>

#include <cstdlib>

namespace tarnwick {

void name_local_time_zone() {
    // The leading colon tells glibc that a file follows; the rest is the file.
    static constexpr char kZoneSetting[] = ":/etc/localtime";
    if (std::getenv("TZ") == nullptr && ::access(kZoneSetting + 1, R_OK) == 0) {
        ::setenv("TZ", kZoneSetting, 0);
    }
}

}  // namespace tarnwick
