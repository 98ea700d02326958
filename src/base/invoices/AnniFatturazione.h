#pragma once

#include <QString>
#include <QStringList>

// The billing years the program works with. The invoice's date picker accepts dates up to the end
// of the last of them; the year lists of the invoice search and of the listings offer every year
// from the first year of the program's invoices to that same last year.

constexpr int PrimoAnnoElencato = 2004;
constexpr int UltimoAnnoFatturazione = 2099;

// "2004", "2005", ... up to the last billing year, in this order.
inline QStringList AnniElencati()
{
    QStringList anni;
    for (int anno = PrimoAnnoElencato; anno <= UltimoAnnoFatturazione; ++anno)
        anni << QString::number(anno);
    return anni;
}
