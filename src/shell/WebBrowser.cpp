/*
 * Shows web pages in a text browser. The browser asks loadResource for the page and each of its
 * pictures and style sheets. On a miss, loadResource starts an asynchronous fetch and answers with
 * a placeholder. When the reply ends, fetched stores it in m_cache and calls reload, so
 * loadResource is asked again and now answers from the cache. m_pending keeps one request per
 * address, and Refresh empties the cache to force new requests.
 */
#include "WebBrowser.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

WebBrowser::WebBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // Links are followed here, so that only web addresses are opened and nothing is handed to
    // other programs.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &WebBrowser::linkClicked);
}

bool WebBrowser::isWeb(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QUrl WebBrowser::absolute(const QUrl& url) const
{
    // A relative address is resolved against the page shown, so a page's pictures and links point
    // to its own site.
    if (url.isRelative() && source().isValid())
        return source().resolved(url);
    return url;
}

void WebBrowser::Navigate(const QUrl& url)
{
    const QUrl target = absolute(url);
    if (!isWeb(target))
        return;
    // This makes the browser call loadResource for the page, which starts the fetch and shows the
    // placeholder.
    setSource(target, QTextDocument::HtmlResource);
}

void WebBrowser::GoBack()
{
    if (isBackwardAvailable())
        backward();
}

void WebBrowser::GoForward()
{
    if (isForwardAvailable())
        forward();
}

void WebBrowser::Refresh()
{
    const QUrl current = source();
    if (!current.isValid())
        return;
    // Fetch the page and its pictures again.
    m_cache.clear();
    // With the cache empty, reload asks loadResource again, which fetches the page anew.
    reload();
}

void WebBrowser::linkClicked(const QUrl& url)
{
    const QUrl target = absolute(url);
    // A link to an anchor on the page already shown only scrolls and fetches nothing.
    if (target.hasFragment() && target.adjusted(QUrl::RemoveFragment) == source().adjusted(QUrl::RemoveFragment)) {
        scrollToAnchor(target.fragment());
        return;
    }
    Navigate(target);
}

QVariant WebBrowser::loadResource(int type, const QUrl& name)
{
    // The fragment is dropped, so a page and its anchors share one cache entry and one request.
    const QUrl url = absolute(name).adjusted(QUrl::RemoveFragment);
    if (!isWeb(url))
        return QVariant();
    const auto cached = m_cache.constFind(url);
    if (cached == m_cache.constEnd()) {
        fetch(url);
        if (type == QTextDocument::HtmlResource)
            return QStringLiteral("<p>Caricamento in corso...</p>");
        return QVariant();
    }
    // The page is answered even after a failure; pageText turns the error into a message page.
    if (type == QTextDocument::HtmlResource)
        return pageText(url, *cached);
    if (!cached->error.isEmpty())
        return QVariant();
    if (type == QTextDocument::ImageResource)
        return cached->data;
    if (type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(cached->data);
    return QVariant();
}

QString WebBrowser::pageText(const QUrl& url, const Resource& resource)
{
    if (!resource.error.isEmpty()) {
        return QStringLiteral("<h3>Impossibile visualizzare la pagina</h3><p>%1</p><p>%2</p>")
            .arg(url.toDisplayString().toHtmlEscaped(), resource.error.toHtmlEscaped());
    }
    const QString type = resource.contentType.toLower();
    if (type.startsWith(QLatin1String("text/plain")))
        return QStringLiteral("<pre>%1</pre>").arg(QString::fromUtf8(resource.data).toHtmlEscaped());
    // An empty content type is treated as HTML.
    if (!type.isEmpty() && !type.startsWith(QLatin1String("text/html"))
        && !type.startsWith(QLatin1String("application/xhtml"))) {
        return QStringLiteral("<h3>Contenuto non visualizzabile</h3><p>%1</p>")
            .arg(url.toDisplayString().toHtmlEscaped());
    }
    // The encoding comes from a byte-order mark or a charset declaration in the HTML, with UTF-8
    // as the fallback.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(resource.data);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(resource.data);
}

void WebBrowser::fetch(const QUrl& url)
{
    if (m_pending.contains(url))
        return;
    m_pending.insert(url);
    QNetworkRequest request(url);
    // Redirects are followed, except those from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // If no data arrives for 30 seconds, the transfer is aborted.
    request.setTransferTimeout(30000);
    QNetworkReply* reply = m_network.get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        // Aborting still emits finished, with an error, so the oversized resource is cached as a
        // failure.
        if (received > MaxResourceSize)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        // The reply is deleted later because this runs inside its own signal.
        reply->deleteLater();
        Resource resource;
        if (reply->error() != QNetworkReply::NoError) {
            resource.error = reply->errorString();
        } else {
            resource.data = reply->readAll();
            resource.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        }
        fetched(url, resource);
    });
}

void WebBrowser::fetched(const QUrl& url, const Resource& resource)
{
    // The address leaves m_pending before any reload, so isLoading is already false for a lone
    // page, and a later Refresh can fetch it again.
    m_pending.remove(url);
    m_cache.insert(url, resource);
    const QUrl shown = source().adjusted(QUrl::RemoveFragment);
    if (shown == url) {
        reload();
        if (!source().fragment().isEmpty())
            scrollToAnchor(source().fragment());
        emit pageLoaded(url);
        return;
    }
    // A picture of the page shown: lay the page out again with it.
    if (shown.isValid() && m_cache.contains(shown) && !m_pending.contains(shown))
        reload();
}
