#pragma once

#include <QList>
#include <QString>
#include <Qt>

// The two invoice report layouts as data: the page, its sections and the controls of each
// section, placed in twips from the top-left corner of their section. Drawing them is the
// renderer's business; this file knows nothing of devices.

// A label's font as designed: the family ("Arial", "Tahoma"), the size in points and its style.
struct ReportFont {
    QString family;
    double pointSize = 8.25;
    bool bold = false;
    bool italic = false;
};

struct ReportControl {
    enum Kind { Label, Box, Line, Image };

    Kind kind = Label;
    QString name;
    int left = 0;
    int top = 0;
    int width = 0; // a line of width 0 is vertical
    int height = 0; // a line of height 0 is horizontal

    // Labels: top-aligned, transparent; the caption is replaced at print time when runTime is set.
    Qt::Alignment alignment = Qt::AlignLeft;
    ReportFont font;
    QString caption;
    bool runTime = false;

    // Boxes and lines: the outline's colour as 0xRRGGBB; a filled box is opaque in fillColor.
    quint32 lineColor = 0;
    bool filled = false;
    quint32 fillColor = 0;
};

struct ReportSection {
    enum Kind { ReportHeader, PageHeader, Detail, PageFooter, ReportFooter };

    QString name;
    Kind kind = Detail;
    int height = 0;
    QList<ReportControl> controls; // in drawing order: a later control lies over an earlier one
};

struct ReportLayout {
    QString name;
    // A4 portrait, with the same margin on each side; the controls use printableWidth of it.
    int pageWidth = 11906;
    int pageHeight = 16838;
    int margin = 1000;
    int printableWidth = 9630;
    QList<ReportSection> sections; // in the order of the layout

    int printableHeight() const { return pageHeight - 2 * margin; }
    // The top of a section on the page, from the top of the printable area: the sections follow
    // one another, except the page footer, which closes the page.
    int sectionTop(int index) const;
    // The control of that name in any section, with the index of its section; null when none.
    const ReportControl* control(const QString& name, int* section = nullptr) const;
};

// The Arial layout and the Tahoma layout.
const ReportLayout& DataReport1();
const ReportLayout& DataReport2();

// The layout a report-layout setting names: 1 or 2. Any other number names none.
const ReportLayout* ReportLayoutNumber(int number);

// The layout the setting's text names: "1" or "2", blanks around it allowed. Another whole number
// names none, without error. A text that is not a whole number names none and gives the message
// for the user in `error`.
const ReportLayout* ReportLayoutForSetting(const QString& setting, QString* error);
