/*
 * Builds the two invoice report layouts from one table of sections and one table of controls. Both
 * layouts share every position, size and fixed caption; they differ only in each label's font and
 * in the fill colour of the band under the column headings. build turns the tables into a
 * ReportLayout, and DataReport1 and DataReport2 each build theirs once and keep it.
 * ReportLayoutNumber and ReportLayoutForSetting pick one by number. Labels marked RunTime get no
 * text here; it is set when the report is printed.
 */
#include "ReportLayout.h"

namespace {
// The outlines of the boxes and lines, and the band under the column headings in each layout.
constexpr quint32 Grigio = 0x808080;
constexpr quint32 BandaLayout1 = 0xE0E0E0; // light grey
constexpr quint32 BandaLayout2 = 0xFFFF80; // light yellow

// None fills the font columns of boxes, lines and the image; build never reads the font of those
// controls.
struct Font {
    const char* family;
    double size;
    bool bold;
    bool italic;
};
constexpr Font A{"Arial", 8.25, false, false};
constexpr Font AB{"Arial", 8.25, true, false};
constexpr Font T{"Tahoma", 8.25, false, false};
constexpr Font TB{"Tahoma", 8.25, true, false};
constexpr Font TI{"Tahoma", 8.25, false, true};
constexpr Font None{"", 0, false, false};

// Where the caption comes from: fixed in the layout or set at print time.
constexpr const char* RunTime = nullptr;

// One control of both layouts. It carries its section, kind, name, position and size, and its
// label alignment. It also carries its font in layout 1 and in layout 2, and its caption: fixed
// text, RunTime, or empty for controls without text.
struct Row {
    int section; // index into the sections below
    ReportControl::Kind kind;
    const char* name;
    int left, top, width, height;
    Qt::Alignment alignment;
    Font font1, font2;
    const char* caption;
};

// Short aliases keep each row of the table on one line.
constexpr Qt::Alignment Left = Qt::AlignLeft;
constexpr Qt::Alignment Right = Qt::AlignRight;
constexpr Qt::Alignment Centre = Qt::AlignHCenter;

constexpr auto L = ReportControl::Label;
constexpr auto B = ReportControl::Box;
constexpr auto Ln = ReportControl::Line;

struct Section {
    const char* name;
    ReportSection::Kind kind;
    int height;
};
// The detail and the page footer hold nothing and take no room.
const Section sections[] = {
    {"Section4", ReportSection::ReportHeader, 4770}, {"Section2", ReportSection::PageHeader, 7245},
    {"Section1", ReportSection::Detail, 0},          {"Section3", ReportSection::PageFooter, 0},
    {"Section5", ReportSection::ReportFooter, 2340},
};
// Indices into sections, which must follow its order: Section4 is first, Section2 second and
// Section5 fifth. The detail and page footer get no controls, so they have no index.
constexpr int S4 = 0;
constexpr int S2 = 1;
constexpr int S5 = 4;

// Every control of both layouts, in the order of the layout, with its font in each.
const Row rows[] = {
    {S4, B, "Shape4", 0, 3000, 9630, 1770, Left, None, None, ""},
    {S4, L, "NomeDitta", 0, 0, 3969, 255, Left, {"Arial", 11.25, true, false}, {"Tahoma", 11.25, true, false}, RunTime},
    {S4, L, "DescrizioneAttività", 0, 300, 6705, 255, Left, {"Arial", 9, false, true}, {"Tahoma", 9, false, true},
     RunTime},
    {S4, L, "IndirizzoDitta", 0, 660, 6705, 255, Left, A, TI, RunTime},
    {S4, L, "TelefonoDitta", 495, 1005, 2100, 255, Left, A, TI, RunTime},
    {S4, L, "FaxDitta", 3195, 1005, 2805, 255, Left, A, TI, RunTime},
    {S4, L, "Label1", 0, 1005, 405, 270, Left, AB, TB, "Tel."},
    {S4, L, "Label2", 2700, 1005, 390, 270, Right, AB, TB, "FAX"},
    {S4, L, "EMail", 765, 1575, 2805, 255, Left, A, TI, RunTime},
    {S4, L, "Label4", 30, 1575, 570, 270, Left, AB, TB, "e-mail"},
    {S4, L, "CFDitta", 495, 1260, 2100, 255, Left, A, TI, RunTime},
    {S4, L, "Label5", 0, 1260, 570, 270, Left, AB, TB, "C.F."},
    {S4, L, "PIDitta", 3210, 1260, 2205, 255, Left, A, TI, RunTime},
    {S4, L, "Label7", 2700, 1260, 390, 270, Right, AB, TB, "P.I."},
    {S4, L, "Label3", 120, 3150, 540, 255, Left, AB, TB, "Data"},
    {S4, L, "Data", 690, 3150, 1695, 255, Left, A, A, RunTime},
    {S4, L, "Label8", 5955, 3150, 540, 255, Left, AB, TB, "Spett."},
    {S4, L, "Cognome", 6570, 3150, 3030, 255, Left, A, T, RunTime},
    {S4, L, "IndirizzoCliente", 6555, 3465, 3030, 255, Left, A, T, RunTime},
    {S4, L, "Indirizzo2", 6555, 3795, 3030, 255, Left, A, T, RunTime},
    {S4, L, "CFCliente", 6555, 4095, 3030, 255, Left, A, T, RunTime},
    {S4, L, "PICliente", 6555, 4410, 3030, 255, Left, A, T, RunTime},
    {S4, L, "Label9", 5925, 4440, 540, 255, Centre, AB, TB, "P.I."},
    {S4, L, "Label10", 5925, 4125, 540, 255, Centre, AB, TB, "C.F."},
    {S4, ReportControl::Image, "ImageLogo", 6945, 45, 2640, 2025, Left, None, None, ""},
    {S4, Ln, "Line2", 5795, 3000, 0, 1770, Left, None, None, ""},

    {S2, B, "Shape5", 0, 5850, 9630, 1395, Left, None, None, ""},
    {S2, B, "Shape3", 0, 0, 9630, 405, Left, None, None, ""},
    {S2, B, "Shape2", 0, 750, 9630, 5100, Left, None, None, ""},
    {S2, B, "Shape1", 0, 405, 9630, 345, Left, None, None, ""},
    {S2, L, "Label11", 60, 90, 900, 255, Left, AB, TB, "Fattura n°"},
    {S2, L, "NumeroFattura", 1035, 105, 2265, 255, Left, A, A, RunTime},
    {S2, L, "Descrizione1", 90, 960, 7065, 300, Left, A, T, RunTime},
    {S2, L, "Descrizione2", 90, 1350, 7065, 300, Left, A, T, RunTime},
    {S2, L, "Descrizione3", 90, 1755, 7065, 300, Left, A, T, RunTime},
    {S2, L, "Descrizione4", 90, 2160, 7065, 300, Left, A, T, RunTime},
    {S2, L, "Descrizione5", 90, 2535, 7065, 300, Left, A, T, RunTime},
    {S2, L, "Importo1", 7305, 945, 2265, 300, Right, A, T, RunTime},
    {S2, L, "Importo2", 7305, 1335, 2265, 300, Right, A, T, RunTime},
    {S2, L, "Importo3", 7305, 1740, 2265, 300, Right, A, T, RunTime},
    {S2, L, "Importo4", 7305, 2145, 2265, 300, Right, A, T, RunTime},
    {S2, L, "Importo5", 7305, 2535, 2265, 300, Right, A, T, RunTime},
    {S2, L, "Label12", 90, 2940, 7065, 300, Left, A, T, "Imponibile"},
    {S2, L, "Imponibile", 7305, 2940, 2265, 300, Right, A, T, RunTime},
    {S2, L, "Rivalsa", 90, 3345, 7065, 300, Left, A, T, RunTime},
    {S2, L, "ImportoRivalsa", 7305, 3345, 2265, 300, Right, A, T, RunTime},
    {S2, L, "AliquotaIVA", 90, 3735, 7065, 300, Left, A, T, RunTime},
    {S2, L, "ImpostaIVA", 7305, 3735, 2265, 300, Right, A, T, RunTime},
    {S2, L, "SpeseAnticipate", 90, 4140, 7065, 300, Left, A, T, RunTime},
    {S2, L, "ImportoSpeseAnticipate", 7305, 4140, 2265, 300, Right, A, T, RunTime},
    {S2, L, "Label13", 90, 4545, 7065, 300, Left, A, T, "Totale comprensivo di IVA"},
    {S2, L, "TotaleFattura", 7305, 4545, 2265, 300, Right, A, T, RunTime},
    {S2, L, "RitenutaAcconto", 90, 4935, 7065, 300, Left, A, T, RunTime},
    {S2, L, "ImportoRitenuta", 7305, 4935, 2265, 300, Right, A, T, RunTime},
    {S2, L, "label", 90, 5445, 7065, 300, Left, A, TB, "Totale Dovuto"},
    {S2, L, "TotaleDovuto", 7305, 5445, 2265, 300, Right, AB, TB, RunTime},
    {S2, Ln, "Line1", 0, 5265, 9630, 0, Left, None, None, ""},
    {S2, Ln, "Line4", 30, 4470, 9600, 0, Left, None, None, ""},
    {S2, Ln, "Line3", 15, 2865, 9615, 0, Left, None, None, ""},
    {S2, L, "Pagamento", 90, 6285, 8505, 915, Left, A, T, RunTime},
    {S2, L, "TitoloPagamento", 90, 5925, 2265, 300, Left, AB, TB, RunTime},
    {S2, L, "Label14", 90, 465, 2265, 240, Left, AB, TB, "Descrizione"},
    {S2, L, "Label15", 7320, 465, 2265, 240, Right, AB, TB, "Importi"},
    {S2, Ln, "Line7", 7275, 420, 0, 5445, Left, None, None, ""},

    {S5, L, "Label6", 60, 2070, 7230, 270, Left, A, A, "Fattura Realizzata con BREVALTO 4"},
};

// Copies every section, then puts each row's control into its section. Labels take font1 when
// number is 1 and font2 otherwise, and Shape1 takes the band colour of the chosen layout.
ReportLayout build(int number)
{
    ReportLayout layout;
    layout.name = QStringLiteral("DataReport%1").arg(number);
    // Sections go in first and in table order, so that each row's section index finds its section
    // further down.
    for (const Section& s : sections)
        layout.sections.append({QString::fromUtf8(s.name), s.kind, s.height, {}});
    for (const Row& r : rows) {
        ReportControl c;
        c.kind = r.kind;
        c.name = QString::fromUtf8(r.name);
        c.left = r.left;
        c.top = r.top;
        c.width = r.width;
        c.height = r.height;
        if (r.kind == ReportControl::Label) {
            // Any number other than 1 takes the second font; only 1 and 2 reach build.
            const Font& f = number == 1 ? r.font1 : r.font2;
            c.alignment = r.alignment;
            c.font = {QString::fromLatin1(f.family), f.size, f.bold, f.italic};
            // A RunTime row has a null caption pointer, so its caption stays empty here and is
            // filled at print time.
            c.runTime = r.caption == RunTime;
            c.caption = c.runTime ? QString() : QString::fromUtf8(r.caption);
        } else if (r.kind != ReportControl::Image) {
            c.lineColor = Grigio;
        }
        // Shape1 is the band under the "Descrizione" and "Importi" headings and the only filled
        // control. Its colour is the one thing besides the fonts that tells the two layouts apart.
        if (c.name == QLatin1String("Shape1")) {
            c.filled = true;
            c.fillColor = number == 1 ? BandaLayout1 : BandaLayout2;
        }
        // Relies on r.section matching the order in which the sections were appended above.
        layout.sections[r.section].controls.append(c);
    }
    return layout;
}
} // namespace

