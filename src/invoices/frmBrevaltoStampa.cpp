#include "frmBrevalto.h"

#include "documents/GeneratoreDocumento.h"
#include "documents/StampaReport.h"

// The invoice on screen is the stored one whose ID the window holds, dated as its date picker
// shows.

void frmBrevalto::StampaWord_Click()
{
    CreaDocumentoFattura(this, DTPicker1->date(), IdCorrente());
}

void frmBrevalto::StampaFatturaReport()
{
    StampaReportFattura(this, DTPicker1->date(), IdCorrente());
}
