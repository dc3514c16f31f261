#pragma once
// The program's screen set: one instance of each screen class, created at start-up in a fixed
// order. The first, the login screen, is the main window. Screens reach each other through it.
class TfrmPassword;
class TfrmAvvio;
class TfrmAllegaCartella;
class TfrmApriArchivio;
class TfrmArchivioPassword;
class TfrmCalendario;
class TfrmCambiaPassword;
class TfrmCodFisc;
class TfrmCreaArchivio;
class TfrmExpPassword;
class TfrmGuida;
class TfrmInfo;
class TfrmPartitaIva;
class TfrmSegnalati;
class TfrmSplash;
class TfrmStampaCredenziali;
class TfrmTrovaPassword;
class TfrmClienti;
class TfrmCarta;
class TfrmIban;
class TfrmRicontatta;
class TfrmExpClienti;
class TfrmTrovaClienti;

struct Schermate
{
    Schermate();
    ~Schermate();
    Schermate(const Schermate &) = delete;
    Schermate &operator=(const Schermate &) = delete;

    TfrmPassword *frmPassword = nullptr;
    TfrmAvvio *frmAvvio = nullptr;
    TfrmAllegaCartella *frmAllegaCartella = nullptr;
    TfrmApriArchivio *frmApriArchivio = nullptr;
    TfrmArchivioPassword *frmArchivioPassword = nullptr;
    TfrmCalendario *frmCalendario = nullptr;
    TfrmCambiaPassword *frmCambiaPassword = nullptr;
    TfrmCodFisc *frmCodFisc = nullptr;
    TfrmCreaArchivio *frmCreaArchivio = nullptr;
    TfrmExpPassword *frmExpPassword = nullptr;
    TfrmGuida *frmGuida = nullptr;
    TfrmInfo *frmInfo = nullptr;
    TfrmPartitaIva *frmPartitaIva = nullptr;
    TfrmSegnalati *frmSegnalati = nullptr;
    TfrmSplash *frmSplash = nullptr;
    TfrmStampaCredenziali *frmStampaCredenziali = nullptr;
    TfrmTrovaPassword *frmTrovaPassword = nullptr;
    TfrmClienti *frmClienti = nullptr;
    TfrmCarta *frmCarta = nullptr;
    TfrmIban *frmIban = nullptr;
    TfrmRicontatta *frmRicontatta = nullptr;
    TfrmExpClienti *frmExpClienti = nullptr;
    TfrmTrovaClienti *frmTrovaClienti = nullptr;
};

// The screen set in use (the one most recently created and not yet destroyed).
Schermate &screens();
