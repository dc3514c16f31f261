# The calls to the operating system, the whole-file writer and the system's reasons in Italian. Qt Core only.
list(APPEND CHIAVARO_MODEL_SOURCES
  src/system/WholeFile.cpp
  src/system/System.cpp
)
