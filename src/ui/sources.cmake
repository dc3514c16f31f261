list(APPEND CHIAVARO_UI_SOURCES
  src/ui/Aspetto.cpp
  src/ui/Finestre.cpp
  src/ui/Modale.cpp
  src/ui/Guardia.cpp
  src/ui/Appunti.cpp
  src/ui/FieldKeys.cpp
  src/ui/HintStrip.cpp
  src/ui/FormParts.cpp
  src/ui/RecordEditor.cpp
  src/ui/RecordScreen.cpp
  src/ui/ResultList.cpp
  src/ui/TastoInvio.cpp
  src/ui/SceltaFile.cpp
  src/ui/OpenURL.cpp
  src/ui/AuxWindow.cpp
  src/ui/Guida.cpp
)
