#pragma once
// The credential card: one A4 portrait page with every field of the record shown in the
// password editor, the password and the secret answer in clear.
#include "output/Report.h"

namespace Report {

// The texts of the editor as they stand, untrimmed; the two memos with CR LF between lines.
struct CredentialTexts
{
    QString archivio;  // the archive's name
    QString titolo, url, proprietario;
    QString utilizzate, note;
    QString domanda, risposta;
    QString utente, password, creazione, scadenza;
    QString descrizione, intestatario, tel, email;
};

Template credentialCard();
// Puts each text, trimmed at its ends, in its object; a memo's lines become the object's lines.
void fillCredentialCard(Template &report, const CredentialTexts &texts);

}
