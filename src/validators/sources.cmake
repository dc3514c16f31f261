list(APPEND CHIAVARO_MODEL_SOURCES
  src/validators/Checks.cpp
)
list(APPEND CHIAVARO_UI_SOURCES
  src/validators/schermate/FinestraControllo.cpp
  src/validators/schermate/CodFisc.cpp
  src/validators/schermate/PartitaIva.cpp
  src/validators/schermate/Carta.cpp
  src/validators/schermate/Iban.cpp
  src/validators/schermate/SegnoControllo.cpp
)
