# Install rules and the Debian package.
#
#   cmake --install build --strip --prefix /usr/local      (or any prefix)
#   cpack --config build/CPackConfig.cmake         (sonabrel_<version>_<arch>.deb, prefix /usr)
#
# The file share/sonabrel/installed tells the program that it runs from an installed layout, so it
# keeps its files per user instead of in the folder it is started in.

# sonabrel-probe (the media reader the program runs for each new file) stays beside the program, and
# beside sonabrel-cli, the command line, which reads files through it too.
install(TARGETS sonabrel sonabrel-cli sonabrel-probe RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/installed" DESTINATION "${CMAKE_INSTALL_DATADIR}/sonabrel")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/sonabrel.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/icons/sonabrel.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
foreach(size 48 128 256)
  install(FILES "${CMAKE_CURRENT_LIST_DIR}/icons/sonabrel-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME sonabrel.png)
endforeach()
install(FILES "${CMAKE_CURRENT_LIST_DIR}/io.github.sonabrel.sonabrel.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# Manual pages and the changelog go in compressed, as Debian ships them (man reads them so).
set(compressed "${CMAKE_BINARY_DIR}/compressed")
set(compressed_files)
foreach(source sonabrel.1 sonabrel-cli.1 sonabrel-probe.1 debian/changelog)
  get_filename_component(name "${source}" NAME)
  add_custom_command(OUTPUT "${compressed}/${name}.gz"
                     COMMAND ${CMAKE_COMMAND} -E make_directory "${compressed}"
                     COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_CURRENT_LIST_DIR}/${source}
                             -DOUTPUT=${compressed}/${name}.gz -P ${CMAKE_CURRENT_LIST_DIR}/gzip_file.cmake
                     DEPENDS "${CMAKE_CURRENT_LIST_DIR}/${source}" "${CMAKE_CURRENT_LIST_DIR}/gzip_file.cmake"
                     VERBATIM)
  list(APPEND compressed_files "${compressed}/${name}.gz")
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed_files})
install(FILES "${compressed}/sonabrel.1.gz" "${compressed}/sonabrel-cli.1.gz" "${compressed}/sonabrel-probe.1.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${compressed}/changelog.gz"
              "${CMAKE_CURRENT_LIST_DIR}/debian/copyright"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/sonabrel")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sonabrel)
set(CPACK_PACKAGE_VENDOR "Sonabrel")
# Debian wants a maintainer it can write to; a distributor sets its own.
set(SONABREL_PACKAGE_MAINTAINER "Sonabrel developers <developers@sonabrel.invalid>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${SONABREL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SONABREL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "audio converter for media files, driving FFmpeg")
# The long description, below the summary: lines within 80 columns (CPack indents each by one
# blank and turns the empty line into the paragraph mark).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Sonabrel converts the audio tracks of video and audio files to AC3, AAC,
E-AC3, DTS, Opus, MP3, FLAC, ALAC, FDK-AAC or QAAC. It builds one FFmpeg
command (piped into fdkaac or qaac64 for those two encoders), shows its
progress and judges the result.

A job queue and a batch window convert many files with one setting, and
sonabrel-cli does all of it without a display, on one machine or spread
over several with GNU parallel.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/sonabrel/sonabrel")
# dpkg-shlibdeps reads the libraries the programs link (Qt 6 core, gui and widgets, the C++ runtime;
# libmediainfo through sonabrel-probe) with their versions; Debian's libqt6gui6 brings the X11
# platform plugin along. FFmpeg is a program the jobs start, which no linker sees.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ffmpeg")
# Qt's own translations give the German and French program German and French dialog buttons.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mpv, mediainfo-gui, yt-dlp, qt6-translations-l10n")
include(CPack)
