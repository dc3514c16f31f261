/*
 * Builds and shows the program's help window: a banner, a red title, a read-only wrapping text and
 * a row with a link icon, with focus on the close button when shown. The help texts are kept as
 * lists of paragraphs, grouped into titled topics. Some topics take numbers from the caller and
 * insert them with QString::arg. show() fills a per-use TfrmGuida with a title and the paragraphs
 * joined by blank lines, and command() makes a help button that rebuilds its topic on each click
 * and opens it over its window.
 */
#include "ui/Guida.h"

#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"
#include "ui/Modale.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Sets the displayed text and a stored copy in one call, so m_text matches what is shown after
// each setText. Setting the text through setPlainText directly would leave m_text stale.
void GuidaMemo::setText(const QString &text)
{
    m_text = text;
    setPlainText(text);
}

// The window is 670 wide. The layout's side margins of 16 each leave 638, which is exactly the
// banner's width, so both numbers must change together.
TfrmGuida::TfrmGuida(QWidget *parent)
    : AuxWindow(QStringLiteral(" Guida all'utilizzo del software"), 670, 572,
                QStringLiteral("Visualizza guida in formato PDF"), parent)
{
    setGradientBackground(this, Colori::lightBlue);

    imgLogo = namedPicture(QStringLiteral("imgLogo"),
                           Artwork::banner(638, 84, QStringLiteral("Guida all'utilizzo del software")), this);

    // This caption is only a placeholder. show() replaces it with the topic's title before the
    // window is used.
    lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(uiFont(QStringLiteral("Arial"), 16, true));
    // The palette is copied, changed and set back, because QWidget::palette() returns a copy and
    // changing it alone would have no effect.
    QPalette pal = lblTitolo->palette();
    pal.setColor(QPalette::WindowText, Colori::crimson);
    lblTitolo->setPalette(pal);

    // GuidaMemo is used instead of a plain QPlainTextEdit so that show() can set the text through
    // its own setText.
    txtGuida = new GuidaMemo(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    // Read-only with wrapping at the widget width, so paragraphs reflow when the window is resized
    // and the user cannot edit the help.
    txtGuida->setReadOnly(true);
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtGuida->setFont(uiFont(QStringLiteral("Verdana"), 12, true));

    // The link icon stands beside the caption passed to AuxWindow, and linkCommand supplies what
    // it opens.
    imgPDF = linkIcon(QStringLiteral("imgPDF"), Artwork::Icon::Pdf);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    // Order of the layout from top to bottom: banner, title, text, link row, close row. The text
    // alone has stretch 1, so it takes all height the other rows leave.
    layout->addWidget(imgLogo, 0, Qt::AlignHCenter);
    layout->addWidget(lblTitolo);
    layout->addWidget(txtGuida, 1);
    layout->addWidget(linkRow(imgPDF));
    layout->addWidget(closeRow());
}

// Folder path and file name are joined with no separator in between, so path() must already end
// with one. For example, "D:/Tools/" gives "D:/Tools/Guida.pdf", wrapped in double quotes so that
// a folder name containing spaces stays one argument.
QString TfrmGuida::linkCommand() const { return u'"' + folderOf(this).path() + QStringLiteral("Guida.pdf") + u'"'; }

void TfrmGuida::FormShow()
{
    // Centring happens when the window is shown, not in the constructor, so it uses the window's
    // final size.
    centreOnScreen(this);
    // Focus starts on the close button rather than in the text.
    btnChiudi->setFocus();
}

namespace Guida {
// These titles are shown in lblTitolo. mainTitle and contactsTitle head topics in manualTopics,
// while archiveTitle is not used there.
const QString mainTitle = QStringLiteral("Uno sguardo a Chiavaro.");
const QString archiveTitle = QStringLiteral("Applicazione Gestione archivio password.");
const QString contactsTitle = QStringLiteral("Applicazione Rubrica contatti.");

namespace {
// The opening paragraph of the main topic, kept apart so mainParagraphs can put it first.
QStringList introParagraphs()
{
    return {
        QStringLiteral("Chiavaro è un programma compatto, utilizzabile anche da una chiavetta USB, che custodisce "
                       "le password di accesso ai siti web riservati e alle caselle di posta elettronica, insieme "
                       "alle risposte segrete delle domande di sicurezza e a un contatto collegato a ogni scheda. "
                       "I dati del titolare di ciascun account si compilano per importazione dalla rubrica contatti, "
                       "e si può tenere un archivio distinto per ogni gruppo di account: per esempio il personale "
                       "di un'azienda oppure i componenti di una famiglia."),
    };
}

// The contacts part of the main topic. contactsParagraphs holds a separate, longer text for the
// contacts topic, so a change to one does not reach the other.
QStringList contactsSection()
{
    return {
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
        QStringLiteral("Il campo \"Questioni in sospeso\" serve ad annotare ciò che resta da fare con il contatto. "
                       "Spuntando la casella \"Da ricontattare\" il contatto entra nell'elenco che si apre con il "
                       "pulsante \"Da ricontattare\"."),
        QStringLiteral("Il pulsante \"Duplica\" è utile per le schede con dati molto simili, per esempio i "
                       "componenti di una famiglia che abitano allo stesso indirizzo: crea una nuova scheda a "
                       "partire da quella visualizzata, che basta poi correggere."),
        QStringLiteral("La ricerca dei contatti permette di usare uno o più filtri contemporaneamente: la zona, i "
                       "prodotti o i servizi di interesse, le questioni in sospeso oppure una parola contenuta nelle "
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
    };
}

// This one list appears twice: inside the main topic and on its own through archiveParagraphs. An
// edit here shows up in both.
QStringList archiveSection()
{
    return {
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
        QStringLiteral("Le password custodite finora in un altro programma o nel browser si portano in Chiavaro con "
                       "il comando \"Importa password\" della finestra iniziale (l'icona CSV): si sceglie il file CSV "
                       "esportato da KeePassXC, Bitwarden, Firefox, Chrome o Edge, se ne controlla l'anteprima, si "
                       "indica il nome del nuovo archivio e si preme \"Importa\". Gli altri programmi non esportano la "
                       "data di scadenza né l'intestatario: le schede importate prendono quelli indicati sotto "
                       "l'anteprima (la data si sceglie dal calendario). Il file CSV contiene le password in "
                       "chiaro: finita l'importazione il programma propone di eliminarlo."),
        QStringLiteral("L'icona del cestino elimina l'archivio selezionato nell'elenco. Attenzione: un archivio "
                       "eliminato è perso definitivamente e non si può più recuperare."),
        QStringLiteral("Per inserire una nuova scheda premere \"Nuova\", compilare i campi e premere \"Salva\". Sono "
                       "obbligatori il titolo del sito, il nome utente, la password, la data di scadenza e il nome "
                       "del titolare dell'account. Il pulsante \"Duplica\" crea una nuova scheda a partire da una "
                       "già esistente."),
        QStringLiteral("Ogni scheda password contiene il titolo del sito, il suo indirizzo, il proprietario e la "
                       "descrizione, il nome utente, la password, le date di creazione e di scadenza, la domanda "
                       "segreta con la sua risposta, le password già utilizzate e, del titolare dell'account, il "
                       "nome, il codice fiscale, l'indirizzo e-mail e il telefono. Il pulsante con il telefono "
                       "accanto al nome del titolare importa i suoi dati dalla rubrica contatti."),
        QStringLiteral("Il campo \"Note\" accoglie qualsiasi annotazione, per esempio il promemoria dei caratteri che "
                       "si è scelto di non riportare nella password registrata."),
        QStringLiteral("A ogni scheda si possono allegare tre file, per esempio il documento di identità del "
                       "titolare oppure una guida in formato PDF all'uso del sito."),
        QStringLiteral("Le date di creazione e di scadenza si prendono dal calendario, che si apre con un clic sul "
                       "campo, con un tasto qualsiasi nel campo o con il pulsante del calendario accanto; nel "
                       "calendario Invio, la barra spaziatrice o un doppio clic sul giorno lo importano."),
        QStringLiteral("Le password e le risposte segrete compaiono come pallini; il pulsante con l'occhio le mostra "
                       "in chiaro e, premuto di nuovo, le nasconde (Ctrl+H per la password)."),
        QStringLiteral("Il pulsante con i due fogli accanto al nome utente e quello accanto alla password li copiano "
                       "negli appunti (Ctrl+Maiusc+U e Ctrl+Maiusc+C), da dove si incollano nella pagina di accesso "
                       "del sito. Dopo 30 secondi gli "
                       "appunti vengono svuotati, come pure al blocco della sessione e all'uscita dal programma, se "
                       "contengono ancora ciò che è stato copiato; la riga in fondo alla finestra lo ricorda."),
        QStringLiteral(
            "Il pulsante con la chiave accanto alla password (Ctrl+G) apre il generatore di password: propone una "
            "password casuale della lunghezza e con i tipi di caratteri scelti, ne indica la robustezza e, "
            "con \"Usa\", la mette nella scheda con la data di creazione di oggi; la password precedente "
            "passa tra le password già utilizzate. La scheda va poi salvata con \"Salva\"."),
        QStringLiteral("Dal campo \"E-mail\" si può inviare un messaggio senza uscire dal programma; il pulsante "
                       "accanto al campo \"URL\" apre il sito nel browser."),
        QStringLiteral("Il pulsante con l'icona del triangolo di avvertimento elenca tutte le password scadute "
                       "presenti nell'archivio."),
        QStringLiteral("Il comando \"Controllo password\" elenca le schede dell'archivio la cui password andrebbe "
                       "cambiata, con i motivi all'inizio di ogni riga: vuota, debole, ripetuta in altre schede "
                       "(anche di altri archivi), oppure contenente il nome utente o il nome dell'intestatario. Un "
                       "doppio clic su una riga apre la scheda; l'elenco non mostra mai le password."),
        QStringLiteral("Il comando \"Trova\" cerca le schede con uno o più filtri e apre con un doppio clic quella "
                       "scelta: per esempio tutti gli account di uno stesso titolare oppure tutti quelli di uno "
                       "stesso sito."),
        QStringLiteral("Il comando \"Stampa\" stampa la scheda visualizzata. L'intero archivio si può esportare in un "
                       "foglio di Microsoft Excel, che si apre con qualsiasi programma in grado di leggere i file "
                       "XLS."),
    };
}

// The lock, the settings, the daily copies, the folder and the access.
QStringList safetySection(int defaultLockMinutes)
{
    // Only the first paragraph has a placeholder. Its %1 becomes the caller's lock minutes, for
    // example 5 gives "(5, se non...". The other paragraphs are fixed text, including the
    // first-login paragraph, which names the initial password in the text itself.
    return {
        QStringLiteral("Quando tastiera e mouse restano fermi per alcuni minuti (%1, se non si sceglie altrimenti "
                       "nelle impostazioni) la sessione si blocca: tutte le finestre del programma si nascondono, "
                       "gli appunti copiati vengono svuotati e la finestra di accesso chiede la password. Con la "
                       "password giusta ogni finestra torna com'era, compresi i dati non ancora salvati.")
            .arg(defaultLockMinutes),
        QStringLiteral("Il pulsante con l'ingranaggio della finestra iniziale apre le impostazioni: i minuti di "
                       "inattività prima del blocco (0: la sessione non si blocca mai), quante copie di sicurezza "
                       "conservare per ogni archivio e la protezione dei file, che cifra archivi, rubrica, allegati "
                       "e copie con la password di accesso e consegna un codice di recupero da conservare in un "
                       "luogo sicuro."),
        QStringLiteral("Prima della prima modifica di ogni giorno a un archivio, alla rubrica o alla password di "
                       "accesso, Chiavaro ne copia il file nella cartella \"Copie_di_sicurezza\" della cartella del "
                       "programma, e di ogni file conserva le copie più recenti. Il pulsante \"Copie di sicurezza\" "
                       "della finestra iniziale le elenca dalla più recente, con il giorno e l'ora; scelta una copia, "
                       "\"Ripristina\" la rimette al posto del file, dopo aver conservato il file attuale tra le "
                       "copie, così che anche un ripristino si può annullare."),
        QStringLiteral("Ogni cartella del programma si apre con un solo Chiavaro alla volta: un secondo avvio dalla "
                       "stessa cartella avverte che il programma è già aperto, e una cartella che risulta aperta da "
                       "un altro computer si apre solo dopo una domanda. Gli archivi non si condividono quindi fra "
                       "più postazioni di lavoro: ciascuna usa la propria cartella del programma, che si può "
                       "installare su tutti i computer dell'utente."),
        QStringLiteral("L'accesso al programma è protetto da una password, che si può cambiare in qualsiasi momento "
                       "con il pulsante \"Cambia password\" della finestra di accesso. Per il primo accesso digitare "
                       "la password \"cobaltogirasol\" (senza le virgolette); finché non viene cambiata, la finestra "
                       "di accesso ricorda dove trovarla. Conviene cambiarla subito."),
        QStringLiteral("Per usare Chiavaro da una chiavetta USB basta copiare la cartella del programma sulla "
                       "chiavetta e avviarlo da lì. Copiare la cartella è anche il modo più rapido per fare una "
                       "copia di sicurezza di tutti gli archivi."),
        QStringLiteral("Chiavaro è uno strumento semplice, pensato per chi svolge molte attività in rete, e si "
                       "impara a usare praticamente subito."),
    };
}
}

QStringList mainParagraphs(int defaultLockMinutes)
{
    // QStringList's + keeps order, so the main topic reads introduction, contacts, archives, then
    // safety. With one intro paragraph and nine contacts paragraphs, the archive paragraphs start
    // at index 10.
    return introParagraphs() + contactsSection() + archiveSection() + safetySection(defaultLockMinutes);
}

// This returns the same list the main topic embeds, with no lock minutes needed because only the
// safety section uses them.
QStringList archiveParagraphs() { return archiveSection(); }

// A standalone text for the contacts topic. It has no placeholders, so it takes no arguments.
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
                       "provinciale che l'ha rilasciata. Lasciando uno di questi campi, un segno accanto al numero "
                       "dice subito se è corretto (\"valido\", in verde) o no (\"errato\", in rosso); la "
                       "scheda si può salvare comunque. Il pulsante accanto al campo E-mail apre il programma di "
                       "posta con l'indirizzo del contatto già inserito."),
        QStringLiteral("La singola scheda può essere visualizzata in anteprima, stampata o salvata in formato PDF, "
                       "mentre l'intera rubrica può essere esportata in un file di Microsoft Excel."),
        QStringLiteral("Il pulsante Importa aggiunge alla rubrica i contatti esportati da un'altra rubrica: un file "
                       "vCard (.vcf) di Google Contatti, di Outlook o del telefono, oppure il file CSV di Google "
                       "Contatti o di Outlook. L'anteprima mostra ogni contatto con i suoi avvisi (testi troppo "
                       "lunghi, codici fiscali o partite IVA non validi) prima che venga scritto; i contatti vengono "
                       "aggiunti in fondo alla rubrica, senza modificare le schede già presenti."),
        QStringLiteral("Prima della prima modifica di ogni giorno la rubrica viene copiata tra le copie di "
                       "sicurezza, da cui si può ripristinare con il pulsante \"Copie di sicurezza\" della finestra "
                       "iniziale."),
    };
}