// The page footer sits at the bottom of the printable height. Any other section starts after the
// heights of those before it, the page footer left out. Here the page header starts at 4770, and
// the report footer at 4770 + 7245 + 0 = 12015.
int ReportLayout::sectionTop(int index) const
{
    if (sections.at(index).kind == ReportSection::PageFooter)
        return printableHeight() - sections.at(index).height;
    int top = 0;
    for (int i = 0; i < index; ++i) {
        if (sections.at(i).kind != ReportSection::PageFooter)
            top += sections.at(i).height;
    }
    return top;
}

// Searches section by section, in order, and returns the first control with that name, giving its
// section index when asked; it returns null when none matches. The pointer points into this
// layout's own list, so it lasts as long as the layout does.
const ReportControl* ReportLayout::control(const QString& name, int* section) const
{
    for (int s = 0; s < sections.size(); ++s) {
        for (const ReportControl& c : sections.at(s).controls) {
            if (c.name == name) {
                if (section)
                    *section = s;
                return &c;
            }
        }
    }
    return nullptr;
}

const ReportLayout& DataReport1()
{
    // Built on the first call and kept for the rest of the program. C++ runs this first
    // initialisation only once, even when several threads make that first call.
    static const ReportLayout layout = build(1);
    return layout;
}

const ReportLayout& DataReport2()
{
    static const ReportLayout layout = build(2);
    return layout;
}

// Any number other than 1 or 2 gives null.
const ReportLayout* ReportLayoutNumber(int number)
{
    switch (number) {
    case 1:
        return &DataReport1();
    case 2:
        return &DataReport2();
    default:
        return nullptr;
    }
}

const ReportLayout* ReportLayoutForSetting(const QString& setting, QString* error)
{
    // The setting is trimmed and read as a 64-bit whole number, then compared before the cast to
    // int, so a huge value cannot wrap round to 1 or 2. " 2 " gives DataReport2. "abc" or "2.0"
    // gives null with the message in error. "3" gives null and leaves error untouched.
    bool number = false;
    const qlonglong n = setting.trimmed().toLongLong(&number);
    if (!number) {
        if (error)
            *error = QStringLiteral("Modello di stampa non valido.");
        return nullptr;
    }
    return n == 1 || n == 2 ? ReportLayoutNumber(int(n)) : nullptr;
}
