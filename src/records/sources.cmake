list(APPEND CHIAVARO_MODEL_SOURCES
  src/records/Testi.cpp
  src/records/FileRecord.cpp
  src/records/FilePiano.cpp
  src/records/FileProtetto.cpp
  src/records/Custodie.cpp
  src/records/CursoreRecord.cpp
  src/records/Danni.cpp
  src/records/CopieSicurezza.cpp
  src/records/CartellaProgramma.cpp
  src/records/Date.cpp
  src/records/FileIntero.cpp
  src/records/Sistema.cpp
  src/records/Elenchi.cpp
  src/records/Chiavi.cpp
  src/records/ChiaveCartella.cpp
  src/records/Conversione.cpp
  src/records/AllegatoProtetto.cpp
  src/records/CartellaPrivata.cpp
)
list(APPEND CHIAVARO_UI_SOURCES
  src/records/Messaggi.cpp
)
