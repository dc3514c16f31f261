# The program folder as one object: its path, protection and data key, daily copies and private
# folder, and what works on a folder's record files through it. Qt Core only.
list(APPEND CHIAVARO_MODEL_SOURCES
  src/folder/ProgramFolder.cpp
  src/folder/DailyCopies.cpp
  src/folder/PrivateFolder.cpp
  src/folder/RecordCursor.cpp
  src/folder/Conversion.cpp
)
