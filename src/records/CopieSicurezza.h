#pragma once
// The daily copies that make every change undoable: before the first change of a day to a
// password archive, the contacts book or the credentials file, the whole file is copied into
// "Copie_di_sicurezza" in the program folder, named after the file with the day before its
// extension ("Famiglia.2026-12-13.vlt"). Only the newest copies of each file are kept.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace CopieSicurezza {
inline constexpr int kDefaultKept = 10;
inline constexpr int kMostKept = 99;

QString folder();  // program folder + "Copie_di_sicurezza/"
// The name of the copy of a file (a name, no folder) made on a day.
QString copyName(const QString &fileName, const QDate &day);
// How many copies of each file are kept; the program's settings tell, 10 until they do.
void setKeptCopies(std::function<int()> kept);

// Before a change to the file at path: copies it unless today's copy is there (or there is no
// file yet). False when a copy was due and could not be made.
bool beforeChange(const QString &path);
// Copies the file now, whatever the day (before it is deleted). False when it failed.
bool copyNow(const QString &path);
// A copy in the folder: the file it copies, the day it was made, its size.
struct Copia
{
    QString name;  // in the copies' folder
    QString file;  // the file copied, in the program folder
    QDate day;
    qint64 size = 0;
};
// Every copy in the folder, newest first (by day, then by file).
QList<Copia> copies();
// Puts the copy in its file's place, whole; the file as it is now goes to the copies first
// (when there is one). False when the copy could not be read or the file not replaced.
bool restore(const Copia &copy);

// The names of the files whose copy failed since last asked, each at most once a day: the
// warning a user gets.
QStringList takeFailures();
}
