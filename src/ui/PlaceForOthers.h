#pragma once
// Where a file that other programs must open (an attachment, an export, the PDF card) is written:
// in a protected folder, its private folder. Where no file system in memory can hold that folder,
// the file would lie plain on a disk, so the user is asked first.
#include <QString>

class QWidget;

// The path for the file named fileName (PrivateFolder::placeFor), after the user agreed when
// it would be written on a disk; empty when the user said no, and then nothing was written.
// Throws WholeFileError as placeFor.
QString placeForOthers(QWidget *parent, const QString &fileName);
