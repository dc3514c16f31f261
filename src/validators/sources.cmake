list(APPEND CHIAVARO_SOURCES
  src/validators/CodFisc.cpp
  src/validators/PartitaIva.cpp
  src/validators/Carta.cpp
  src/validators/Iban.cpp
)
