#include "ReportRenderer.h"

#include "base/documents/RidimensionaImmagine.h"
#include "base/platform/FileCompleto.h"
#include "documents/LetturaImmagine.h"
#include "platform/Caratteri.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <cmath>

namespace {
constexpr double TwipsPerInch = 1440.0;
// A picture's own size: one pixel is 15 twips, as on the 96-dpi screen it was chosen on.
constexpr int TwipsPerLogoPixel = 15;
// A fitted logo is read at no more than this resolution of the place it fills: print needs no
// more, and fewer pixels decode and go into a PDF faster.
constexpr int LogoDpi = 300;
// The outlines of boxes and lines: one pixel of the designer's screen.
constexpr double LineWidth = 15.0;

QColor colour(quint32 rgb)
{
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

// A label's text is drawn at its designed size when it fits; otherwise smaller, a quarter of a
// point at a time, down to 6 points. Sizes are in twips, as ReportQFont gives them.
constexpr int SmallestTextSize = 120;
constexpr int TextSizeStep = 5;
// Room for the rounding of measured widths and heights, in twips.
constexpr double FitTolerance = 0.01;
const QChar Ellipsis(0x2026);

// A label's text as it is drawn: the font at the size chosen and the lines that are shown.
struct FittedText {
    QFont font;
    QStringList lines;
};

// The text without the blanks and line breaks that end it, which show nothing.
QString withoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

// Line breaks as the label shows them: CR LF and lone CR or LF each break the line. Blank lines
// at the end show nothing and take no room. A tab is a blank: a label has no tab stops, and a
// tab laid out to the next stop of a text layout would take the room of many words.
QString lines(const QString& text)
{
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QChar::LineSeparator);
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return withoutTrailingBlanks(s);
}

// The height that `count` lines take in `metrics`: the last one needs no room below it.
double linesHeight(qsizetype count, const QFontMetricsF& metrics)
{
    return (count - 1) * metrics.lineSpacing() + metrics.height();
}

// Wraps `text` within the width of `box` in `font` and gives its lines, without the blanks that
// end them. True when every line is no wider than the box and all of them fit in its height. One
// line always has the height it needs: the label was made for one line of its font, though a
// face's ascent and descent may pass its height a little.
bool wrap(const QString& text, const QFont& font, const QSizeF& box, QTextOption::WrapMode mode,
          const QPaintDevice* device, QStringList* wrapped)
{
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(mode);
    layout.setTextOption(option);
    bool fits = true;
    wrapped->clear();
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        fits = fits && line.naturalTextWidth() <= box.width() + FitTolerance;
        wrapped->append(withoutTrailingBlanks(text.mid(line.textStart(), line.textLength())));
    }
    layout.endLayout();
    return fits
           && (wrapped->size() == 1
               || linesHeight(wrapped->size(), QFontMetricsF(font, device)) <= box.height() + FitTolerance);
}

// The last line shown of a text that goes on: it ends with an ellipsis, for which words leave
// its end where there is no room; a word alone on its line leaves letters.
QString continued(QString line, const QFontMetricsF& metrics, double width)
{
    while (!line.isEmpty() && metrics.horizontalAdvance(line + Ellipsis) > width + FitTolerance) {
        const qsizetype blank = line.lastIndexOf(QLatin1Char(' '));
        line = withoutTrailingBlanks(blank > 0 ? line.left(blank) : line.chopped(1));
    }
    return line + Ellipsis;
}

