list(APPEND CHIAVARO_UI_SOURCES
  src/ui/Aspetto.cpp
  src/ui/Finestre.cpp
  src/ui/Modale.cpp
)
