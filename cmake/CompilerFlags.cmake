# One INTERFACE target carries the strict flags; every project target links it.
add_library(tarnwick_flags INTERFACE)
target_compile_options(tarnwick_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wold-style-cast -Wnon-virtual-dtor)
target_compile_definitions(tarnwick_flags INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT)

# Optimised builds carry the distribution's hardening (what dpkg-buildflags gives with
# hardening=+all): fortified string and memory functions, stack protection, a read-only
# relocation table bound at start, and position-independent executables. The code is already
# position-independent: Qt's targets ask for -fPIC, and Debian's compiler makes PIE by default.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  target_compile_options(tarnwick_flags INTERFACE
    -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong)
  target_link_options(tarnwick_flags INTERFACE
    LINKER:-z,relro LINKER:-z,now $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>)
endif()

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

# `format` rewrites every C++ file of the project with clang-format and the repository's
# .clang-format; `format-check` fails when a file differs from that (test.sh runs it).
find_program(CLANG_FORMAT NAMES clang-format-14 clang-format)
if(CLANG_FORMAT)
  file(GLOB_RECURSE tarnwick_format_files CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
       ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.h
       ${PROJECT_SOURCE_DIR}/tools/*.cpp ${PROJECT_SOURCE_DIR}/tools/*.h
       ${PROJECT_SOURCE_DIR}/bench/*.cpp ${PROJECT_SOURCE_DIR}/bench/*.h
       ${PROJECT_SOURCE_DIR}/fuzz/*.cpp ${PROJECT_SOURCE_DIR}/fuzz/*.h)
  add_custom_target(format COMMAND ${CLANG_FORMAT} -i ${tarnwick_format_files}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} COMMENT "clang-format" VERBATIM)
  add_custom_target(format-check
                    COMMAND ${CLANG_FORMAT} --dry-run --Werror ${tarnwick_format_files}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} COMMENT "clang-format check" VERBATIM)
endif()
