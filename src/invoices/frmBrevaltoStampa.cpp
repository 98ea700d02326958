#include "frmBrevalto.h"

#include "platform/RegistroFinestre.h"

// The invoice on screen is the stored one whose ID the window holds, dated as its date picker
// shows.

void frmBrevalto::StampaWord_Click()
{
    RegistroFinestre::finestre().documentoFattura(this, DTPicker1->date(), IdCorrente());
}

void frmBrevalto::StampaFatturaReport()
{
    RegistroFinestre::finestre().reportFattura(this, DTPicker1->date(), IdCorrente());
}
