list(APPEND CHIAVARO_MODEL_SOURCES
  src/output/Report.cpp
  src/output/ListSummary.cpp
  src/output/Foglio.cpp
  src/output/SheetExport.cpp
)
list(APPEND CHIAVARO_UI_SOURCES
  src/output/schermate/StampaReport.cpp
  src/output/schermate/EsportaFoglio.cpp
)
