#pragma once

#include <string>

namespace tarnwick {

// The certificates of a CA bundle (PEM) that connections trust instead of the system's roots.
// The bundle, or the file a link leads to, must be a regular file that neither group nor others
// may write, owned by the current user or by root (as a pipeline's bundle in a system folder
// is): whoever can change it decides which servers pass for the tenant. Reads the file once,
// through the descriptor that was checked. Throws Error with a German text naming the file when
// it is refused or cannot be read.
std::string read_trusted_roots(const std::string& path);

// The note that connections trust only the roots of that bundle, for the status line and the
// report's standard error.
std::string own_roots_note(const std::string& path);

}  // namespace tarnwick
