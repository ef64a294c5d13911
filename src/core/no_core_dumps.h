#pragma once

#include <sys/prctl.h>
#include <sys/resource.h>

namespace tarnwick {

// The process holds client secrets and tokens in memory: a crash must not write them to a core
// file, and no other process of the user may read its memory (ptrace, /proc/<pid>/mem). Called
// first thing in main; best effort. Whoever needs a core dump to debug a crash runs a build
// with this call removed (see the README).
inline void disable_core_dumps() {
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

}  // namespace tarnwick
