# SPDX-License-Identifier: GPL-3.0-or-later
# Compile options of the fuzz configuration: coverage for libFuzzer and the address and
# undefined-behaviour sanitizers on everything built, the engine included.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "OSTRIVEL_FUZZ needs clang's libFuzzer: -DCMAKE_CXX_COMPILER=clang++")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer -g)
add_link_options(-fsanitize=address,undefined)
