#pragma once

#include "base/documents/ReportLayout.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>

class QFont;
class QPagedPaintDevice;
class QPainter;

// Draws a report layout with its captions and logo on any paint device: a printer, a PDF writer,
// an image. All drawing is in twips; the device's resolution gives the scale, so every device
// shows the same page.

// The logo as the report draws it in the layout's image frame.
struct ReportLogo {
    QImage image; // null: no logo
    QRectF rect;  // where it is drawn, in twips from the frame's top-left corner; the frame cuts what passes it
};

// Loads the logo at `path` for the image frame `ImageLogo` of `layout`: when `adatta` is set,
// fitted into the frame with its proportions kept and centred, where the letterhead window's
// preview shows it (RidimensionaImmagine); otherwise at its own size (15 twips a pixel) from the
// frame's top-left corner, cut at the frame. A large picture is read scaled down or cut to what is
// drawn, never held whole. An empty path gives no logo and no error. A file that cannot be the
// logo (EsaminaLogo, told before any of it is decoded) or whose picture cannot be read gives no
// logo and, in `error`, the message that refuses it (RifiutoLogo), as the letterhead window tells it.
ReportLogo LoadReportLogo(const ReportLayout& layout, const QString& path, bool adatta, QString* error);

// One invoice ready to draw: its layout, the captions of the labels filled at print time (label
// name -> text; a missing one is empty) and the logo.
struct InvoiceReport {
    const ReportLayout* layout = nullptr;
    QHash<QString, QString> captions;
    ReportLogo logo;
};

// The installed face that stands in for a designed font: Liberation Sans for Arial (same
// metrics), DejaVu Sans Condensed for Tahoma (the nearest in width). Its size is in twips, the
// unit PaintReport draws in.
QFont ReportQFont(const ReportFont& font);

// Sets a printer or PDF writer to the layout's page: A4 portrait with its margins. False when the
// device refuses part of it (a printer that cannot print so close to the edge keeps its own
// margins).
bool SetUpReportPage(QPagedPaintDevice& device, const ReportLayout& layout);

// Draws the one page of the report. The painter's origin is the top-left corner of the printable
// area, as on a printer or PDF writer set up by SetUpReportPage. A label's text, each tab in it a
// blank, is wrapped at words within the label and drawn at the label's size when it fits, else
// smaller, down to 6 points, until every line fits whole; what does not fit at 6 points is left
// out by whole lines, the last one shown ending with "…". No line is cut at the label's edge.
void PaintReport(QPainter& painter, const InvoiceReport& report);

// Draws the report on a device whose page is already set up (the print preview's printer). False
// when the painting cannot start or does not end well (a printer that fails).
bool DrawReport(QPaintDevice& device, const InvoiceReport& report);

// Sets up the device's page and draws the report on it: one page.
bool PrintReport(QPagedPaintDevice& device, const InvoiceReport& report);

// Writes the report as a one-page PDF file; an existing file is replaced only by a complete one.
// False with the message for the user in `error` when the file cannot be written.
bool WriteReportPdf(const QString& path, const InvoiceReport& report, QString* error);

// The whole page, margins included, as a picture at `dpi` dots per inch on white paper.
QImage RenderReportImage(const InvoiceReport& report, int dpi);
