list(APPEND CHIAVARO_SOURCES
  src/shell/Aspetto.cpp
  src/shell/OpenURL.cpp
  src/shell/Schermata.cpp
  src/shell/Schermate.cpp
  src/shell/Applicazione.cpp
  src/shell/Crypt.cpp
  src/shell/Credenziali.cpp
  src/shell/Password.cpp
  src/shell/Avvio.cpp
  src/shell/CambiaPassword.cpp
  src/shell/AuxWindow.cpp
  src/shell/Guida.cpp
  src/shell/Info.cpp
  src/shell/Splash.cpp
)
