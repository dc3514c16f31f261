list(APPEND CHIAVARO_SOURCES
  src/attachments/AllegaCartella.cpp
  src/attachments/Calendario.cpp
)
