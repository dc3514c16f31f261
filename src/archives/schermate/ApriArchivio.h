#pragma once
#include "archives/ArchivioAperto.h"
#include "ui/ScreenBase.h"

class ComandoImmagine;
class QLabel;
class QListWidget;

// The archive of that file as the editor opens it: the path trimmed, the name the catalogue
// lists.
ArchivioAperto archiveOf(const QString &path);
// After an archive was made: "Aprire ora l'archivio «name»?"; true for Sì.
bool offerToOpen(QWidget *parent, const QString &name);

// The catalogue of the password archives in the program folder: choose one for the record
// editor, or delete one.
class TfrmApriArchivio : public SchermataPrincipale
{
    Q_OBJECT
public:
    explicit TfrmApriArchivio(QWidget *parent = nullptr);

    QLabel *icoIcona04 = nullptr;
    QLabel *icoIstruzioni = nullptr;
    QLabel *icoMano = nullptr;
    ComandoImmagine *imgGuida = nullptr;
    ComandoImmagine *btnElimina = nullptr;
    QListWidget *lstFiles = nullptr;
    QLabel *lblCreati = nullptr;
    ComandoImmagine *btnAnnulla = nullptr;
    ComandoImmagine *btnApri = nullptr;

signals:
    // Closed by "Apri archivio" with an archive chosen (instead of closed()).
    void archivePicked(const QString &path, const QString &name);

public slots:
    void btnApriClick();
    void btnEliminaClick();
    void btnAnnullaClick();
    void imgGuidaClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    bool m_opening = false;  // closing by "Apri archivio": an archive chosen
    void listArchives();
    QString selectedPath() const;
    // Warns, and answers false, when the list is empty or (with chooseFirst) nothing is selected.
    bool archiveChosen(const QString &chooseFirst);
};
