/*
 * Builds the contact card and fills it. contactCard lays out the empty page with placeholder
 * texts. contactCardValues turns the editor's texts into 24 values in row order. fillContactCard
 * writes the fixed captions, those values and the footer into objects found by name. The three
 * steps share only those object names and the row position, so a value's place in the list decides
 * the row it prints in.
 */
#include "output/CartaContatto.h"

namespace Report {
namespace {
constexpr Argb kDarkOrange = 0xFFFF8C00;
constexpr Argb kTeal = 0xFF008080;
constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kBlack = 0xFF000000;
// Both kCaptions and the list from contactCardValues are read by position up to this count.
constexpr int kRows = 24;

const char *const kCaptions[kRows] = {
    "Cognome e nome:",
    "Data di nascita:",
    "Comune di nascita:",
    "Sesso:",
    "Tel. preferenziale:",
    "Indirizzo di residenza:",
    "Comune di residenza:",
    "Modalità pagamento:",
    "Tel. casa:",
    "Tel. ufficio:",
    "Tel. cellulare:",
    "PEC:",
    "E-mail:",
    "Codice fiscale:",
    "Partita IVA:",
    "Carta di credito:",
    "IBAN:",
    "Estremi documento:",
    "Occupazione:",
    "Titoli e qualifiche:",
    "Prodotti e servizi:",
    "Zona:",
    "Questioni in sospeso:",
    "Note:",
};

// A zero-padded, two-digit object name: row("titCampo", 7) gives "titCampo07". fillContactCard
// looks the objects up by exactly these names.
QString row(const char *prefix, int number)
{
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(number, 2, 10, QChar('0'));
}

Object text(const QString &name, const QRectF &rect, const TextStyle &style, const QString &design)
{
    Object object;
    object.name = name;
    object.rect = rect;
    object.style = style;
    object.setText(design);
    return object;
}

Object rule(const QString &name, double left, double top, double width)
{
    Object object;
    object.name = name;
    object.kind = Kind::Line;
    object.rect = QRectF(mm(left), mm(top), mm(width), 0);
    return object;
}
}

Template contactCard()
{
    Template card;
    card.name = QStringLiteral("Scheda informativa");
    Object logo;
    logo.name = QStringLiteral("imgLogo");
    logo.kind = Kind::Picture;
    logo.rect = QRectF(mm(3), mm(3), mm(17), mm(13));
    card.objects.push_back(logo);
    // The title sits right of the logo, which spans 3 to 20. The banner starts at 23 and is 165
    // wide, so it ends at 188, the same right edge as the value column.
    const TextStyle banner{QStringLiteral("Arial"), 16, false, kWhite, kDarkOrange, Align::Centre, true};
    card.objects.push_back(text(QStringLiteral("txtTitolo"), QRectF(mm(3 + 20), mm(3), mm(165), mm(9)), banner,
                                QStringLiteral("Titolo Scheda")));
    card.objects.push_back(rule(QStringLiteral("linSepara01"), 23, 16, 165));
    const TextStyle caption{QStringLiteral("Arial"), 9, false, kWhite, kTeal, Align::Left, true};
    const TextStyle value{QStringLiteral("Arial"), 10, false, kBlack, std::nullopt, Align::Left, true};
    for (int n = 1; n <= kRows; ++n) {
        // Rows are 10 apart and 6 tall. Row 1 is at 24, and row 24 is at 254 and ends at 260,
        // above the lower rule at 265. Captions span 3 to 55 and values 60 to 188.
        const double top = 24 + 10 * (n - 1);
        const QString design = QStringLiteral("Campo %1").arg(n);
        card.objects.push_back(text(row("titCampo", n), QRectF(mm(3), mm(top), mm(52), mm(6)), caption, design));
        card.objects.push_back(text(row("txtCampo", n), QRectF(mm(60), mm(top), mm(128), mm(6)), value, design));
    }
    card.objects.push_back(rule(QStringLiteral("linSepara02"), 3, 265, 185));
    TextStyle footer = banner;
    footer.points = 10;
    card.objects.push_back(text(QStringLiteral("txtCalce"), QRectF(mm(3), mm(269), mm(185), mm(6)), footer,
                                QStringLiteral("Termine scheda")));
    return card;
}

QStringList contactCardValues(const std::function<QString(const char *)> &textOf)
{
    // Each value matches the caption of the same row. The town and province of birth and of
    // residence are joined with one blank. The card's number and expiry keep their fixed words
    // even when both texts are empty.
    return {
        textOf("txtCliente"),
        textOf("txtDataNasc"),
        textOf("txtComuneNasc") + u' ' + textOf("txtProvNasc"),
        textOf("txtSesso"),
        textOf("txtRecapito"),
        textOf("txtIndirizzoRes"),
        textOf("txtComuneRes") + u' ' + textOf("txtProvRes"),
        textOf("txtEstremi"),
        textOf("txtTelCasa"),
        textOf("txtTelUff"),
        textOf("txtTelCel"),
        textOf("txtFax"),
        textOf("txtEmail"),
        textOf("txtCodFisc"),
        textOf("txtPartitaIva"),
        QStringLiteral("N. ") + textOf("txtCarta") + QStringLiteral("  -  Scadenza: ") + textOf("txtScadeCarta"),
        textOf("txtIban"),
        textOf("txtDocumento"),
        textOf("txtOccupazione"),
        textOf("txtTitoli"),
        textOf("txtProdotti"),
        textOf("txtZona"),
        textOf("txtQuestioni"),
        textOf("txtNote"),
    };
}

void fillContactCard(Template &card, const QStringList &values, bool forPdf, const QDateTime &now)
{
    card.landscape = false;
    // findObject throws std::logic_error when a name is absent, so the card must be one made by
    // contactCard.
    card.findObject(QStringLiteral("txtTitolo")).setText(QStringLiteral("SCHEDA ANAGRAFICA CONTATTO"));
    // values.value gives an empty string past the list's end, so a list shorter than 24 leaves the
    // remaining rows blank instead of failing.
    for (int n = 1; n <= kRows; ++n) {
        const QString caption = forPdf && n == 22 ? QStringLiteral("Zona di appartenenza:")
                                                  : QString::fromUtf8(kCaptions[n - 1]);
        card.findObject(row("titCampo", n)).setText(caption);
        // A value is one line: a line break typed in a field must not push it out of its row.
        card.findObject(row("txtCampo", n)).lines = QStringList{values.value(n - 1)};
    }
    // The date prints as dd/MM/yyyy and the time as HH:mm:ss, both taken from now, so the caller
    // chooses the moment printed.
    card.findObject(QStringLiteral("txtCalce"))
        .setText(QStringLiteral("Stampa eseguita in data ") + now.date().toString(QStringLiteral("dd/MM/yyyy"))
                 + QStringLiteral(" alle ore ") + now.time().toString(QStringLiteral("HH:mm:ss")));
}

}