Topic importTopic()
{
    // A Topic is built by brace initialisation from a title and a list of paragraphs. The numbers
    // in the text (the 1900-2100 year range and the 10,000-record size) are written into the
    // strings, not taken from any constant.
    return {QStringLiteral("Importazione di password."),
            {
                QStringLiteral("Questa finestra crea un nuovo archivio di password dal file CSV che un altro "
                               "programma di password o un browser ha esportato: KeePassXC, Bitwarden, Firefox, "
                               "Chrome o Edge. Nell'altro programma cercare il comando che esporta le password in "
                               "formato CSV e salvare il file."),
                QStringLiteral("Premere \"Sfoglia...\" e scegliere il file (la scelta parte dalla cartella degli "
                               "scaricamenti). Sotto il nome del file compare il formato riconosciuto, e l'anteprima "
                               "mostra una riga per ogni voce di accesso, come sarà registrata nella scheda; le "
                               "password compaiono come pallini."),
                QStringLiteral("Le righe in giallo hanno un avviso nella colonna \"Avvisi\": un testo troppo lungo "
                               "per il suo campo, una data illeggibile o fuori dagli anni 1900-2100 (lasciata vuota), "
                               "caratteri illeggibili, una riga con più o meno campi dell'intestazione. Prima di "
                               "scrivere l'archivio il programma chiede se importare le righe i cui valori potrebbero "
                               "stare nelle colonne sbagliate (con No restano fuori) e quelle con testi da tagliare."),
                QStringLiteral("Indicare infine il nome del nuovo archivio e premere \"Importa\". Un file molto "
                               "grande viene letto e scritto con una barra di avanzamento, e per un archivio di "
                               "oltre 10.000 schede il programma ne dice prima le dimensioni."),
                QStringLiteral("Il file CSV contiene tutte le password in chiaro: a importazione conclusa il "
                               "programma propone di eliminarlo, ed è bene accettare."),
            }};
}

