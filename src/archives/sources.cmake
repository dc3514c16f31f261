list(APPEND CHIAVARO_SOURCES
  src/archives/SchedaPassword.cpp
  src/archives/ApriArchivio.cpp
  src/archives/ArchivioPassword.cpp
  src/archives/CreaArchivio.cpp
  src/archives/Segnalati.cpp
  src/archives/StampaCredenziali.cpp
  src/archives/TrovaPassword.cpp
)
list(APPEND CHIAVARO_SOURCES src/archives/AspettoArchivi.cpp)
