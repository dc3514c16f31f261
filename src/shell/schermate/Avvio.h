#pragma once
#include "ui/ScreenBase.h"

class ComandoImmagine;
class ModificaImpostazioni;
class QLabel;

// The main menu: asks for the contacts book, the creation of an archive and the catalogue of
// archives, and opens the information, notice, help and settings windows. The screen set
// answers what it asks for; closing it ends the program.
class TfrmAvvio : public SchermataPrincipale
{
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget *parent = nullptr);
    // The settings the settings window changes (the program's, handed by the screen set).
    void setSettings(ModificaImpostazioni *settings) { m_settings = settings; }

    QLabel *imgIcona = nullptr;
    QLabel *imgTitolo = nullptr;
    QLabel *imgSottotitolo = nullptr;
    ComandoImmagine *imgContatti = nullptr, *btnContatti = nullptr, *appContatti = nullptr;
    ComandoImmagine *imgCrea = nullptr, *btnCrea = nullptr, *appCrea = nullptr;
    ComandoImmagine *imgApri = nullptr, *btnApri = nullptr, *appApri = nullptr;
    QLabel *linSepara01 = nullptr;
    QLabel *linSepara02 = nullptr;
    ComandoImmagine *imgInfo = nullptr;
    ComandoImmagine *imgGuida = nullptr;
    ComandoImmagine *imgImpostazioni = nullptr;  // the settings, beside the help
    ComandoImmagine *imgCopie = nullptr;         // the daily copies, beside the settings
    ComandoImmagine *imgImporta = nullptr;       // a new archive from another keeper's export
    ComandoImmagine *imgSito = nullptr;
    ComandoImmagine *imgCopyright = nullptr;
    ComandoImmagine *imgEsci = nullptr;

signals:
    void contactsWanted();
    void newArchiveWanted();
    void catalogueWanted();
    // An archive just imported, to be opened now.
    void archivePicked(const QString &path, const QString &name);

public slots:
    void imgContattiClick();
    void imgCreaClick();
    void imgApriClick();
    void imgInfoClick();
    void imgCopyrightClick();
    void imgGuidaClick();
    void imgImpostazioniClick();
    void imgCopieClick();
    void imgImportaClick();
    void imgSitoClick();
    void imgEsciClick();

private:
    ComandoImmagine *command(const QString &name, const QPixmap &picture, const QString &caption,
                             void (TfrmAvvio::*handler)());
    void addMnemonics();

    ModificaImpostazioni *m_settings = nullptr;
};