// The largest size, down to the smallest, at which the text fits the label's box, wrapped at
// words, and its lines. What does not fit even at the smallest size is left out by whole lines,
// with words longer than the box broken where the box ends; the first line is always shown.
FittedText fit(const ReportControl& c, const QSizeF& box, const QString& text, const QPaintDevice* device)
{
    FittedText fitted{ReportQFont(c.font), {}};
    const int smallest = qMin(fitted.font.pixelSize(), SmallestTextSize);
    for (int size = fitted.font.pixelSize(); size > smallest; size -= TextSizeStep) {
        fitted.font.setPixelSize(size);
        if (wrap(text, fitted.font, box, QTextOption::WordWrap, device, &fitted.lines))
            return fitted;
    }
    fitted.font.setPixelSize(smallest);
    if (wrap(text, fitted.font, box, QTextOption::WrapAtWordBoundaryOrAnywhere, device, &fitted.lines))
        return fitted;
    const QFontMetricsF metrics(fitted.font, device);
    qsizetype shown = 1;
    while (shown < fitted.lines.size() && linesHeight(shown + 1, metrics) <= box.height() + FitTolerance)
        ++shown;
    if (shown < fitted.lines.size()) {
        fitted.lines.resize(shown);
        fitted.lines.last() = continued(fitted.lines.last(), metrics, box.width());
    }
    return fitted;
}

void drawLabel(QPainter& painter, const QRectF& box, const ReportControl& c, const QString& text)
{
    const QString shown = lines(text);
    if (shown.isEmpty())
        return;
    const FittedText fitted = fit(c, box.size(), shown, painter.device());
    const QFontMetricsF metrics(fitted.font, painter.device());
    painter.setFont(fitted.font);
    painter.setPen(Qt::black);
    // Each line whole, from the label's top, aligned as the label says.
    double baseline = box.top() + metrics.ascent();
    for (const QString& line : fitted.lines) {
        double left = box.left();
        if (c.alignment & Qt::AlignRight)
            left = box.right() - metrics.horizontalAdvance(line);
        else if (c.alignment & Qt::AlignHCenter)
            left = box.left() + (box.width() - metrics.horizontalAdvance(line)) / 2;
        painter.drawText(QPointF(left, baseline), line);
        baseline += metrics.lineSpacing();
    }
}

