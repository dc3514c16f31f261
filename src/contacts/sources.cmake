list(APPEND CHIAVARO_SOURCES
  src/contacts/SchedaContatto.cpp
  src/contacts/Clienti.cpp
  src/contacts/Ricontatta.cpp
  src/contacts/TrovaClienti.cpp
)
