list(APPEND CHIAVARO_MODEL_SOURCES
  src/archives/CartaCredenziali.cpp
  src/archives/SchedaPassword.cpp
  src/archives/RigaPassword.cpp
  src/archives/Generatore.cpp
  src/archives/Importazione.cpp
  src/archives/NomeArchivio.cpp
  src/archives/Controllo.cpp
  src/archives/ArchiveCatalogue.cpp
)
list(APPEND CHIAVARO_UI_SOURCES
  src/archives/schermate/ExpPassword.cpp
  src/archives/schermate/ApriArchivio.cpp
  src/archives/schermate/ArchivioPassword.cpp
  src/archives/schermate/AspettoArchivi.cpp
  src/archives/schermate/ControlloPassword.cpp
  src/archives/schermate/CreaArchivio.cpp
  src/archives/schermate/GeneraPassword.cpp
  src/archives/schermate/Importa.cpp
  src/archives/schermate/Segnalati.cpp
  src/archives/schermate/StampaCredenziali.cpp
  src/archives/schermate/TrovaPassword.cpp
)