void drawBox(QPainter& painter, const QRectF& box, const ReportControl& c)
{
    painter.save();
    if (c.filled)
        painter.fillRect(box, colour(c.fillColor));
    QPen pen(colour(c.lineColor), LineWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The outline lies inside the box, as the designer drew it.
    painter.drawRect(box.adjusted(LineWidth / 2, LineWidth / 2, -LineWidth / 2, -LineWidth / 2));
    painter.restore();
}

void drawLine(QPainter& painter, const QRectF& box, const ReportControl& c)
{
    painter.save();
    QPen pen(colour(c.lineColor), LineWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.restore();
}

void drawLogo(QPainter& painter, const QRectF& frame, const ReportLogo& logo)
{
    if (logo.image.isNull())
        return;
    painter.save();
    painter.setClipRect(frame, Qt::IntersectClip);
    painter.drawImage(logo.rect.translated(frame.topLeft()), logo.image);
    painter.restore();
}
} // namespace

ReportLogo LoadReportLogo(const ReportLayout& layout, const QString& path, bool adatta, QString* error)
{
    ReportLogo logo;
    if (path.isEmpty())
        return logo;
    // Refused before any of it is decoded, as the letterhead window refuses it.
    const EsameLogo esame = EsaminaLogo(path);
    if (!esame.motivo.isEmpty()) {
        if (error)
            *error = RifiutoLogo(path, esame.motivo);
        return logo;
    }
    const ReportControl* frame = layout.control(QStringLiteral("ImageLogo"));
    if (!frame)
        return logo;
    QImageReader reader(path);
    const QSize own = esame.dimensione;
    if (adatta) {
        // Never distorted: the picture's own size and the frame's, both in twips, fitted as the
        // preview fits them. More pixels than print needs are not read.
        const std::optional<RiquadroImmagine> fitted =
            RidimensionaImmagine(float(own.width() * TwipsPerLogoPixel), float(own.height() * TwipsPerLogoPixel),
                                 float(frame->width), float(frame->height));
        if (fitted) {
            logo.rect = QRectF(fitted->x, fitted->y, fitted->larghezza, fitted->altezza);
            const QSize enough(int(std::lround(logo.rect.width() * LogoDpi / TwipsPerInch)),
                               int(std::lround(logo.rect.height() * LogoDpi / TwipsPerInch)));
            const QSize read = own.boundedTo(enough.expandedTo(QSize(1, 1)));
            if (read != own)
                reader.setScaledSize(read);
        }
    } else {
        // Only the top-left part that the frame shows is read.
        const QSize shown((frame->width + TwipsPerLogoPixel - 1) / TwipsPerLogoPixel,
                          (frame->height + TwipsPerLogoPixel - 1) / TwipsPerLogoPixel);
        const QSize read = own.boundedTo(shown);
        if (read != own)
            reader.setClipRect(QRect(QPoint(0, 0), read));
        logo.rect = QRectF(0, 0, read.width() * TwipsPerLogoPixel, read.height() * TwipsPerLogoPixel);
    }
    logo.image = LeggiImmagine(reader);
    if (logo.image.isNull()) {
        logo = ReportLogo();
        if (error)
            *error = RifiutoLogo(path, MotivoImmagineIlleggibile(reader));
    }
    return logo;
}

QFont ReportQFont(const ReportFont& font)
{
    QFont f(FamigliaCarattere(font.family));
    // Points are 20 twips; sizes such as 8.25 are whole numbers of twips.
    f.setPixelSize(int(std::lround(font.pointSize * 20)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    // Unhinted outlines lay the text out alike on screen, printer and PDF.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

bool SetUpReportPage(QPagedPaintDevice& device, const ReportLayout& layout)
{
    // One step at a time: a printer that cannot print that close to the edge still gets A4.
    const double margin = layout.margin / 20.0; // points
    bool ok = device.setPageSize(QPageSize(QPageSize::A4));
    ok = device.setPageOrientation(QPageLayout::Portrait) && ok;
    return device.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Point) && ok;
}

void PaintReport(QPainter& painter, const InvoiceReport& report)
{
    if (!report.layout)
        return;
    const ReportLayout& layout = *report.layout;
    painter.save();
    const QPaintDevice* device = painter.device();
    painter.scale(device->logicalDpiX() / TwipsPerInch, device->logicalDpiY() / TwipsPerInch);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    for (int s = 0; s < layout.sections.size(); ++s) {
        const int top = layout.sectionTop(s);
        for (const ReportControl& c : layout.sections.at(s).controls) {
            const QRectF box(c.left, top + c.top, c.width, c.height);
            switch (c.kind) {
            case ReportControl::Label:
                drawLabel(painter, box, c, c.runTime ? report.captions.value(c.name) : c.caption);
                break;
            case ReportControl::Box:
                drawBox(painter, box, c);
                break;
            case ReportControl::Line:
                drawLine(painter, box, c);
                break;
            case ReportControl::Image:
                drawLogo(painter, box, report.logo);
                break;
            }
        }
    }
    painter.restore();
}

bool DrawReport(QPaintDevice& device, const InvoiceReport& report)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PaintReport(painter, report);
    return painter.end();
}

bool PrintReport(QPagedPaintDevice& device, const InvoiceReport& report)
{
    if (!report.layout)
        return false;
    SetUpReportPage(device, *report.layout);
    return DrawReport(device, report);
}

bool WriteReportPdf(const QString& path, const InvoiceReport& report, QString* error)
{
    // Made in memory, then written whole: a write of the PDF writer that fails goes unnoticed.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    bool ok = buffer.open(QIODevice::WriteOnly);
    if (ok) {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Brevalto 4"));
        ok = PrintReport(writer, report);
    }
    ok = ok && ScriviFileCompleto(path, pdf);
    if (!ok && error)
        *error = QStringLiteral("Impossibile scrivere il file PDF: ") + path;
    return ok;
}

QImage RenderReportImage(const InvoiceReport& report, int dpi)
{
    if (!report.layout)
        return QImage();
    const ReportLayout& layout = *report.layout;
    const double scale = dpi / TwipsPerInch;
    QImage image(int(std::ceil(layout.pageWidth * scale)), int(std::ceil(layout.pageHeight * scale)),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(layout.margin * scale, layout.margin * scale);
    PaintReport(painter, report);
    return image;
}
