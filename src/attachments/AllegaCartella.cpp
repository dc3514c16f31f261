/*
 * Constructs the modal window " Allega file", 634 by 534, adding no controls.
 */
#include "attachments/AllegaCartella.h"

TfrmAllegaCartella::TfrmAllegaCartella(QWidget *parent) : SchermataModale(QStringLiteral(" Allega file"), 634, 534, parent)
{
}
