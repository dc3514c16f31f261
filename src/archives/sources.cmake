list(APPEND CHIAVARO_MODEL_SOURCES
  src/archives/CartaCredenziali.cpp
  src/archives/SchedaPassword.cpp
  src/archives/RigaPassword.cpp
  src/archives/Generatore.cpp
  src/archives/Importazione.cpp
  src/archives/NomeArchivio.cpp
  src/archives/Controllo.cpp
)
list(APPEND CHIAVARO_UI_SOURCES
  src/archives/ExpPassword.cpp
  src/archives/ApriArchivio.cpp
  src/archives/ArchivioPassword.cpp
  src/archives/AspettoArchivi.cpp
  src/archives/ControlloPassword.cpp
  src/archives/CreaArchivio.cpp
  src/archives/GeneraPassword.cpp
  src/archives/Importa.cpp
  src/archives/Segnalati.cpp
  src/archives/StampaCredenziali.cpp
  src/archives/TrovaPassword.cpp
)
