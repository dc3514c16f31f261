#pragma once
#include "contacts/SchedaContatto.h"
#include "output/Report.h"
#include "ui/RecordScreen.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class SegnoControllo;

// The contacts book: one contact at a time in the controls, browsed, saved in place or
// appended, duplicated, its codes checked and its attachments kept. The file is always
// Contatti.pro in the program folder; the only memory of the position in it is the record
// number in lblPosizione.
class TfrmClienti : public RecordScreen
{
    Q_OBJECT
public:
    explicit TfrmClienti(QWidget *parent = nullptr);

    // Commands of this editor alone (the rest are every record editor's)
    ComandoImmagine *cmdTrova = nullptr, *cmdAnteprima = nullptr, *cmdStampa = nullptr, *cmdPDF = nullptr;
    ComandoImmagine *cmdRicontatta = nullptr, *cmdEsporta = nullptr, *cmdImporta = nullptr;

    // Section 1: the person
    QLineEdit *txtCliente = nullptr, *txtDataNasc = nullptr, *txtComuneNasc = nullptr;
    QComboBox *txtProvNasc = nullptr;
    QLineEdit *txtSesso = nullptr, *txtRecapito = nullptr, *txtIndirizzoRes = nullptr;
    QComboBox *txtProvRes = nullptr;
    QLineEdit *txtComuneRes = nullptr, *txtCapRes = nullptr, *txtEstremi = nullptr;
    // Section 2: telephones and mail
    QLineEdit *txtTelCasa = nullptr, *txtTelUff = nullptr, *txtTelCel = nullptr, *txtFax = nullptr, *txtEmail = nullptr;
    // Section 3: codes and payment
    QLineEdit *txtCodFisc = nullptr, *txtCarta = nullptr, *txtScadeCarta = nullptr, *txtPartitaIva = nullptr;
    QLineEdit *txtIban = nullptr;
    // Beside the codes: whether each passes its check, set when the user leaves the field.
    SegnoControllo *sgnCodFisc = nullptr, *sgnPartitaIva = nullptr, *sgnIban = nullptr, *sgnCarta = nullptr;
    // Section 4: document and work
    QLineEdit *txtDocumento = nullptr, *txtOccupazione = nullptr, *txtCivile = nullptr, *txtTitoli = nullptr;
    QLineEdit *txtProdotti = nullptr, *txtZona = nullptr;
    // Section 5: what is pending
    QLineEdit *txtQuestioni = nullptr;
    QCheckBox *chkRicontatta = nullptr;
    QLineEdit *txtNote = nullptr;

    // The focus frames, one per text field.
    QWidget *effCliente = nullptr, *effDataNasc = nullptr, *effComuneNasc = nullptr, *effProvNasc = nullptr;
    QWidget *effSesso = nullptr, *effRecapito = nullptr, *effIndirizzoRes = nullptr, *effProvRes = nullptr;
    QWidget *effComuneRes = nullptr, *effCapRes = nullptr, *effEstremi = nullptr, *effTelCasa = nullptr;
    QWidget *effTelUff = nullptr, *effTelCel = nullptr, *effFax = nullptr, *effEmail = nullptr;
    QWidget *effCodFisc = nullptr, *effCarta = nullptr, *effScadeCarta = nullptr, *effPartitaIva = nullptr;
    QWidget *effIban = nullptr, *effDocumento = nullptr, *effOccupazione = nullptr, *effCivile = nullptr;
    QWidget *effTitoli = nullptr, *effProdotti = nullptr, *effZona = nullptr, *effQuestioni = nullptr;
    QWidget *effNote = nullptr;

    // Field captions
    QLabel *lblCampo01 = nullptr, *lblCampo02 = nullptr, *lblCampo03 = nullptr, *lblCampo04 = nullptr;
    QLabel *lblCampo05 = nullptr, *lblCampo06 = nullptr, *lblCampo07 = nullptr, *lblCampo08 = nullptr;
    QLabel *lblCampo09 = nullptr, *lblCampo10 = nullptr, *lblCampo11 = nullptr, *lblCampo12 = nullptr;
    QLabel *lblCampo13 = nullptr, *lblCampo14 = nullptr, *lblCampo15 = nullptr, *lblCampo16 = nullptr;
    QLabel *lblCampo17 = nullptr, *lblCampo18 = nullptr, *lblCampo19 = nullptr, *lblCampo20 = nullptr;
    QLabel *lblCampo21 = nullptr, *lblCampo22 = nullptr, *lblCampo23 = nullptr, *lblCampo24 = nullptr;
    QLabel *lblCampo25 = nullptr, *lblCampo26 = nullptr, *lblCampo27 = nullptr, *lblCampo28 = nullptr;
    QLabel *lblCampo29 = nullptr;

    // Buttons beside the fields
    ComandoImmagine *btnCodFisc = nullptr, *btnCarta = nullptr, *btnPartitaIva = nullptr, *btnIban = nullptr;
    ComandoImmagine *btnEmail = nullptr;
    QLabel *icoEmail = nullptr, *imgDecoro = nullptr;

    // The contact card, as last filled.
    Report::Template repScheda;

    // The 112 province codes both province fields offer.
    static const QStringList province;

public slots:
    void cmdGuidaClick();
    void cmdTrovaClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdPDFClick();
    void cmdRicontattaClick();
    void cmdEsportaClick();
    void cmdImportaClick();
    void btnCodFiscClick();
    void btnPartitaIvaClick();
    void btnIbanClick();
    void btnCartaClick();
    void btnEmailClick();

protected:
    void openAttachments(const AttachmentTexts &current,
                         const std::function<void(const AttachmentTexts &)> &apply) override;
    bool readyToSave() override;

private:
    QWidget *buildFieldArea();
    QWidget *buildCommandColumn();
    QWidget *section(int number, Artwork::Icon picture, QGridLayout *&grid);
    void buildPersonSection(QGridLayout *grid);
    void buildContactSection(QGridLayout *grid);
    void buildCodesSection(QGridLayout *grid);
    void buildWorkSection(QGridLayout *grid);
    void buildPendingSection(QGridLayout *grid);
    template <class Field>
    QLayout *field(Field *&member, QWidget *&frame, QLabel *&caption, const char *name, const char *captionName,
                   TSchedaContatto::Campo campo, ComandoImmagine *button = nullptr);
    void buildRules();
    // The card filled from the controls as they stand, laid out.
    Report::Prepared preparedCard(bool forPdf);
};
