list(APPEND CHIAVARO_MODEL_SOURCES
  src/validators/Controlli.cpp
)
list(APPEND CHIAVARO_UI_SOURCES
  src/validators/FinestraControllo.cpp
  src/validators/CodFisc.cpp
  src/validators/PartitaIva.cpp
  src/validators/Carta.cpp
  src/validators/Iban.cpp
)
