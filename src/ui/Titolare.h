#pragma once
// The account holder a password record can take from the contacts book: name, codice fiscale,
// preferred telephone and e-mail. The password editor asks for one through the chooser the
// screen set hands it (the contacts book's search), so that the password archives and the
// contacts book never include each other.
#include <QString>
#include <functional>

class QWidget;

struct Titolare
{
    QString nome;
    QString codiceFiscale;
    QString telefono;
    QString email;
};

// Shows a way to pick a holder over owner; a pick hands the holder to take.
using SceltaTitolare = std::function<void(QWidget *owner, const std::function<void(const Titolare &)> &take)>;
