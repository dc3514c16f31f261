# The installed program folder runs on a machine without Qt: it carries the Qt libraries and what
# they need, the plugins for the displays (X11, Wayland, and headless for checks), printing through
# CUPS, the image formats and compose-key input, Qt's Italian texts and the fonts the screens and
# reports draw with. The machine gives the C and C++ runtime, the X11 client libraries and
# fontconfig with FreeType. Everything is found relative to the program.

# DT_RPATH rather than DT_RUNPATH: it also serves the libraries and plugins loaded after the
# program starts, so that a plugin finds the folder's Qt and never one installed on the machine.
# The program in the build folder carries the same path: CMake would otherwise pad the build's
# empty path with empty entries to make room for this one, and an empty entry is the current
# folder, searched with all its processor-variant subfolders for every library at every start.
set_target_properties(chiavaro PROPERTIES INSTALL_RPATH "$ORIGIN/lib" BUILD_WITH_INSTALL_RPATH ON)
target_link_options(chiavaro PRIVATE "LINKER:--disable-new-dtags")

# The families the screens and the reports ask for, or stand in with.
set(CHIAVARO_FONT_FAMILIES "DejaVu Sans" "DejaVu Sans Mono" "Liberation Sans" "Liberation Mono")

install(CODE "
  include(\"${QT_DEPLOY_SUPPORT}\")
  set(CHIAVARO_EXECUTABLE \"$<TARGET_FILE_NAME:chiavaro>\")
  set(CHIAVARO_QT_PLUGINS \"${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}\")
  set(CHIAVARO_QT_TRANSLATIONS \"${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}\")
  set(CHIAVARO_FONT_FAMILIES \"${CHIAVARO_FONT_FAMILIES}\")
  set(CHIAVARO_LOADED_LIBRARIES \"${ZXCVBN_RUNTIME}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/PortaConSe.cmake\")
")
