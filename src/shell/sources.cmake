list(APPEND CHIAVARO_MODEL_SOURCES
  src/shell/Crypt.cpp
  src/shell/CredentialsFile.cpp
  src/shell/Sessione.cpp
  src/shell/Protezione.cpp
  src/shell/SettingsFile.cpp
  src/shell/PermessiCartella.cpp
)
list(APPEND CHIAVARO_UI_SOURCES
  src/shell/schermate/Schermate.cpp
  src/shell/schermate/Applicazione.cpp
  src/shell/schermate/Diagnosi.cpp
  src/shell/schermate/Password.cpp
  src/shell/schermate/BloccoInattivita.cpp
  src/shell/schermate/CartellaInUso.cpp
  src/shell/schermate/FineSuSegnale.cpp
  src/shell/schermate/Avvio.cpp
  src/shell/schermate/CambiaPassword.cpp
  src/shell/schermate/Info.cpp
  src/shell/schermate/Impostazioni.cpp
  src/shell/schermate/Copie.cpp
  src/shell/schermate/Splash.cpp
  src/shell/schermate/Protezione.cpp
  src/shell/schermate/CodiceRecupero.cpp
  src/shell/schermate/Recupero.cpp
)
