#pragma once
// A translation that marks every text it is asked for, so a test sees which
// texts a window took through the translation system, and which it did not.
#include <QCoreApplication>
#include <QSet>
#include <QStringList>
#include <QTranslator>

class MarkingTranslator : public QTranslator {
public:
    static QString mark(const QString& source) { return QStringLiteral("«%1»").arg(source); }
    // Each text marked, sorted.
    static QStringList marked(const QStringList& sources)
    {
        QStringList all;
        for (const QString& source : sources)
            all << mark(source);
        all.sort();
        return all;
    }

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        if (!sourceText || !*sourceText)
            return QString();
        asked.insert(QString::fromLatin1(context) + QLatin1Char(':') + QString::fromUtf8(sourceText));
        return mark(QString::fromUtf8(sourceText));
    }
    bool isEmpty() const override { return false; }

    // "context:source" of every text asked for.
    mutable QSet<QString> asked;
};

// Installs the translator for the lifetime of the object; installing and
// removing it send every widget a LanguageChange.
class InstalledTranslator {
public:
    InstalledTranslator() { QCoreApplication::installTranslator(&translator); }
    ~InstalledTranslator() { QCoreApplication::removeTranslator(&translator); }
    InstalledTranslator(const InstalledTranslator&) = delete;
    InstalledTranslator& operator=(const InstalledTranslator&) = delete;
    MarkingTranslator translator;
};
