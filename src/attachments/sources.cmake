list(APPEND CHIAVARO_UI_SOURCES
  src/attachments/AllegaCartella.cpp
  src/attachments/Calendario.cpp
)
