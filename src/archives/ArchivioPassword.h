/*
 * Declares the password archive screen as a SchermataPrincipale whose widgets are public raw
 * pointers, each starting null, so other code can reach the controls directly. The picture
 * commands and the buttons beside fields each have a matching public slot. FormShow and FormClose
 * override the base class's show and close hooks, and eventFilter lets the screen watch events of
 * the objects it is installed on. Records move between the controls and the archive through
 * m_records, an editor of TSchedaPassword records that the screen owns.
 */
#pragma once
#include "archives/SchedaPassword.h"
#include "ui/Aspetto.h"
#include "ui/Finestre.h"
#include "ui/RecordEditor.h"

#include <memory>

// Forward declarations are enough here because the header only holds pointers to these classes.
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class FieldKeys;
class HintStrip;

// The working screen of one password archive: one record at a time in the controls, browsed,
// saved in place or appended, duplicated. The archive is the file named by lblFile; the only
// memory of the position in it is the record number in lblPosizione.
class TfrmArchivioPassword : public SchermataPrincipale
{
    Q_OBJECT
public:
    // Explicit so that a QWidget pointer never turns into a screen by accident; with no parent,
    // the screen is a top-level window.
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
    // Sixteen caption labels, as many as the sixteen edits and memos declared above.
    QLabel *lblCampo01 = nullptr, *lblCampo02 = nullptr, *lblCampo03 = nullptr, *lblCampo04 = nullptr;
    QLabel *lblCampo05 = nullptr, *lblCampo06 = nullptr, *lblCampo07 = nullptr, *lblCampo08 = nullptr;
    QLabel *lblCampo09 = nullptr, *lblCampo10 = nullptr, *lblCampo11 = nullptr, *lblCampo12 = nullptr;
    QLabel *lblCampo13 = nullptr, *lblCampo14 = nullptr, *lblCampo15 = nullptr, *lblCampo16 = nullptr;
    // Six buttons of the same picture-command type as the toolbar, each with its own slot below.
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

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildScreen();
    QWidget *buildToolbar();
    QWidget *buildTitleBand();
    QWidget *buildFieldArea();
    QWidget *buildCredentialsPanel();
    QWidget *buildQuestionPanel();
    QLayout *buildHolderRow();
    void buildHiddenControls();
    QWidget *memoPanel(const QString &name, QLabel *label, QPlainTextEdit *memo);
    // member is a reference to the pointer field, so the helper can set the screen's own member;
    // slot must be a member function of this class that takes no arguments and returns nothing.
    QLayout *besideButton(ComandoImmagine *&member, const QString &name, Artwork::Icon icon,
                          void (TfrmArchivioPassword::*slot)(), const char *hint, QWidget *field);
    void buildRules();
    bool calendarKey(QLineEdit *field, const QString &tag, int key);
    QString archivePath() const;
    bool requiredFieldsFilled();

    // Only forward-declared, so the screen holds these by pointer alone.
    HintStrip *m_hints = nullptr;
    FieldKeys *m_keys = nullptr;
    // Sole owner of the record editor, freed together with the screen; RecordEditor.h is included
    // above, so the unique_ptr's deleter sees the complete type.
    std::unique_ptr<RecordEditor<TSchedaPassword>> m_records;
};
