#pragma once
// The check routines of Italian identifiers and payment data. No widgets: the checker
// windows and the tests call them directly.
#include <QString>

// True when the 16th character is the check letter of the first fifteen. A text that is not
// 16 characters long, or holds a character outside '0'..'Z' among its first fifteen, is false.
bool ControllaCodFisc(const QString &code);

// True only for eleven decimal digits whose last one is the check digit of the first ten.
bool ControllaPartitaIva(const QString &number);

// Removes every blank and answers whether ModuloIban of the rest is 1.
bool ControllaIban(const QString &iban);
// Remainder by 97 of the rearranged, letter-converted text; 0 when it cannot be read as digits.
int ModuloIban(const QString &iban);
// Each letter 'A'..'Z' replaced by its two-digit value, 'A' = 10 ... 'Z' = 35.
QString ConvertiLettere(const QString &text);

// The card's type code: the first kept digit minus 2 when the Luhn test of the digits among
// the first 20 characters passes, else 0 (0 also when there is no digit at all).
int ControllaCarta(const QString &number);

// True for the empty text and for a text of the digits 0-9 only.
bool SoloCifre(const QString &text);

// Name of the VAT office with the three-digit code; empty when the code has no entry.
QString UfficioIva(const QString &code);

// The kind of card ("Visa", "American Express", ...) of a number that passes its check; empty
// for a wrong number or one of no known kind.
QString TipoCarta(const QString &number);

// What the check of a contact's field finds, by the checker windows' own rules: a codice
// fiscale of digits only is a firm's, checked as a partita IVA; blanks around are not counted.
enum class Esito { Vuoto, Valido, Errato };
Esito EsitoCodFisc(const QString &text);
Esito EsitoPartitaIva(const QString &text);
Esito EsitoIban(const QString &text);
Esito EsitoCarta(const QString &text);
