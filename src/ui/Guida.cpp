#include "ui/Guida.h"

#include "records/CartellaProgramma.h"
#include "ui/Modale.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void GuidaMemo::setText(const QString &text)
{
    m_text = text;
    setPlainText(text);
}

TfrmGuida::TfrmGuida(QWidget *parent)
    : AuxWindow(QStringLiteral(" Guida all'utilizzo del software"), 670, 572,
                QStringLiteral("Visualizza guida in formato PDF"), parent)
{
    setGradientBackground(this, Colori::lightBlue);

    imgLogo = namedPicture(QStringLiteral("imgLogo"),
                           Artwork::banner(638, 84, QStringLiteral("Guida all'utilizzo del software")), this);

    lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(uiFont(QStringLiteral("Arial"), 16, true));
    QPalette pal = lblTitolo->palette();
    pal.setColor(QPalette::WindowText, Colori::crimson);
    lblTitolo->setPalette(pal);

    txtGuida = new GuidaMemo(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setReadOnly(true);
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtGuida->setFont(uiFont(QStringLiteral("Verdana"), 12, true));

    imgPDF = linkIcon(QStringLiteral("imgPDF"), Artwork::Icon::Pdf);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    layout->addWidget(imgLogo, 0, Qt::AlignHCenter);
    layout->addWidget(lblTitolo);
    layout->addWidget(txtGuida, 1);
    layout->addWidget(linkRow(imgPDF));
    layout->addWidget(closeRow());
}

QString TfrmGuida::linkCommand() const { return u'"' + programFolder() + QStringLiteral("Guida.pdf") + u'"'; }

void TfrmGuida::FormShow()
{
    centreOnScreen(this);
    btnChiudi->setFocus();
}

namespace Guida {
const QString mainTitle = QStringLiteral("Uno sguardo a Chiavaro.");
const QString archiveTitle = QStringLiteral("Applicazione Gestione archivio password.");

QStringList mainParagraphs()
{
    return {
        // 1-10: the program and its contacts book
        QStringLiteral("Chiavaro è un programma compatto, utilizzabile anche da una chiavetta USB, che custodisce "
                       "le password di accesso ai siti web riservati e alle caselle di posta elettronica, insieme "
                       "alle risposte segrete delle domande di sicurezza e a un contatto collegato a ogni scheda. "
                       "I dati del titolare di ciascun account si compilano per importazione dalla rubrica contatti, "
                       "e si può tenere un archivio distinto per ogni gruppo di account: per esempio il personale "
                       "di un'azienda oppure i componenti di una famiglia."),
        QStringLiteral("La \"Rubrica contatti\" raccoglie persone fisiche e aziende. Facilita la compilazione delle "
                       "schede password grazie all'importazione dei dati, controlla la correttezza di partita IVA, "
                       "codice fiscale, IBAN e numero di carta di credito e invia messaggi di posta elettronica al "
                       "contatto selezionato."),
        QStringLiteral("Ogni scheda contatto contiene i dati anagrafici, la data e il luogo di nascita, la residenza, "
                       "la modalità di pagamento preferita, i numeri di telefono, la posta elettronica certificata "
                       "(PEC), l'indirizzo e-mail, il canale di contatto preferito, il codice fiscale e la partita "
                       "IVA, la carta di credito con la sua scadenza, l'IBAN, il documento di identità, la "
                       "professione, lo stato civile, i titoli, i prodotti e i servizi di interesse e la zona."),
        QStringLiteral("Per aggiungere una scheda premere \"Nuovo\", compilare i campi e premere \"Salva\". Per "
                       "modificarne una già registrata, richiamarla con le frecce di scorrimento oppure con la "
                       "ricerca, apportare le modifiche e premere di nuovo \"Salva\"."),
        QStringLiteral("Il campo delle pratiche in sospeso serve ad annotare ciò che resta da fare con il contatto. "
                       "Spuntando la casella \"Da ricontattare\" il contatto entra nell'elenco che si apre con il "
                       "pulsante \"Da ricontattare\"."),
        QStringLiteral("Il pulsante \"Duplica\" è utile per le schede con dati molto simili, per esempio i "
                       "componenti di una famiglia che abitano allo stesso indirizzo: crea una nuova scheda a "
                       "partire da quella visualizzata, che basta poi correggere."),
        QStringLiteral("La ricerca dei contatti permette di usare uno o più filtri contemporaneamente: la zona, i "
                       "prodotti o i servizi di interesse, le pratiche in sospeso oppure una parola contenuta nelle "
                       "note."),
        QStringLiteral("A ogni contatto si possono allegare fino a tre file di qualsiasi tipo con il comando "
                       "\"Allega file\", ciascuno accompagnato da una descrizione; il pulsante \"Apri\" apre il file "
                       "allegato con il programma associato."),
        QStringLiteral("Appositi pulsanti controllano il codice fiscale, il numero della carta di credito, l'IBAN e "
                       "la partita IVA; per una partita IVA valida viene indicato anche l'ufficio provinciale che "
                       "l'ha rilasciata. Il pulsante accanto al campo \"E-mail\" avvia il programma di posta "
                       "elettronica con l'indirizzo del contatto già inserito."),
        QStringLiteral("La scheda di un contatto si può visualizzare in anteprima, stampare o salvare in formato "
                       "PDF; l'intera rubrica si può esportare in un file di Microsoft Excel."),
        // 11-24: the password archives (also the archive screens' own topic)
        QStringLiteral("L'area degli archivi password consente di creare un numero qualsiasi di archivi. Per "
                       "crearne uno nuovo premere \"Crea nuovo archivio PW\", digitare il nome completo "
                       "dell'archivio e confermare con il pulsante in fondo alla finestra."),
        QStringLiteral("Ogni nuovo archivio è un file di database con estensione VLT, registrato nella cartella del "
                       "programma; ciascun archivio può contenere un numero illimitato di schede."),
        QStringLiteral("Si consiglia di dare a ogni archivio un nome completo e descrittivo, che indichi per esempio "
                       "il tipo di utenti a cui è destinato, come \"Personale ufficio acquisti\" o \"Famiglia "
                       "Rossi\"."),
        QStringLiteral("Dopo aver digitato il nome premere \"Applica e chiudi\". Tornati alla finestra iniziale, "
                       "premere \"Apri archivio PW esistente\" per vedere l'elenco di tutti gli archivi, fare clic "
                       "su quello desiderato e premere \"Apri archivio\"."),
        QStringLiteral("L'icona del cestino elimina l'archivio selezionato nell'elenco. Attenzione: un archivio "
                       "eliminato è perso definitivamente e non si può più recuperare."),
        QStringLiteral("Per inserire una nuova scheda premere \"Nuovo\", compilare i campi e premere \"Salva\". Sono "
                       "obbligatori il titolo del sito, il nome utente, la password, la data di scadenza e il nome "
                       "del titolare dell'account. Il pulsante \"Duplica\" crea una nuova scheda a partire da una "
                       "già esistente."),
        QStringLiteral("Ogni scheda password contiene il titolo del sito, il suo indirizzo, il proprietario e la "
                       "descrizione, il nome utente, la password, le date di creazione e di scadenza, la domanda "
                       "segreta con la sua risposta, le password già utilizzate e, del titolare dell'account, il "
                       "nome, il codice fiscale, l'indirizzo e-mail e il telefono. Il pulsante con la freccia verde "
                       "accanto al nome del titolare importa i suoi dati dalla rubrica contatti."),
        QStringLiteral("Il campo \"Note\" accoglie qualsiasi annotazione, per esempio il promemoria dei caratteri che "
                       "si è scelto di non riportare nella password registrata."),
        QStringLiteral("A ogni scheda si possono allegare tre file, per esempio il documento di identità del "
                       "titolare oppure una guida in formato PDF all'uso del sito."),
        QStringLiteral("Le password e le risposte segrete compaiono come asterischi; il pulsante con l'occhio le "
                       "mostra in chiaro, così da poterle copiare negli appunti."),
        QStringLiteral("Dal campo \"E-mail\" si può inviare un messaggio senza uscire dal programma; il pulsante "
                       "accanto al campo \"URL\" apre il sito nel browser."),
        QStringLiteral("Il pulsante con l'icona del triangolo di avvertimento elenca tutte le password scadute "
                       "presenti nell'archivio."),
        QStringLiteral("Il comando \"Trova\" cerca le schede con uno o più filtri e apre con un doppio clic quella "
                       "scelta: per esempio tutti gli account di uno stesso titolare oppure tutti quelli di uno "
                       "stesso sito."),
        QStringLiteral("Il comando \"Stampa\" stampa la scheda visualizzata. L'intero archivio si può esportare in un "
                       "foglio di Microsoft Excel, che si apre con qualsiasi programma in grado di leggere i file "
                       "XLS."),
        // 25-28: access, portability, closing words
        QStringLiteral("Chiavaro si può usare in una rete locale, condividendo gli archivi fra più postazioni di "
                       "lavoro, e si può installare su tutti i computer dell'utente."),
        QStringLiteral("L'accesso al programma è protetto da una password, che si può cambiare in qualsiasi momento "
                       "con il pulsante \"Cambia password\" della finestra di accesso. Per il primo accesso digitare "
                       "la password \"cobaltogirasol\" (senza le virgolette)."),
        QStringLiteral("Per usare Chiavaro da una chiavetta USB basta copiare la cartella del programma sulla "
                       "chiavetta e avviarlo da lì. Copiare la cartella è anche il modo più rapido per fare una "
                       "copia di sicurezza di tutti gli archivi."),
        QStringLiteral("Chiavaro è uno strumento semplice, pensato per chi svolge molte attività in rete, e si "
                       "impara a usare praticamente subito."),
    };
}

QStringList archiveParagraphs() { return mainParagraphs().mid(10, 14); }

const QString contactsTitle = QStringLiteral("Applicazione Rubrica contatti.");

QStringList contactsParagraphs()
{
    return {
        QStringLiteral("La Rubrica contatti raccoglie le persone e le aziende con cui si hanno rapporti: clienti, "
                       "fornitori, colleghi, familiari. Oltre a tenere in ordine i loro dati, velocizza la "
                       "compilazione delle schede degli archivi di password, da cui è possibile importare con un "
                       "doppio clic i dati dell'intestatario di un account. Permette inoltre di controllare "
                       "partita IVA, codice fiscale, IBAN e numero di carta di credito di un contatto e di "
                       "inviargli una e-mail."),
        QStringLiteral("Ogni scheda contiene cognome e nome, data, comune e provincia di nascita, sesso, telefono "
                       "preferenziale, indirizzo, comune, provincia e CAP di residenza, modalità di pagamento, "
                       "telefoni di casa, d'ufficio e cellulare, indirizzo PEC ed e-mail, codice fiscale, numero e "
                       "scadenza della carta di credito, partita IVA, IBAN, estremi del documento, occupazione, "
                       "stato civile, titoli e qualifiche, prodotti o servizi di interesse, zona, questioni in "
                       "sospeso, note e fino a tre file allegati."),
        QStringLiteral("Per inserire una nuova scheda premere Nuovo, compilare i campi (l'unico obbligatorio è "
                       "Cognome e nome) e premere Salva. Per modificare una scheda esistente, raggiungerla con le "
                       "frecce in basso a destra oppure con la funzione Trova, apportare le modifiche e premere "
                       "Salva."),
        QStringLiteral("Nel campo Questioni in sospeso si annota ciò che resta da fare con il contatto; spuntando "
                       "la casella Da ricontattare lo si segnala come persona da richiamare. Il pulsante Da "
                       "ricontattare mostra l'elenco di tutti i contatti segnalati in questo modo."),
        QStringLiteral("Il pulsante Duplica copia i dati della scheda corrente in una nuova scheda, senza gli "
                       "allegati: è comodo per inserire contatti con dati molto simili, come i familiari che "
                       "abitano allo stesso indirizzo. Dopo le modifiche, premere Salva per inserire la nuova "
                       "scheda in archivio."),
        QStringLiteral("La funzione Trova cerca le schede con uno o più filtri insieme: ad esempio tutti i "
                       "contatti di una certa zona, quelli interessati a un prodotto, quelli con una questione in "
                       "sospeso o quelli che hanno una certa parola nelle note."),
        QStringLiteral("La funzione Allega file permette di collegare a ogni contatto fino a tre file di qualsiasi "
                       "tipo (documenti, fotografie, contratti), ciascuno con una descrizione. I file vengono "
                       "copiati nella cartella dei documenti allegati del programma e si aprono con il pulsante "
                       "Apri."),
        QStringLiteral("I pulsanti accanto ai campi Codice fiscale, Partita IVA, IBAN e Carta di credito ne "
                       "controllano la correttezza; il controllo della partita IVA indica anche l'ufficio "
                       "provinciale che l'ha rilasciata. Il pulsante accanto al campo E-mail apre il programma di "
                       "posta con l'indirizzo del contatto già inserito."),
        QStringLiteral("La singola scheda può essere visualizzata in anteprima, stampata o salvata in formato PDF, "
                       "mentre l'intera rubrica può essere esportata in un file di Microsoft Excel."),
    };
}

void show(QWidget *owner, const QString &title, const QStringList &paragraphs)
{
    showPerUse<TfrmGuida>(owner, [&](TfrmGuida &window) {
        window.lblTitolo->setText(title);
        window.txtGuida->setText(paragraphs.join(QStringLiteral("\r\n\r\n")));
    });
}
}
