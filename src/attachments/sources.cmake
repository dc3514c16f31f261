list(APPEND CHIAVARO_MODEL_SOURCES
  src/attachments/AttachedFiles.cpp
)
list(APPEND CHIAVARO_UI_SOURCES
  src/attachments/schermate/AllegaCartella.cpp
  src/attachments/schermate/Calendario.cpp
)
