list(APPEND CHIAVARO_MODEL_SOURCES
  src/records/Testi.cpp
  src/records/FileTesto.cpp
  src/records/FileRecord.cpp
  src/records/FilePiano.cpp
  src/records/FileProtetto.cpp
  src/records/Sigillo.cpp
  src/records/Custodie.cpp
  src/records/Danni.cpp
  src/records/Date.cpp
  src/records/FileIntero.cpp
  src/records/Sistema.cpp
  src/records/Elenchi.cpp
  src/records/Chiavi.cpp
  src/records/GiornaleConversione.cpp
  src/records/AllegatoProtetto.cpp
)
