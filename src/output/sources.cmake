list(APPEND CHIAVARO_MODEL_SOURCES
  src/output/Report.cpp
  src/output/ModelliStampa.cpp
  src/output/Foglio.cpp
)
list(APPEND CHIAVARO_UI_SOURCES
  src/output/StampaReport.cpp
  src/output/EsportaFoglio.cpp
)