Topic generatorTopic(int shortestPassword, int longestPassword)
{
    // The two chained arg calls fill %1 with the shortest length and %2 with the longest. For
    // example, 8 and 64 give "da 8 a 64 caratteri". The lengths come from the caller, so this text
    // follows the generator's limits without being edited.
    return {QStringLiteral("Generatore di password."),
            {
                QStringLiteral("Il generatore propone una password casuale appena si apre. La lunghezza va da %1 "
                               "a %2 caratteri; le caselle scelgono i tipi di caratteri (maiuscole, minuscole, cifre, "
                               "simboli) e \"Escludi caratteri simili\" evita quelli che si confondono a vista, come "
                               "0 e O o 1, l e I.")
                    .arg(shortestPassword)
                    .arg(longestPassword),
                QStringLiteral("\"Nuova\" propone un'altra password con le scelte fatte; sotto la proposta una riga ne "
                               "indica la robustezza, cioè quanto sarebbe difficile indovinarla."),
                QStringLiteral("\"Usa\" mette la password proposta nella scheda, con la data di creazione di oggi; "
                               "la password che c'era passa in cima alle password già utilizzate. Ricordarsi poi di "
                               "cambiarla anche sul sito e di salvare la scheda con \"Salva\"."),
            }};
}

Topic checkTopic()
{
    // A topic with three fixed paragraphs and no arguments, so it fits command()'s parameterless
    // topic pointer.
    return {
        QStringLiteral("Controllo delle password."),
        {
            QStringLiteral("Questa finestra elenca le schede dell'archivio aperto la cui password andrebbe "
                           "cambiata. All'inizio di ogni riga ci sono i motivi: \"vuota\", \"debole\" (facile da "
                           "indovinare), \"ripetuta\" (la stessa password è usata in altre schede, anche di altri "
                           "archivi, che vengono nominati), oppure \"contiene il nome utente\" o \"contiene il nome "
                           "dell'intestatario\"."),
            QStringLiteral("Un doppio clic su una riga chiude la finestra e mostra la scheda, dove la password "
                           "si può cambiare, per esempio con il generatore. Il campo sopra l'elenco e il pulsante "
                           "\"Trova\" cercano una parola nelle righe."),
            QStringLiteral("\"Stampa\" stampa l'elenco. Né l'elenco né la stampa mostrano mai le password."),
        }};
}

