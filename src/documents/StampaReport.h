#pragma once

#include <QDate>

class QWidget;

// Shows the stored invoice with this ID in the print preview of the report layout set now, dated
// `data` (the date the invoice window shows), from which the user prints it: checks the
// letterhead, reads the invoice and the letterhead, picks the layout and loads the logo. A layout
// setting that names no layout shows nothing; every failure is told to the user. `finestra` owns
// the preview.
void StampaReportFattura(QWidget* finestra, const QDate& data, qint64 id);
