list(APPEND CHIAVARO_MODEL_SOURCES
  src/contacts/CartaContatto.cpp
  src/contacts/SchedaContatto.cpp
  src/contacts/RigaContatto.cpp
)
list(APPEND CHIAVARO_UI_SOURCES
  src/contacts/ExpClienti.cpp
  src/contacts/Clienti.cpp
  src/contacts/Ricontatta.cpp
  src/contacts/TrovaClienti.cpp
)
