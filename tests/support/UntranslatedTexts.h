#pragma once

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QTranslator>

// The texts Qt asks to have translated that no catalogue translates, as "context: text". Made
// before the program installs its translators, it is the last one asked: only for a text every
// other one left in English. Qt asks from other threads too (the file dialogs' type column).
class UntranslatedTexts : public QTranslator {
public:
    UntranslatedTexts() { QCoreApplication::installTranslator(this); }
    ~UntranslatedTexts() override { QCoreApplication::removeTranslator(this); }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // Qt asks every catalogue which way its language is written; no dialog shows that.
        if (sourceText && *sourceText && qstrcmp(sourceText, "QT_LAYOUT_DIRECTION") != 0) {
            const QString text = QLatin1String(context) + QLatin1String(": ") + QString::fromUtf8(sourceText);
            QMutexLocker lock(&m_mutex);
            if (!m_texts.contains(text))
                m_texts << text;
        }
        return QString();
    }

    bool isEmpty() const override { return false; }

    QStringList texts() const
    {
        QMutexLocker lock(&m_mutex);
        return m_texts;
    }

private:
    mutable QMutex m_mutex;
    mutable QStringList m_texts;
};
