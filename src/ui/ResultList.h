#pragma once
// The screens that list records one line each: the two searches (criteria panel first, then
// the results) and the two summaries (results only, built when shown). They share the find in
// the list, the count line, the double click that hands the picked record to the opener, and
// closing. Each screen tells only its file and which records belong, with which line.
#include "text/ListRules.h"
#include "records/FileRecord.h"
#include "records/RecordLayout.h"
#include "ui/ScreenBase.h"
#include "ui/Guida.h"
#include "ui/StampaElenco.h"

#include <QByteArray>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

class FieldKeys;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class ResultLines;

class ResultListScreen : public SchermataModale
{
    Q_OBJECT
public:
    // The quick search over every text field (the searches only), above both panels
    QWidget *panRicercaRapida = nullptr;
    QLabel *lblRicercaRapida = nullptr;
    QLineEdit *txtRicercaRapida = nullptr;
    QWidget *effRicercaRapida = nullptr;

    // Criteria panel (the searches only)
    QWidget *panAvvio = nullptr;
    QLabel *lblRigo04 = nullptr, *lblRigo05 = nullptr, *lblRigo06 = nullptr;
    QPushButton *btnAnnulla = nullptr, *btnCerca = nullptr;
    QLabel *lblAttendere = nullptr;  // shown while a search runs

    // Results panel
    QWidget *panContainer = nullptr;
    QLabel *imgLogo = nullptr, *lblRigo01 = nullptr, *lblRigo02 = nullptr, *lblRigo03 = nullptr;
    QLabel *lblTrovate = nullptr;  // the count line (the searches only)
    QLineEdit *txtTrova = nullptr;
    QPushButton *btnTrova = nullptr;
    QListView *lstRecords = nullptr;
    QPushButton *btnChiudi = nullptr, *btnStampa = nullptr;

    // Where a double click hands the record it picks: the record at the 0-based index of the
    // open file. Without one the screen just closes.
    std::function<void(FileRecord &file, qint64 index)> onPick;
    // The record file of the editor that opens the list, where the lists of the open archive
    // read.
    QString openFile;

    // The edit of the criterion on a record field, and the frame that shows its focus.
    QLineEdit *criterion(int field) const;
    QWidget *criterionFrame(int field) const;
    // How many criteria the last search used: those filled, blanks aside.
    int criteriaUsed() const { return int(m_filled.size()); }

