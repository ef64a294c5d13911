# One INTERFACE target carries the strict flags; every project target links it.
add_library(tarnwick_flags INTERFACE)
target_compile_options(tarnwick_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wold-style-cast -Wnon-virtual-dtor)
target_compile_definitions(tarnwick_flags INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT)

# CI builds the project's own code with warnings as errors (libraries' headers are system
# headers and do not count).
if(TARNWICK_WARNINGS_AS_ERRORS)
  target_compile_options(tarnwick_flags INTERFACE -Werror)
endif()

if(TARNWICK_SANITIZE)
  target_compile_options(tarnwick_flags INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tarnwick_flags INTERFACE -fsanitize=address,undefined)
endif()

if(TARNWICK_TSAN)
  target_compile_options(tarnwick_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(tarnwick_flags INTERFACE -fsanitize=thread)
endif()
