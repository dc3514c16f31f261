#pragma once
#include "archives/ArchivioAperto.h"
#include "archives/SchedaPassword.h"
#include "ui/RecordScreen.h"
#include "ui/Titolare.h"

class QLabel;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The working screen of one password archive: one record at a time in the controls, browsed,
// saved in place or appended, duplicated. The archive is the one the session has open (handed
// in by the screen set); the only memory of the position in it is the record number in
// lblPosizione.
class TfrmArchivioPassword : public RecordScreen
{
    Q_OBJECT
public:
    explicit TfrmArchivioPassword(QWidget *parent = nullptr);

    // The session's open archive, read each time the editor is shown.
    void setArchive(const ArchivioAperto *archive) { m_archive = archive; }
    // How the holder's button picks an account holder (the contacts book's search).
    void setHolderChooser(SceltaTitolare chooser) { m_chooseHolder = std::move(chooser); }

    // Commands of this editor alone (the rest are every record editor's)
    ComandoImmagine *cmdTrova = nullptr, *cmdStampa = nullptr, *cmdEsporta = nullptr, *cmdScadenze = nullptr;
    ComandoImmagine *cmdControllo = nullptr;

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
    ComandoImmagine *btnCopiaUtente = nullptr, *btnCopiaPassword = nullptr;   // copy to the clipboard, for a while
    ComandoImmagine *btnGenera = nullptr;                                     // a new password from the generator
    ComandoImmagine *btnDataCreazione = nullptr, *btnDataScadenza = nullptr;  // the calendar for the date beside
    ComandoImmagine *btnContatto = nullptr, *btnCodFisc = nullptr, *btnEmail = nullptr;
    QLabel *icoWeb = nullptr, *icoLucchetto = nullptr;

    // Hidden state
    QPushButton *btnFocus = nullptr;

public slots:
    void cmdGuidaClick();
    void cmdTrovaClick();
    void cmdScadenzeClick();
    void cmdControlloClick();
    void cmdStampaClick();
    void cmdEsportaClick();
    void btnSitoClick();
    void btnEmailClick();
    void btnCodFiscClick();
    void btnContattoClick();
    void btnPasswordClick();
    void btnRispostaClick();
    void btnFocusClick();
    void btnCopiaUtenteClick();
    void btnGeneraClick();
    void btnDataCreazioneClick();
    void btnDataScadenzaClick();
    void btnCopiaPasswordClick();

protected:
    void openAttachments(const AttachmentTexts &current,
                         const std::function<void(const AttachmentTexts &)> &apply) override;
    void FormShow() override;
    bool readyToSave() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildScreen();
    QWidget *buildToolbar();
    QWidget *buildFieldArea();
    QWidget *buildCredentialsPanel();
    QWidget *buildQuestionPanel();
    QLayout *buildHolderRow();
    void buildHiddenControls();
    QWidget *memoPanel(const QString &name, QLabel *label, QPlainTextEdit *memo);
    QHBoxLayout *besideButton(ComandoImmagine *TfrmArchivioPassword::*member, const char *name, Artwork::Icon icon,
                              void (TfrmArchivioPassword::*slot)(), const char *hint, QWidget *field);
    void buildRules();
    void copyToClipboard(const QLineEdit *field);
    QString archivePath() const;

    const ArchivioAperto *m_archive = nullptr;
    SceltaTitolare m_chooseHolder;
};
