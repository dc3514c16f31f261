list(APPEND CHIAVARO_MODEL_SOURCES
  src/contacts/SchedaContatto.cpp
  src/contacts/RigaContatto.cpp
)
list(APPEND CHIAVARO_UI_SOURCES
  src/contacts/Clienti.cpp
  src/contacts/Ricontatta.cpp
  src/contacts/TrovaClienti.cpp
)
