list(APPEND CHIAVARO_SOURCES
  src/validators/Controlli.cpp
  src/validators/FinestraControllo.cpp
  src/validators/CodFisc.cpp
  src/validators/PartitaIva.cpp
  src/validators/Carta.cpp
  src/validators/Iban.cpp
)
