list(APPEND CHIAVARO_MODEL_SOURCES
  src/output/Report.cpp
  src/output/ModelliStampa.cpp
  src/output/CartaCredenziali.cpp
  src/output/CartaContatto.cpp
  src/output/Foglio.cpp
)
list(APPEND CHIAVARO_UI_SOURCES
  src/output/StampaReport.cpp
  src/output/EsportaFoglio.cpp
  src/output/ExpPassword.cpp
  src/output/ExpClienti.cpp
)
