#include "TypedDate.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <optional>

namespace {
constexpr int Giorno = 0;
constexpr int Mese = 1;
constexpr int Anno = 2;

using Parti = std::array<QString, 3>;   // the digits typed for day, month and year; empty: not typed

bool soloCifre(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The runs of digits between separators, empty ones included; nothing when another character
// stands in the text.
std::optional<QStringList> gruppi(const QString& typed)
{
    static const QRegularExpression separatore(QStringLiteral("\\s*[/.\\-]\\s*|\\s+"));
    const QStringList out = typed.trimmed().split(separatore);
    for (const QString& g : out) {
        if (!soloCifre(g))
            return std::nullopt;
    }
    return out;
}

// Places the groups into the parts from `da` on, a run of digits longer than its part going on
// into the next parts. False when they do not fit in the parts left, or when a run would leave a
// year beginning with 0: what was typed is then a whole date.
bool colloca(const QStringList& groups, int da, Parti& parti)
{
    int parte = da;
    for (const QString& g : groups) {
        QString resto = g;
        while (!resto.isEmpty()) {
            if (parte > Anno)
                return false;
            if (parte == Anno) {
                const bool fromARun = resto.size() < g.size();
                if (resto.size() > 4 || (fromARun && resto.size() == 4 && resto.startsWith(QLatin1Char('0'))))
                    return false;
                parti[Anno] = resto;
                resto.clear();
            } else {
                parti[size_t(parte)] = resto.left(2);
                resto.remove(0, 2);
            }
            ++parte;
        }
    }
    return true;
}

std::optional<int> anno(const QString& digits, TwoDigitYear rule, int currentYear)
{
    if (digits.size() == 4)
        return digits.toInt();
    if (digits.size() != 2)
        return std::nullopt;
    const int yy = digits.toInt();
    if (rule == TwoDigitYear::In2000s)
        return 2000 + yy;
    const int y = currentYear - currentYear % 100 + yy;
    return y > currentYear ? y - 100 : y;
}
} // namespace

QDate ReadTypedDate(const QString& typed, int fromPart, const QDate& shown, TwoDigitYear rule, int currentYear)
{
    const std::optional<QStringList> groups = gruppi(typed);
    if (!groups)
        return QDate();

    // A separator typed after the last part ("15/") adds no part; a part left empty is no date.
    QStringList g = *groups;
    if (g.size() > 1 && g.last().isEmpty())
        g.removeLast();
    for (const QString& part : g) {
        if (part.isEmpty())
            return QDate();
    }

    Parti parti;
    if (g.size() == 3 && g[0].size() == 4 && g[1].size() <= 2 && g[2].size() <= 2) {
        parti = {g[2], g[1], g[0]};
    } else if (!colloca(g, fromPart, parti)) {
        parti = Parti();
        if (!colloca(g, Giorno, parti))
            return QDate();
    }

    // The parts not typed stay as the box showed them.
    if (!shown.isValid()) {
        for (const QString& p : parti) {
            if (p.isEmpty())
                return QDate();
        }
    }
    const int day = parti[Giorno].isEmpty() ? shown.day() : parti[Giorno].toInt();
    const int month = parti[Mese].isEmpty() ? shown.month() : parti[Mese].toInt();
    int year = shown.isValid() ? shown.year() : 0;
    if (!parti[Anno].isEmpty()) {
        const std::optional<int> y = anno(parti[Anno], rule, currentYear);
        if (!y)
            return QDate();
        year = *y;
    }
    // QDate takes no day 0, no month 13 and no 31 April: an impossible date stays invalid.
    return QDate(year, month, day);
}
