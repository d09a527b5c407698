# SPDX-License-Identifier: GPL-3.0-or-later
# What a Linux desktop and shell look for beside the programs: the desktop entry and the
# AppStream metadata under the application id, the icon in the hicolor theme, the manual pages,
# the bash completion and the copyright. cmake --install and the Debian package install the same.
set(OSTRIVEL_APP_ID io.github.ostrivel.Ostrivel)

install(FILES ${PROJECT_SOURCE_DIR}/app/${OSTRIVEL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/app/${OSTRIVEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/cli/ostrivel-print.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ostrivel-print)
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The icon: the drawing itself, and the sizes at which desktops want a bitmap, rendered from it.
set(icon_source ${PROJECT_SOURCE_DIR}/window/icons/ostrivel.svg)
install(FILES ${icon_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${OSTRIVEL_APP_ID}.svg)
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert renders the icon's bitmaps: apt-get install librsvg2-bin")
endif()
set(icon_bitmaps)
foreach(size 48 256)
    set(bitmap ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/${OSTRIVEL_APP_ID}.png)
    add_custom_command(OUTPUT ${bitmap}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
        COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${bitmap} ${icon_source}
        DEPENDS ${icon_source}
        COMMENT "Rendering the ${size}-pixel icon")
    list(APPEND icon_bitmaps ${bitmap})
    install(FILES ${bitmap} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages are installed compressed, as man finds them and Debian requires; -n keeps the
# name and time out of the archive, so the same page gives the same bytes.
find_program(GZIP gzip REQUIRED)
set(compressed_pages)
foreach(page app/ostrivel.1 cli/ostrivel-print.1)
    get_filename_component(name ${page} NAME)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/man/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
        COMMAND ${GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/${page} > ${compressed}
        DEPENDS ${PROJECT_SOURCE_DIR}/${page}
        COMMENT "Compressing the manual page ${name}")
    list(APPEND compressed_pages ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

add_custom_target(desktop_integration ALL DEPENDS ${icon_bitmaps} ${compressed_pages})
