#pragma once
#include "ui/ScreenBase.h"

class ComandoImmagine;
class QLabel;
class QLineEdit;

// Makes a new, empty password archive in the program folder from the name the user types.
class TfrmCreaArchivio : public SchermataPrincipale
{
    Q_OBJECT
public:
    explicit TfrmCreaArchivio(QWidget *parent = nullptr);

    QLabel *icoIcona04 = nullptr;
    QLabel *icoIcona02 = nullptr;
    QLabel *icoIstruzioni = nullptr;
    QLabel *icoMano = nullptr;
    ComandoImmagine *imgGuida = nullptr;
    QLineEdit *txtFile = nullptr;
    ComandoImmagine *btnAnnulla = nullptr;
    ComandoImmagine *btnApplica = nullptr;

signals:
    // Made, and the user wants it open now (the screen stays as it is).
    void archivePicked(const QString &path, const QString &name);

public slots:
    // A file that cannot be made reaches the general error report.
    void btnApplicaClick();
    void btnAnnullaClick();
    void imgGuidaClick();

protected:
    void FormShow() override;

private:
    void createArchive();  // throws when the system refuses the file
};
