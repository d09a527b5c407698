# SPDX-License-Identifier: GPL-3.0-or-later
if(LIBS MATCHES "Widgets|PrintSupport")
    message(FATAL_ERROR "the engine links ${LIBS}")
endif()
message(STATUS "engine links: ${LIBS}")
