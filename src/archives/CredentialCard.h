#pragma once
// The credential card: one A4 portrait page with every field of the record shown in the
// password editor, the password and the secret answer in clear.
#include "archives/SchedaPassword.h"
#include "output/Report.h"

namespace Report {

Template credentialCard();
// Puts the archive's name and each printed field of the record, trimmed at its ends, in its
// object; a memo's lines become the object's lines.
void fillCredentialCard(Template &report, const QString &archive, const TSchedaPassword &record);

}