    // The lines listed, in list order, and the one selected (-1: none).
    QStringList lines() const;
    int selectedLine() const;
    void selectLine(int line);

public slots:
    void txtRicercaRapidaChange();
    void btnCercaClick();
    void btnTrovaClick();
    void lstRecordsDblClick();
    void btnStampaClick();
    void btnAnnullaClick();
    void btnChiudiClick();

protected:
    struct Settings
    {
        QString caption;
        QString subtitle;  // the banner's
        bool search;       // a criteria panel and a count line; else the list is built on showing
        qint64 recordSize;
        QString printTitle;  // the title of the printed list
        // The second command beside Chiudi, with its name and text: by default the list's print.
        QString commandName = QStringLiteral("btnStampa");
        QString commandText = QStringLiteral("Stampa");
        QString howToPick = QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic.");
        bool sorted = true;  // in the order of the lines; else as lineEntries gives them
        // The instruction strip over the list: by default how to find words in it.
        QString instruction = QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in "
                                             "elenco da cercare e premere il pulsante Trova.");
        QString instructionMore = QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di "
                                                 "ricerca, fare di nuovo clic su Trova.");
        Guida::Topic (*help)() = nullptr;  // the window's own help, behind a "?" beside the strip
    };
    // print puts the list on paper (the second command's default); null for a list that has
    // another command there.
    ResultListScreen(const Settings &settings, QWidget *parent, StampaElenco print);

    // The quick search over the text fields of Scheda from the first to last, listing each
    // record found with its line.
    template <class Scheda>
    void addQuickSearch(QString (*line)(const Scheda &), typename Scheda::Campo first, typename Scheda::Campo last);
    // The criteria of a record type, from its fields that have a place among them, in the
    // order of their places, which is the order Enter goes through them.
    template <class Scheda> void addCriteria();
    // True when every filled criterion occurs in its field (fieldText gives a field's text).
    bool criteriaMet(const std::function<QString(int field)> &fieldText) const;
    // The search's line of a record: made by line when the record meets every filled
    // criterion, a null text otherwise.
    template <class Scheda> QString lineIfMet(const QByteArray &bytes, QString (*line)(const Scheda &)) const;

    // Adds the lines of the list with what each stands for: by default the records of the file
    // that belong, with their lines, damaged records left out and noted. A file error ends the
    // reading and throws on.
    virtual void lineEntries(std::vector<ListEntry> &entries);
    // Records of the file at path that the reading left out as damaged: said once the list is
    // made.
    void noteLeftOut(const QString &path, qint64 records);
    // A double click on a line: by default the record goes to onPick and the screen closes.
    virtual void lineChosen(int row);
    // The second command beside Chiudi was pressed: by default the list is printed.
    virtual void commandClick();
    // The lines on paper: by default the list's lines as they are.
    virtual QStringList printedLines() const { return lines(); }
    const ListEntry &entryAt(int row) const;
    void refill();  // the list read again, the first line selected

    virtual QString filePath() const = 0;
    // The record's line when it belongs in the list, a null text when it does not.
    virtual QString lineFor(const QByteArray &record) const = 0;

    void FormShow() override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Criterion
    {
        QLineEdit *edit;
        QWidget *frame;
        int field;
    };
    void addCriterion(const LayoutField &campo, int field);
    void finishCriteria();
    QWidget *buildCriteriaPanel();
    QWidget *buildResultsPanel();
    void buildQuickSearch(std::vector<QuickIndex::Field> fields, std::function<QString(const QByteArray &)> line);
    // The records of the file, each handed to visit; damaged records are left out and noted.
    void readFile(const std::function<void(const QByteArray &record, qint64 index)> &visit);
    // Runs read, keeping what it found before a failure. A file that fails its check is noted
    // with the damage (false); any other file error throws on.
    bool reading(const std::function<void()> &read);
    // The quick search's records, read from the file when first needed: a file error is said,
    // and what was read before it is searched.
    QuickIndex &quickIndex();
    // Reads them as soon as the screen is in sight, so that the first key only searches memory;
    // a file not read whole is read again, and said, on the first key.
    void readAhead();
    // A new index of the file's records; failures as for reading.
    void fillQuickIndex();
    // The results panel in front of the criteria, its count line telling the lines listed.
    void showResults();
    // Enter on the quick search or the list: the selected line is picked as by a double click.
    void pickSelected();
    // Reads the whole file into the list, keeping the lines read before a failure. A file that
    // fails its check is noted with the damage (false); any other file error throws on.
    bool fillList();
    // The damage the last reading noted, in one warning, then forgotten.
    void warnOfDamage();

    Settings m_settings;
    std::vector<Criterion> m_criteria;
    std::vector<std::pair<int, QString>> m_filled;  // the criteria of the search under way
    QGridLayout *m_criteriaGrid = nullptr;
    FieldKeys *m_keys = nullptr;
    ResultLines *m_lines = nullptr;
    QString m_lastWord;
    QStringList m_damage;  // what the reading under way found damaged, one text a file
    StampaElenco m_print;
    std::vector<QuickIndex::Field> m_quickFields;
    std::function<QString(const QByteArray &)> m_quickLine;  // a record's line
    std::unique_ptr<QuickIndex> m_quick;
};

template <class Scheda>
void ResultListScreen::addQuickSearch(QString (*line)(const Scheda &), typename Scheda::Campo first,
                                      typename Scheda::Campo last)
{
    std::vector<QuickIndex::Field> fields;
    for (int f = first; f <= last; ++f) {
        const auto field = typename Scheda::Campo(f);
        fields.push_back({Scheda::offset(field), Scheda::capacity(field) + 1});
    }
    buildQuickSearch(std::move(fields), [line](const QByteArray &bytes) { return line(recordFrom<Scheda>(bytes)); });
}

template <class Scheda> void ResultListScreen::addCriteria()
{
    for (const auto field : fieldsByPlace<Scheda>([](const LayoutField &c) { return c.criterion.place; }))
        addCriterion(Scheda::campo(field), field);
    finishCriteria();
}

template <class Scheda>
QString ResultListScreen::lineIfMet(const QByteArray &bytes, QString (*line)(const Scheda &)) const
{
    const auto record = recordFrom<Scheda>(bytes);
    if (!criteriaMet([&record](int field) { return record.text(typename Scheda::Campo(field)); }))
        return {};
    return line(record);
}
