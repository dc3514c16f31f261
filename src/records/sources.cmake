list(APPEND CHIAVARO_SOURCES
  src/records/Testi.cpp
  src/records/FileRecord.cpp
  src/records/Messaggi.cpp
  src/records/Modale.cpp
  src/records/CartellaProgramma.cpp
  src/records/Date.cpp
)
