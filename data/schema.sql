-- The tables of a Brevalto database. The program never creates them: the build and the
-- installation make an empty brevalto.mdb from this file.
-- Every text column compares without regard to case; keys are never reused.

CREATE TABLE Fatture (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Numero_Fattura TEXT COLLATE NOCASE,
  Data_Fattura TEXT COLLATE NOCASE,
  Anno INTEGER,
  Numero_Cliente INTEGER,
  Codice_Fiscale TEXT COLLATE NOCASE,
  Partita_IVA TEXT COLLATE NOCASE,
  Nome TEXT COLLATE NOCASE,
  Cognome_Ragione_Sociale TEXT COLLATE NOCASE,
  Indirizzo TEXT COLLATE NOCASE,
  CAP TEXT COLLATE NOCASE,
  Provincia TEXT COLLATE NOCASE,
  "Città" TEXT COLLATE NOCASE,
  Prestazione1 TEXT COLLATE NOCASE,
  Importo1 TEXT COLLATE NOCASE,
  Prestazione2 TEXT COLLATE NOCASE,
  Importo2 TEXT COLLATE NOCASE,
  Prestazione3 TEXT COLLATE NOCASE,
  Importo3 TEXT COLLATE NOCASE,
  Prestazione4 TEXT COLLATE NOCASE,
  Importo4 TEXT COLLATE NOCASE,
  Prestazione5 TEXT COLLATE NOCASE,
  Importo5 TEXT COLLATE NOCASE,
  Rivalsa TEXT COLLATE NOCASE,
  Dicitura_Rivalsa TEXT COLLATE NOCASE,
  Percentuale_Rivalsa TEXT COLLATE NOCASE,
  Importo_Rivalsa TEXT COLLATE NOCASE,
  Imponibile TEXT COLLATE NOCASE,
  Aliquota_IVA TEXT COLLATE NOCASE,
  Imposta_IVA TEXT COLLATE NOCASE,
  Spese TEXT COLLATE NOCASE,
  IVA_Spese TEXT COLLATE NOCASE,
  Importo_Spese TEXT COLLATE NOCASE,
  Articolo_Esenzione TEXT COLLATE NOCASE,
  Totale_Fattura TEXT COLLATE NOCASE,
  Ritenuta TEXT COLLATE NOCASE,
  Importo_Ritenuta TEXT COLLATE NOCASE,
  Percentuale_Ritenuta TEXT COLLATE NOCASE,
  Ritenuta_Su TEXT COLLATE NOCASE,
  Importo_Netto TEXT COLLATE NOCASE,
  Check_Pagamento TEXT COLLATE NOCASE,
  Pagamento TEXT COLLATE NOCASE
);
CREATE INDEX Fatture_Anno ON Fatture (Anno);
CREATE INDEX Fatture_Numero_Cliente ON Fatture (Numero_Cliente);

CREATE TABLE Clienti (
  Numero_Cliente INTEGER PRIMARY KEY AUTOINCREMENT,
  Cognome_Ragione_Sociale TEXT COLLATE NOCASE,
  Nome TEXT COLLATE NOCASE,
  Codice_Fiscale TEXT COLLATE NOCASE,
  Partita_IVA TEXT COLLATE NOCASE,
  Indirizzo TEXT COLLATE NOCASE,
  CAP TEXT COLLATE NOCASE,
  Provincia TEXT COLLATE NOCASE,
  "Città" TEXT COLLATE NOCASE,
  Telefono TEXT COLLATE NOCASE,
  Fax TEXT COLLATE NOCASE,
  email TEXT COLLATE NOCASE,
  Appunti TEXT COLLATE NOCASE
);
CREATE INDEX Clienti_Codice_Fiscale ON Clienti (Codice_Fiscale);
CREATE INDEX Clienti_Partita_IVA ON Clienti (Partita_IVA);

CREATE TABLE DatiIntestazione (
  Nome_Azienda TEXT COLLATE NOCASE,
  Indirizzo TEXT COLLATE NOCASE,
  Telefono TEXT COLLATE NOCASE,
  Fax TEXT COLLATE NOCASE,
  Codice_Fiscale TEXT COLLATE NOCASE,
  Partita_IVA TEXT COLLATE NOCASE,
  email TEXT COLLATE NOCASE,
  "Descrizione_Attività" TEXT COLLATE NOCASE,
  Banca TEXT COLLATE NOCASE,
  ABI TEXT COLLATE NOCASE,
  CAB TEXT COLLATE NOCASE,
  CC TEXT COLLATE NOCASE
);
