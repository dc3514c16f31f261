#pragma once
// "chiavaro --diagnosi" starts as usual and, once the login is painted, writes to the standard
// output what the program runs on (display, memory, Qt's Italian texts, the folder's fonts, the
// print support) and ends. For whoever checks an installation, on a machine where something
// looks wrong or in the check of an installed folder.
#include <QStringList>

class QWidget;

bool diagnosisRequested(const QStringList &arguments);
// A size line of /proc/self/status ("VmRSS", "VmHWM") in MB; -1 where it cannot be read.
double processStatusMB(const char *key);
// Writes the report after the first paint of `login`, then ends the event loop. notOwnerOnly:
// the files of the folder that the start could not make its owner's only, with the reason.
void reportAfterFirstPaint(QWidget *login, const QString &translation, const QStringList &folderFonts,
                           const QStringList &notOwnerOnly);
