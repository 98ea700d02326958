#pragma once

#include <QString>

// The maker's web addresses and contact mail address. Each is a setting of the store (section
// "Indirizzi", one key each) so that an installation can point them at its own site; without a
// stored value the neutral default below applies.
//
//   key               default
//   SitoProduttore    https://www.example.com/
//   RisorseOnline     https://www.example.com/it/Brevalto/risorse_online.htm
//   Aggiornamenti     https://www.example.com/it/software/brevalto/aggiornamenti/index.asp
//   WebService        https://www.example.com/it/Brevalto/webServ/ws_home.htm
//   EmailContatto     brevalto@example.com

QString IndirizzoSitoProduttore();
QString IndirizzoRisorseOnline();
QString IndirizzoPaginaAggiornamenti();
QString IndirizzoWebService();
QString IndirizzoEmailContatto();

// The host name of the maker's site ("www.example.com").
QString HostSitoProduttore();

// The section of the store that holds them.
extern const QString SezioneIndirizzi;
