#pragma once
// What the two record cards share: each printed row of a record has a caption object
// "titCampoNN" and a value object "txtCampoNN", filled from the record by its layout's rows.
#include "output/Report.h"
#include "text/TextHelpers.h"
#include "records/RecordLayout.h"

namespace Report {

inline QString cardObject(const char *prefix, int row)
{
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(row, 2, 10, QChar('0'));
}
inline QString cardCaption(int row) { return cardObject("titCampo", row); }
inline QString cardValue(int row) { return cardObject("txtCampo", row); }

// The caption and the value of every printed row; on a card made for a PDF a row that has a
// caption of its own for it shows that one.
template <class Scheda> void fillCardRows(Template &card, const Scheda &record, bool forPdf)
{
    const auto text = [&record](int field) { return trimBlanks(record.text(typename Scheda::Campo(field))); };
    for (int field = 0; field < Scheda::NumeroCampi; ++field) {
        const LayoutField &campo = Scheda::campo(typename Scheda::Campo(field));
        const CampoStampato &printed = campo.printed;
        if (printed.row == 0)
            continue;
        const QString format = QString::fromUtf8(printed.format);
        const QString value = printed.with < 0 ? format.arg(text(field)) : format.arg(text(field), text(printed.with));
        card.findObject(cardCaption(printed.row))
            .setText(QString::fromUtf8(forPdf && printed.pdfCaption ? printed.pdfCaption : printed.caption));
        // A one-line value stays one line: a line break typed in it must not push it out of its
        // row. A memo's lines are the object's lines.
        card.findObject(cardValue(printed.row)).lines = campo.memo ? value.split(QStringLiteral("\r\n"))
                                                                   : QStringList{value};
    }
}

}
