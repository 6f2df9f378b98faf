# Install rules and the Debian package.
#
#   cmake --install build --prefix /usr/local      (or any prefix)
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
install(FILES "${CMAKE_CURRENT_LIST_DIR}/sonabrel.1" "${CMAKE_CURRENT_LIST_DIR}/sonabrel-cli.1"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${PROJECT_SOURCE_DIR}/README.md" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/sonabrel")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sonabrel)
set(CPACK_PACKAGE_VENDOR "Sonabrel")
set(CPACK_PACKAGE_CONTACT "Sonabrel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "audio converter for media files, driving FFmpeg")
set(CPACK_PACKAGE_DESCRIPTION
    "Sonabrel converts the audio tracks of video and audio files to AC3, AAC, E-AC3, DTS, Opus, MP3, FLAC, ALAC, FDK-AAC or QAAC. It builds one FFmpeg command (piped into fdkaac or qaac64 for those two encoders), shows its progress and judges the result; a job queue and a batch window convert many files with one setting, and sonabrel-cli does all of it without a display, on one machine or spread over several with GNU parallel.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/sonabrel/sonabrel")
# dpkg-shlibdeps reads the libraries the programs link (Qt 6 core, gui and widgets, the C++ runtime;
# libmediainfo through sonabrel-probe) with their versions; Debian's libqt6gui6 brings the X11
# platform plugin along. FFmpeg is a program the jobs start, which no linker sees.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ffmpeg")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mpv, mediainfo-gui, yt-dlp")
include(CPack)
