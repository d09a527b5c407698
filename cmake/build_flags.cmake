# SPDX-License-Identifier: GPL-3.0-or-later
# The flags of the project's own targets, each a small interface library that a target links
# privately (ostrivel_target_flags below), so that they apply to what this project builds and
# never to Qt's or another package's code that a target pulls in.

# Warnings: every target.
add_library(ostrivel_warnings INTERFACE)
target_compile_options(ostrivel_warnings INTERFACE -Wall -Wextra -Wconversion -Wshadow)

# The hardening that Debian builds its packages with (dpkg-buildflags): a stack protector,
# checked libc calls where the compiler optimises, and a read-only offset table bound at start.
# The sanitizer and fuzz builds go without: AddressSanitizer replaces the same checks with its
# own.
add_library(ostrivel_hardening INTERFACE)
if(NOT OSTRIVEL_SANITIZE AND NOT OSTRIVEL_FUZZ)
    target_compile_options(ostrivel_hardening INTERFACE -fstack-protector-strong)
    target_compile_definitions(ostrivel_hardening INTERFACE
        $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    target_link_options(ostrivel_hardening INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()

# Where the sources and the build lie leaves no trace in what is built (file names in the debug
# information and in assertions), so the build ID and the bytes are the same in any folder.
# The build folder's map comes last, so that it wins where the build lies inside the sources.
add_library(ostrivel_reproducible INTERFACE)
target_compile_options(ostrivel_reproducible INTERFACE
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}=/usr/src/ostrivel
    -ffile-prefix-map=${PROJECT_BINARY_DIR}=/usr/src/ostrivel/build)

# Gives `target` the project's flags.
function(ostrivel_target_flags target)
    target_link_libraries(${target} PRIVATE ostrivel_warnings ostrivel_hardening
                          ostrivel_reproducible)
endfunction()
