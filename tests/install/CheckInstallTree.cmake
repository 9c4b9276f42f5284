# Installs the build tree into a fresh prefix, or unpacks the Debian package made from it, and
# checks that the program, its window program, its menu entry, its icon, the MIME types of its
# files, its manual page, completion, metadata, licence and changelog are where a desktop and a
# distribution look for them, and that the installed program finds its window program.
# Arguments: BUILD_DIR, PREFIX, and PACKAGE=ON to check the package instead.
file(REMOVE_RECURSE "${PREFIX}")
if(PACKAGE)
    set(packages "${PREFIX}-packages")
    file(REMOVE_RECURSE "${packages}")
    execute_process(COMMAND cpack -G DEB -B "${packages}" --config "${BUILD_DIR}/CPackConfig.cmake"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    file(GLOB deb "${packages}/*.deb")
    if(NOT result EQUAL 0 OR NOT deb)
        message(FATAL_ERROR "cpack -G DEB failed:\n${output}")
    endif()
    execute_process(COMMAND dpkg-deb -x "${deb}" "${PREFIX}" RESULT_VARIABLE result
                    ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "dpkg-deb -x failed:\n${output}")
    endif()
    # The fields a package manager shows: who answers for it, and what it is in a line and more.
    foreach(field Maintainer Description)
        execute_process(COMMAND dpkg-deb -f "${deb}" ${field} OUTPUT_VARIABLE ${field}
                        OUTPUT_STRIP_TRAILING_WHITESPACE)
    endforeach()
    if(NOT Maintainer MATCHES "^[^<]+ <[^@>]+@[^>]+>$")
        message(FATAL_ERROR "the package's maintainer has no contact address: ${Maintainer}")
    endif()
    string(REGEX MATCH "^[^\n]*" synopsis "${Description}")
    string(LENGTH "${synopsis}" length)
    string(LENGTH "${Description}" whole)
    if(length GREATER_EQUAL 80 OR whole LESS 200)
        message(FATAL_ERROR "the package's description needs a short synopsis and more:\n"
                            "${Description}")
    endif()
    file(REMOVE_RECURSE "${packages}")
    set(root "${PREFIX}/usr")
else()
    execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cmake --install failed:\n${output}")
    endif()
    set(root "${PREFIX}")
endif()

set(expected
    bin/crosmel
    lib/crosmel/crosmel-window
    share/applications/crosmel.desktop
    share/icons/hicolor/scalable/apps/crosmel.svg
    share/mime/packages/crosmel.xml
    share/man/man1/crosmel.1.gz
    share/bash-completion/completions/crosmel
    share/doc/crosmel/copyright
    share/doc/crosmel/changelog.gz
    share/doc/crosmel/examples/nmos.sim)
foreach(path IN LISTS expected)
    if(NOT EXISTS "${root}/${path}")
        message(FATAL_ERROR "not installed: ${path}\n${output}")
    endif()
endforeach()
# The window program is the program's own, off the PATH.
if(EXISTS "${root}/bin/crosmel-window")
    message(FATAL_ERROR "the window program is on the PATH: bin/crosmel-window")
endif()
file(GLOB metainfo "${root}/share/metainfo/*.metainfo.xml")
if(NOT metainfo)
    message(FATAL_ERROR "no AppStream metadata in share/metainfo")
endif()
file(READ "${metainfo}" metadata)
foreach(part "<launchable type=\"desktop-id\">crosmel.desktop</launchable>" "<screenshot"
             "<description>" "<release version=")
    string(FIND "${metadata}" "${part}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${metainfo} lacks ${part}")
    endif()
endforeach()

# The menu entry starts the program with the chosen file, names both file types, which the
# MIME file declares by their extensions, and the window's class, by which a dock ties the
# window to the entry.
file(READ "${root}/share/applications/crosmel.desktop" desktop)
foreach(line "Exec=crosmel %f" "Icon=crosmel" "StartupWMClass=crosmel"
             "MimeType=application/x-crosmel-route;application/x-crosmel-layout;")
    string(FIND "${desktop}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "crosmel.desktop lacks \"${line}\"")
    endif()
endforeach()
file(READ "${root}/share/mime/packages/crosmel.xml" mime)
foreach(part "type=\"application/x-crosmel-route\"" "<glob pattern=\"*.sim\"/>"
             "type=\"application/x-crosmel-layout\"" "<glob pattern=\"*.top\"/>")
    string(FIND "${mime}" "${part}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "crosmel.xml lacks ${part}")
    endif()
endforeach()
file(READ "${root}/share/doc/crosmel/copyright" copyright)
foreach(part "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
             "License: Expat")
    string(FIND "${copyright}" "${part}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the copyright file lacks ${part}")
    endif()
endforeach()

# The installed program answers without a display, and starts the window program from its
# folder (which here names the platform it cannot find).
execute_process(COMMAND "${root}/bin/crosmel" --version OUTPUT_VARIABLE version
                RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT version MATCHES "^crosmel [0-9]+\\.[0-9]+\\.[0-9]+\n$")
    message(FATAL_ERROR "crosmel --version gives ${result}: ${version}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=no-such-display
                        "${root}/bin/crosmel" ERROR_VARIABLE started)
string(FIND "${started}" "no-such-display" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the installed crosmel does not start its window program:\n${started}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
