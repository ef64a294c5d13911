#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/no_core_dumps.h"

namespace tarnwick {
namespace {

// Both programs call this first: a crash writes no core file with the secrets in memory, and
// no other process of the user may read that memory. Checked in a child, which keeps the test
// process as it was.
TEST(CoreDumps, AreOffForTheProcessAndItsMemoryIsClosed) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        disable_core_dumps();
        rlimit core{};
        const bool no_core =
            ::getrlimit(RLIMIT_CORE, &core) == 0 && core.rlim_cur == 0 && core.rlim_max == 0;
        const bool closed = ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0;
        ::_exit((no_core ? 0 : 1) | (closed ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "core files are still allowed";
    EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "the process is still dumpable";
}

}  // namespace
}  // namespace tarnwick
