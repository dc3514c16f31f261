list(APPEND CHIAVARO_MODEL_SOURCES
  src/shell/Crypt.cpp
  src/shell/Credenziali.cpp
  src/shell/Sessione.cpp
  src/shell/Protezione.cpp
  src/shell/FileImpostazioni.cpp
)
list(APPEND CHIAVARO_UI_SOURCES
  src/shell/Schermate.cpp
  src/shell/Applicazione.cpp
  src/shell/Diagnosi.cpp
  src/shell/Password.cpp
  src/shell/Blocco.cpp
  src/shell/CartellaInUso.cpp
  src/shell/Avvio.cpp
  src/shell/CambiaPassword.cpp
  src/shell/Info.cpp
  src/shell/Impostazioni.cpp
  src/shell/Copie.cpp
  src/shell/Splash.cpp
  src/shell/FinestraProtezione.cpp
  src/shell/CodiceRecupero.cpp
  src/shell/Recupero.cpp
)
