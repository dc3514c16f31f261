#include "shell/Schermate.h"

#include "shell/Password.h"
#include "shell/Avvio.h"
#include "attachments/AllegaCartella.h"
#include "archives/ApriArchivio.h"
#include "archives/ArchivioPassword.h"
#include "attachments/Calendario.h"
#include "shell/CambiaPassword.h"
#include "validators/CodFisc.h"
#include "archives/CreaArchivio.h"
#include "output/ExpPassword.h"
#include "shell/Guida.h"
#include "shell/Info.h"
#include "validators/PartitaIva.h"
#include "archives/Segnalati.h"
#include "shell/Splash.h"
#include "archives/StampaCredenziali.h"
#include "archives/TrovaPassword.h"
#include "contacts/Clienti.h"
#include "validators/Carta.h"
#include "validators/Iban.h"
#include "contacts/Ricontatta.h"
#include "output/ExpClienti.h"
#include "contacts/TrovaClienti.h"
#include "ui/TastoInvio.h"

#include <QCoreApplication>

namespace {
Schermate *g_current = nullptr;
}

Schermate::Schermate()
{
    g_current = this;
    returnPressesFocusedButtons(QCoreApplication::instance());
    frmPassword = new TfrmPassword;
    frmAvvio = new TfrmAvvio;
    frmAllegaCartella = new TfrmAllegaCartella;
    frmApriArchivio = new TfrmApriArchivio;
    frmArchivioPassword = new TfrmArchivioPassword;
    frmCalendario = new TfrmCalendario;
    frmCambiaPassword = new TfrmCambiaPassword;
    frmCodFisc = new TfrmCodFisc;
    frmCreaArchivio = new TfrmCreaArchivio;
    frmExpPassword = new TfrmExpPassword;
    frmGuida = new TfrmGuida;
    frmInfo = new TfrmInfo;
    frmPartitaIva = new TfrmPartitaIva;
    frmSegnalati = new TfrmSegnalati;
    frmSplash = new TfrmSplash;
    frmStampaCredenziali = new TfrmStampaCredenziali;
    frmTrovaPassword = new TfrmTrovaPassword;
    frmClienti = new TfrmClienti;
    frmCarta = new TfrmCarta;
    frmIban = new TfrmIban;
    frmRicontatta = new TfrmRicontatta;
    frmExpClienti = new TfrmExpClienti;
    frmTrovaClienti = new TfrmTrovaClienti;
}

Schermate::~Schermate()
{
    delete frmTrovaClienti;
    delete frmExpClienti;
    delete frmRicontatta;
    delete frmIban;
    delete frmCarta;
    delete frmClienti;
    delete frmTrovaPassword;
    delete frmStampaCredenziali;
    delete frmSplash;
    delete frmSegnalati;
    delete frmPartitaIva;
    delete frmInfo;
    delete frmGuida;
    delete frmExpPassword;
    delete frmCreaArchivio;
    delete frmCodFisc;
    delete frmCambiaPassword;
    delete frmCalendario;
    delete frmArchivioPassword;
    delete frmApriArchivio;
    delete frmAllegaCartella;
    delete frmAvvio;
    delete frmPassword;
    if (g_current == this)
        g_current = nullptr;
}

Schermate &screens()
{
    Q_ASSERT(g_current);
    return *g_current;
}
