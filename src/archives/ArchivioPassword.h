#pragma once
#include "archives/SchedaPassword.h"
#include "ui/Aspetto.h"
#include "ui/Finestre.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <array>
#include <vector>

class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The working screen of one password archive: one record at a time in the controls, browsed,
// saved in place or appended, duplicated. The archive is the file named by lblFile; the only
// memory of the position in it is the record number in lblPosizione.
class TfrmArchivioPassword : public SchermataPrincipale
{
    Q_OBJECT
public:
    explicit TfrmArchivioPassword(QWidget *parent = nullptr);

    // Commands
    ComandoImmagine *cmdNuovo = nullptr, *cmdDuplica = nullptr, *cmdSalva = nullptr, *cmdTrova = nullptr;
    ComandoImmagine *cmdFile = nullptr, *cmdStampa = nullptr;
    ComandoImmagine *cmdPrimo = nullptr, *cmdIndietro = nullptr, *cmdAvanti = nullptr, *cmdUltimo = nullptr;
    ComandoImmagine *cmdEsporta = nullptr, *cmdScadenze = nullptr, *cmdGuida = nullptr, *cmdEsci = nullptr;
    QLabel *lblPosizione = nullptr;  // record number shown; empty for a record not yet saved
    QLabel *lblNome = nullptr;       // archive name

    // Fields
    QLineEdit *txtTitolo = nullptr, *txtURL = nullptr, *txtProprietario = nullptr, *txtDescrizione = nullptr;
    QLineEdit *txtUtente = nullptr, *txtCreazione = nullptr, *txtPassword = nullptr, *txtScadenza = nullptr;
    QLineEdit *txtDomanda = nullptr, *txtRisposta = nullptr;
    QPlainTextEdit *txtUtilizzate = nullptr, *txtNote = nullptr;
    QLineEdit *txtIntestatario = nullptr, *txtCodFisc = nullptr, *txtEmail = nullptr, *txtTel = nullptr;
    QLabel *lblCampo01 = nullptr, *lblCampo02 = nullptr, *lblCampo03 = nullptr, *lblCampo04 = nullptr;
    QLabel *lblCampo05 = nullptr, *lblCampo06 = nullptr, *lblCampo07 = nullptr, *lblCampo08 = nullptr;
    QLabel *lblCampo09 = nullptr, *lblCampo10 = nullptr, *lblCampo11 = nullptr, *lblCampo12 = nullptr;
    QLabel *lblCampo13 = nullptr, *lblCampo14 = nullptr, *lblCampo15 = nullptr, *lblCampo16 = nullptr;
    ComandoImmagine *btnSito = nullptr, *btnPassword = nullptr, *btnRisposta = nullptr;
    ComandoImmagine *btnContatto = nullptr, *btnCodFisc = nullptr, *btnEmail = nullptr;
    QLabel *icoWeb = nullptr, *icoLucchetto = nullptr;

    // Hidden state
    QLabel *lblFile = nullptr;  // full path of the open archive, set by the catalogue
    QLabel *lblFile01 = nullptr, *lblFile02 = nullptr, *lblFile03 = nullptr;
    QLabel *lblDesc01 = nullptr, *lblDesc02 = nullptr, *lblDesc03 = nullptr;
    QPushButton *btnFocus = nullptr;

    QLabel *panInfo = nullptr;  // status hints

public slots:
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdDuplicaClick();
    void cmdEsciClick();
    void cmdGuidaClick();
    void cmdTrovaClick();
    void cmdScadenzeClick();
    void cmdStampaClick();
    void cmdEsportaClick();
    void cmdFileClick();
    void btnSitoClick();
    void btnEmailClick();
    void btnCodFiscClick();
    void btnContattoClick();
    void btnPasswordClick();
    void btnRispostaClick();
    void btnFocusClick();
    void txtCodFiscTyping();
    void txtEmailTyping();

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One row per single-line edit: its record field (which gives the maximum length), its
    // resting colour, where the Enter key sends the focus, and the calendar tag of the two
    // date fields, whose keys open the calendar instead.
    struct FieldRule
    {
        QLineEdit *edit;
        TSchedaPassword::Campo field;
        QColor resting;
        QWidget *next;
        QString calendarTag;
    };

    void buildScreen();
    QWidget *buildToolbar();
    QWidget *buildTitleBand();
    QWidget *buildFieldArea();
    QWidget *buildCredentialsPanel();
    QWidget *buildQuestionPanel();
    QLayout *buildHolderRow();
    QWidget *buildHintStrip();
    void buildHiddenControls();
    QWidget *memoPanel(const QString &name, QLabel *label, QPlainTextEdit *memo);
    QLayout *smallButton(ComandoImmagine *&member, const QString &name, Artwork::Icon icon,
                         void (TfrmArchivioPassword::*slot)(), const char *hint, QWidget *field);
    QWidget *background(QWidget *shape, const QString &name, const QString &style);
    void addHint(QWidget *control, const char *hint);
    void buildRules();
    const FieldRule *ruleFor(QObject *object) const;
    bool fieldEvent(const FieldRule &rule, QEvent *event);
    bool calendarKey(const FieldRule &rule, int key);
    void hintEvent(QObject *watched, QEvent *event);

    void clearRecord();
    void showRecord(FilePassword &file, qint64 index);
    TSchedaPassword currentRecord() const;
    QString archivePath() const;
    bool requiredFieldsFilled();
    template <typename Action> void navigate(Action action);

    std::vector<FieldRule> m_rules;
    std::array<QWidget *, TSchedaPassword::NumeroCampi> m_recordControls{};
    QHash<QObject *, QString> m_hints;
    QSet<QObject *> m_backgrounds;
};