Topic settingsTopic()
{
    // Only the copies paragraph is filled in, with DailyCopies::kMostKept as its upper bound. The
    // file names mentioned in the text are fixed words in the strings.
    return {
        QStringLiteral("Impostazioni."),
        {
            QStringLiteral("Minuti di inattività: trascorso questo tempo senza che si usino tastiera o mouse, "
                           "tutte le finestre del programma si nascondono, gli appunti copiati vengono svuotati e "
                           "per riprendere il lavoro occorre la password; ogni finestra torna poi com'era. Con 0 la "
                           "sessione non si blocca mai."),
            QStringLiteral("Copie di sicurezza: quante copie giornaliere conservare di ogni archivio, della "
                           "rubrica e della password di accesso, da 1 a %1; le più vecchie oltre questo numero "
                           "vengono eliminate.")
                .arg(DailyCopies::kMostKept),
            QStringLiteral("Conferma dopo il salvataggio: con la casella spuntata, com'è all'inizio, ogni scheda "
                           "salvata è confermata da un messaggio da chiudere; senza, la conferma compare nella "
                           "striscia in fondo alla finestra della scheda. Gli errori sono sempre mostrati in un "
                           "messaggio."),
            QStringLiteral("\"Proteggi i file...\" cifra gli archivi, la rubrica, gli allegati e le copie di "
                           "sicurezza con la password di accesso, che va scelta nuova e robusta; al termine il "
                           "programma mostra un codice di recupero, da stampare o annotare e conservare in un luogo "
                           "sicuro: senza password né codice i file non si possono più leggere. I file "
                           "Archivio_Password.xls, Contatti.xls e Contatto.pdf rimasti nella cartella vengono "
                           "eliminati. \"Togli la protezione...\" riporta i file in chiaro; \"Nuovo codice di "
                           "recupero...\" cifra di nuovo tutti i file e mostra un codice nuovo: quello di prima non "
                           "apre più nulla."),
            QStringLiteral("In una cartella protetta, cambiare la password o usare il codice di recupero cifra di "
                           "nuovo tutti i file con una chiave nuova e mostra un nuovo codice di recupero: una copia "
                           "vecchia del file Chiavi.dat, con la password o il codice di prima, non apre più nulla."),
            QStringLiteral("Chiavaro si accorge di ogni scheda o parte di un file protetto che sia stata cambiata, "
                           "o presa da un altro file, da una copia o da una versione più vecchia dello stesso file, "
                           "e la segnala come danneggiata. Non può accorgersi invece di un intero file, o dell'intera "
                           "cartella, rimessi come erano in una versione più vecchia (per esempio da un backup o da "
                           "una cartella sincronizzata): in quel caso si leggono le schede di allora."),
            QStringLiteral("\"Salva\" registra le impostazioni nel file Impostazioni.ini della cartella del "
                           "programma."),
        }};
}

