#include "archives/schermate/Segnalati.h"

#include "archives/PasswordLine.h"
#include "output/schermate/StampaReport.h"
#include "text/Date.h"
#include "text/TextHelpers.h"

TfrmSegnalati::TfrmSegnalati(QWidget *parent)
    : ResultListScreen({QStringLiteral(" Riepilogo password scadute"), QStringLiteral("Riepilogo password scadute"),
                        false, TSchedaPassword::Size, QStringLiteral("Riepilogo password scadute")},
                       parent, ReportOutput::printList)
{}

QString TfrmSegnalati::filePath() const { return openFile; }

// A record whose expiry is no date is passed over; the records after it are still examined.
QString TfrmSegnalati::lineFor(const QByteArray &bytes) const
{
    const auto record = recordFrom<TSchedaPassword>(bytes);
    return passwordExpired(record, today()) ? passwordLine(record) : QString();
}
