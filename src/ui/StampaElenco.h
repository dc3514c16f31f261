#pragma once
// How a list screen puts its lines on paper: the title over the lines as they are, one a row.
// The screens that define a list hand the result-list family the program's (in output/), so
// that the family itself knows nothing of reports.
#include <QStringList>

class QWidget;

using StampaElenco = void (*)(QWidget *owner, const QString &title, const QStringList &lines);
