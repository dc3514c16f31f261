list(APPEND CHIAVARO_UI_SOURCES
  src/attachments/schermate/AllegaCartella.cpp
  src/attachments/schermate/Calendario.cpp
)
