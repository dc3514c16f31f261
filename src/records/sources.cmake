# The record formats and the file layer: FileRecord and its two kinds, the record layout, damage texts and the text files other programs export. Qt Core only.
list(APPEND CHIAVARO_MODEL_SOURCES
  src/records/TextFile.cpp
  src/records/FileRecord.cpp
  src/records/PlainRecordFile.cpp
  src/records/ProtectedRecordFile.cpp
  src/records/FileRecordKinds.cpp
  src/records/DamageText.cpp
)
