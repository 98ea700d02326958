#pragma once

#include <QHash>
#include <QNetworkAccessManager>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>

// The update window's browser: shows web pages (HTML and pictures) fetched over http or https,
// with back, forward and reload. It runs no scripts and follows only http and https links.
class WebBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit WebBrowser(QWidget* parent = nullptr);

    // Opens a page; an address that is not http or https is not followed.
    void Navigate(const QUrl& url);
    void GoBack();
    void GoForward();
    // Fetches the page shown again.
    void Refresh();

    // True while a page or one of its pictures is being fetched.
    bool isLoading() const { return !m_pending.isEmpty(); }

    // Largest page or picture fetched, in bytes.
    static constexpr qint64 MaxResourceSize = 8 * 1024 * 1024;

signals:
    // A page has arrived (or failed) and is shown.
    void pageLoaded(const QUrl& url);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    struct Resource {
        QByteArray data;
        QString contentType;
        QString error;
    };

    void fetch(const QUrl& url);
    void fetched(const QUrl& url, const Resource& resource);
    void linkClicked(const QUrl& url);
    QUrl absolute(const QUrl& url) const;
    static bool isWeb(const QUrl& url);
    static QString pageText(const QUrl& url, const Resource& resource);

    QNetworkAccessManager m_network;
    QHash<QUrl, Resource> m_cache;
    QSet<QUrl> m_pending;
};
