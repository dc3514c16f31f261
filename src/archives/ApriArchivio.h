#pragma once
#include "ui/Finestre.h"

class ComandoImmagine;
class QLabel;
class QListWidget;

// Opens the archive of that file in the password editor, which takes the place of `from`.
void openArchiveEditor(QWidget *from, const QString &path);
// After an archive was made: "Aprire ora l'archivio «name»?"; true for Sì.
bool offerToOpen(QWidget *parent, const QString &name);

// The catalogue of the password archives in the program folder: open one in the record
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

public slots:
    void btnApriClick();
    void btnEliminaClick();
    void btnAnnullaClick();
    void imgGuidaClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    bool m_opening = false;  // closing by "Apri archivio": on to the editor
    void listArchives();
    QString selectedPath() const;
    // Warns, and answers false, when the list is empty or (with chooseFirst) nothing is selected.
    bool archiveChosen(const QString &chooseFirst);
};
