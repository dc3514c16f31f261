list(APPEND CHIAVARO_MODEL_SOURCES
  src/archives/CredentialCard.cpp
  src/archives/SchedaPassword.cpp
  src/archives/PasswordLine.cpp
  src/archives/PasswordGenerator.cpp
  src/archives/Importazione.cpp
  src/archives/ArchiveName.cpp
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