Topic copiesTopic()
{
    // Fixed text describing the copies list and restore. It takes no arguments, so it can be
    // passed to command().
    return {
        QStringLiteral("Copie di sicurezza."),
        {
            QStringLiteral("Prima della prima modifica di ogni giorno a un archivio di password, alla rubrica o "
                           "alla password di accesso, Chiavaro copia il file nella cartella "
                           "\"Copie_di_sicurezza\" della cartella del programma. Di ogni file si conservano le "
                           "copie più recenti, quante ne indicano le impostazioni."),
            QStringLiteral("L'elenco mostra ogni copia, dalla più recente, con il nome del file, il giorno e l'ora, "
                           "il numero di schede e le dimensioni. Una copia \"incompleta\" è stata interrotta a metà "
                           "di una scheda: si può ripristinare, ma solo con le sue schede intere."),
            QStringLiteral("Per ripristinare una copia selezionarla e premere \"Ripristina\" (oppure fare doppio "
                           "clic sulla riga), quindi confermare. Il file attuale non va perso: viene conservato tra "
                           "le copie, così che il ripristino si può annullare ripristinando quello."),
            QStringLiteral("Ripristinare la copia della password di accesso riporta la password in uso quel "
                           "giorno: dal prossimo accesso il programma chiederà quella."),
        }};
}

