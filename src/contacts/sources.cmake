list(APPEND CHIAVARO_SOURCES
  src/contacts/Clienti.cpp
  src/contacts/Ricontatta.cpp
  src/contacts/TrovaClienti.cpp
)
