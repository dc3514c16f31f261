#pragma once
// The maker's details, kept in one place.
#include <QString>

namespace Creatore {
inline const QString name = QStringLiteral("Chiavaro");
inline const QString webSite = QStringLiteral("https://www.chiavaro.example");
inline const QString email = QStringLiteral("info@chiavaro.example");
inline const QString authorship = QStringLiteral("Software realizzato da Chiavaro.example");
}