QList<Topic> manualTopics(const Figures &figures)
{
    // Seven topics in this order: main, contacts, import, generator, check, settings, copies. The
    // Figures values reach only the main and generator topics. The archive text appears only
    // inside the main topic.
    return {{mainTitle, mainParagraphs(figures.defaultLockMinutes)},
            {contactsTitle, contactsParagraphs()},
            importTopic(),
            generatorTopic(figures.shortestPassword, figures.longestPassword),
            checkTopic(),
            settingsTopic(),
            copiesTopic()};
}

void show(QWidget *owner, const QString &title, const QStringList &paragraphs)
{
    // showPerUse is given the window type and a lambda that fills the window's title and text.
    showPerUse<TfrmGuida>(owner, [&](TfrmGuida &window) {
        window.lblTitolo->setText(title);
        // Joining with two CRLF pairs leaves one blank line between paragraphs. A single paragraph
        // is shown without any separator, and an empty list gives an empty text.
        window.txtGuida->setText(paragraphs.join(QStringLiteral("\r\n\r\n")));
    });
}

// Convenience overload that unpacks a Topic into its title and paragraphs.
void show(QWidget *owner, const Topic &topic) { show(owner, topic.title, topic.paragraphs); }

ComandoImmagine *command(QWidget *window, Topic (*topic)(), int size)
{
    // The button is parented to the window, so it is deleted with it. Its fixed object name is the
    // same for every window.
    auto *help = new ComandoImmagine(QStringLiteral("cmdGuida"), Artwork::icon(Artwork::Icon::Help, size), window);
    help->setToolTip(QStringLiteral("Visualizza la guida di questa finestra."));
    help->setAccessibleName(QStringLiteral("Guida"));
    // The window is the connection's context, so the slot stops once the window is destroyed.
    // topic() is called on every click, so the text is built anew each time. Only a parameterless
    // function fits this pointer: importTopic, checkTopic, settingsTopic or copiesTopic qualify,
    // but generatorTopic does not.
    QObject::connect(help, &ComandoImmagine::clicked, window, [window, topic] { show(window, topic()); });
    return help;
}
}
