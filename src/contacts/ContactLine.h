#pragma once
// How a contact stands in the contact search and in the recontact summary.
#include "contacts/SchedaContatto.h"

#include <QString>

// Name (26), "  Tel. ", preferred telephone (15), "  ", occupation (25), "  Prod. ",
// products (30), "  ", then the notes whole; each field as read (trimmed), filled or cut.
QString contactLine(const TSchedaContatto &record);
// The same columns with the outstanding issues in place of the notes.
QString recontactLine(const TSchedaContatto &record);
