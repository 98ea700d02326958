/*
 * Resolves each of the maker's addresses from the settings store, falling back to a built-in
 * default, and takes the host name out of the site address.
 */
#include "IndirizziWeb.h"

#include "base/platform/AppInfo.h"
#include "base/platform/Settings.h"

#include <QUrl>

const QString SezioneIndirizzi = QStringLiteral("Indirizzi");

namespace {
// Reads the key from the "Indirizzi" section and trims it. An empty result or the literal text
// "False" gives the default; any other text is returned as stored, with no check that it is a
// valid address.
QString indirizzo(const char* key, const char* defaultValue)
{
    const QString stored = GetSetting(AppName, SezioneIndirizzi, QLatin1String(key)).trimmed();
    if (stored.isEmpty() || stored == QLatin1String("False"))
        return QLatin1String(defaultValue);
    return stored;
}
} // namespace

QString IndirizzoSitoProduttore()
{
    return indirizzo("SitoProduttore", "https://www.example.com/");
}

QString IndirizzoRisorseOnline()
{
    return indirizzo("RisorseOnline", "https://www.example.com/it/Brevalto/risorse_online.htm");
}

QString IndirizzoPaginaAggiornamenti()
{
    return indirizzo("Aggiornamenti", "https://www.example.com/it/software/brevalto/aggiornamenti/index.asp");
}

QString IndirizzoWebService()
{
    return indirizzo("WebService", "https://www.example.com/it/Brevalto/webServ/ws_home.htm");
}

QString IndirizzoEmailContatto()
{
    return indirizzo("EmailContatto", "brevalto@example.com");
}

QString HostSitoProduttore()
{
    const QUrl url(IndirizzoSitoProduttore());
    // A stored value with no scheme, such as a bare host name, parses as a path with an empty
    // host. In that case the whole address is returned unchanged.
    return url.host().isEmpty() ? IndirizzoSitoProduttore() : url.host();
}
