/*
 * Builds the about window: a 473 by 579 modal screen.
 */
#include "shell/Info.h"

TfrmInfo::TfrmInfo(QWidget *parent) : SchermataModale(QStringLiteral(" Informazioni su Chiavaro"), 473, 579, parent)
{
}
