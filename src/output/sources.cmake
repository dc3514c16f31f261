list(APPEND CHIAVARO_SOURCES
  src/output/ExpPassword.cpp
  src/output/ExpClienti.cpp
)
