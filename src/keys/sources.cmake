# The keys of a protected folder, the record seal, the conversion journal and the protected attachments. Qt Core and libsodium.
list(APPEND CHIAVARO_MODEL_SOURCES
  src/keys/Seal.cpp
  src/keys/KeyFile.cpp
  src/keys/ConversionJournal.cpp
  src/keys/ProtectedAttachments.cpp
)
