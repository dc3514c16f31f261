list(APPEND CHIAVARO_MODEL_SOURCES
  src/contacts/ContactCard.cpp
  src/contacts/SchedaContatto.cpp
  src/contacts/ContactLine.cpp
  src/contacts/ImportazioneContatti.cpp
)
list(APPEND CHIAVARO_UI_SOURCES
  src/contacts/schermate/ExpClienti.cpp
  src/contacts/schermate/ImportaContatti.cpp
  src/contacts/schermate/Clienti.cpp
  src/contacts/schermate/Ricontatta.cpp
  src/contacts/schermate/TrovaClienti.cpp
)
