# Texts as the program keeps and shows them: blanks, ASCII casing and Windows-1252, dates, and the rules of the result lists. Qt Core only.
list(APPEND CHIAVARO_MODEL_SOURCES
  src/text/TextHelpers.cpp
  src/text/Date.cpp
  src/text/ListRules.cpp
)
