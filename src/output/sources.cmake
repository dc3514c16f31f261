list(APPEND CHIAVARO_UI_SOURCES
  src/output/ExpPassword.cpp
  src/output/ExpClienti.cpp
)
