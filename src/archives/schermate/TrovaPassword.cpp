/*
 * Configures the result list to search the open archive. Criteria are built over TSchedaPassword's
 * fields, and a quick search uses passwordLine with Titolo and Tel. lineFor gives a line only for
 * records that meet them.
 */
#include "archives/schermate/TrovaPassword.h"

#include "archives/PasswordLine.h"
#include "output/schermate/StampaReport.h"
#include "text/TextHelpers.h"

#include <QLabel>

using Campo = TSchedaPassword::Campo;

TfrmTrovaPassword::TfrmTrovaPassword(QWidget *parent)
    : ResultListScreen({QStringLiteral(" Trova credenziali in archivio"),
                        QStringLiteral("Trova credenziali in archivio"), true, TSchedaPassword::Size,
                        QStringLiteral("Riepilogo credenziali in archivio")},
                       parent, ReportOutput::printList)
{
    addCriteria<TSchedaPassword>();
    addQuickSearch(passwordLine, Campo::Titolo, Campo::Tel);
}

QString TfrmTrovaPassword::filePath() const { return openFile; }

QString TfrmTrovaPassword::lineFor(const QByteArray &bytes) const { return lineIfMet(bytes, passwordLine); }
