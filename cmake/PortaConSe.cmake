# Runs at install time, once the program is in the folder: copies in what it runs on. Given by
# the caller: QT_DEPLOY_PREFIX (Qt's deploy support), CHIAVARO_EXECUTABLE, CHIAVARO_QT_PLUGINS,
# CHIAVARO_QT_TRANSLATIONS, CHIAVARO_FONT_FAMILIES and CHIAVARO_LOADED_LIBRARIES (the libraries
# the program loads when it first needs them, each under its soname).
set(dest "${QT_DEPLOY_PREFIX}")

# What the machine itself gives. Excluding a library also excludes what only it needs.
set(machine_libraries
  # the C library and the C++ runtime
  "^ld-linux" "^libc\\.so" "^libm\\.so" "^libdl\\.so" "^libpthread\\.so" "^librt\\.so" "^libresolv\\.so"
  "^libutil\\.so" "^libstdc\\+\\+\\.so" "^libgcc_s\\.so"
  # the display's own client libraries: X11 and the xcb core. OpenGL's dispatch libraries
  # travel with the program: it draws in software, and they still find the machine's driver.
  "^libX11\\.so" "^libX11-xcb\\.so" "^libxcb\\.so" "^libXau\\.so" "^libXdmcp\\.so" "^libbsd\\.so" "^libmd\\.so"
  # fontconfig and FreeType, which read the machine's font configuration, and what they use
  "^libfontconfig\\.so" "^libfreetype\\.so" "^libexpat\\.so" "^libz\\.so" "^libpng16\\.so" "^libbrotli"
  "^libbz2\\.so")

# The plugins by type; of the display plugins only X11, Wayland and the headless one.
set(plugin_types platforms wayland-shell-integration wayland-decoration-client printsupport imageformats
                 platforminputcontexts)
set(display_plugins libqxcb.so libqwayland-generic.so libqoffscreen.so)

# A new installation brings a fresh set: nothing left over from an older Qt.
file(REMOVE_RECURSE "${dest}/lib" "${dest}/plugins" "${dest}/translations" "${dest}/fonts")

set(modules)
foreach(type IN LISTS plugin_types)
  if(type STREQUAL "platforms")
    list(TRANSFORM display_plugins PREPEND "${CHIAVARO_QT_PLUGINS}/platforms/" OUTPUT_VARIABLE files)
  else()
    file(GLOB files "${CHIAVARO_QT_PLUGINS}/${type}/*.so")
  endif()
  if(NOT files)
    message(FATAL_ERROR "No Qt plugins of type ${type} in ${CHIAVARO_QT_PLUGINS}")
  endif()
  file(INSTALL ${files} DESTINATION "${dest}/plugins/${type}")
  list(APPEND modules ${files})
endforeach()

file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES "${dest}/${CHIAVARO_EXECUTABLE}"
  MODULES ${modules} ${CHIAVARO_LOADED_LIBRARIES}
  RESOLVED_DEPENDENCIES_VAR libraries
  UNRESOLVED_DEPENDENCIES_VAR unresolved
  PRE_EXCLUDE_REGEXES ${machine_libraries})
if(unresolved)
  message(FATAL_ERROR "Libraries the program needs but this machine lacks: ${unresolved}")
endif()
# Each library as a plain file under the name the program asks for: no links, so that the folder
# copies whole onto a USB stick whose file system has none.
file(MAKE_DIRECTORY "${dest}/lib")
foreach(library IN LISTS libraries CHIAVARO_LOADED_LIBRARIES)
  get_filename_component(name "${library}" NAME)
  file(REAL_PATH "${library}" contents)
  file(COPY_FILE "${contents}" "${dest}/lib/${name}")
endforeach()

# Qt's own Italian texts: the buttons of the message boxes, the print and file dialogs.
file(INSTALL "${CHIAVARO_QT_TRANSLATIONS}/qtbase_it.qm" DESTINATION "${dest}/translations")

# The upright regular and bold faces of each family, one folder per family.
foreach(family IN LISTS CHIAVARO_FONT_FAMILIES)
  foreach(weight 80 200)
    execute_process(COMMAND fc-list --format "%{file}\\n" "${family}:slant=0:width=100:weight=${weight}"
                    OUTPUT_VARIABLE found RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT rc EQUAL 0 OR found STREQUAL "")
      message(FATAL_ERROR "The font family \"${family}\" (weight ${weight}) is not installed on this machine")
    endif()
    string(REPLACE "\n" ";" found "${found}")
    file(INSTALL ${found} DESTINATION "${dest}/fonts/${family}")
  endforeach()
endforeach()

# Tells Qt, when the program starts, where in its folder the libraries, plugins and texts are.
qt_deploy_qt_conf("${dest}/qt.conf" PREFIX "." LIB_DIR lib PLUGINS_DIR plugins TRANSLATIONS_DIR translations)
