#pragma once
// Pictures of a settings page in Chinese and in English, written to the test
// output folder, and the lookups the page tests share.
#include "imageprobe.h"
#include "pagecase.h"
#include "widgettestkit.h"

#include <QDir>
#include <QLabel>
#include <QTranslator>
#include <QtTest>

#include <functional>

namespace PageTest {

template <class T>
T* child(QWidget& page, const char* name)
{
    return page.findChild<T*>(QLatin1String(name));
}

// Every non-empty label text of the page, sorted.
inline QStringList labelTexts(QWidget& page)
{
    QStringList texts;
    for (QLabel* label : page.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    texts.sort();
    return texts;
}

// Shows `page` on white, saves <name>-zh.png, then stores sysLang en_US and
// installs the English translation, as the system page does, waits until
// `inEnglish` holds and saves <name>-en.png. Both pictures must carry the
// page's text in their upper and middle thirds, and differ where the labels are.
inline void savePictures(QWidget& page, const QString& name, const std::function<bool()>& inEnglish)
{
    const QString dir = WidgetTestKit::outputDir(name);
    page.resize(800, 560);
    page.setStyleSheet(QStringLiteral("%1 { background: white; }").arg(page.metaObject()->className()));
    page.setAttribute(Qt::WA_StyledBackground);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTest::qWait(200);  // the switches' thumbs slide into place
    const QImage chinese = page.grab().toImage();
    QVERIFY(chinese.save(QDir(dir).filePath(name + QStringLiteral("-zh.png"))));

    QTranslator english;
    QVERIFY(english.load(QLocale(QStringLiteral("en_US")), QStringLiteral("pexora"), QStringLiteral("_"),
                         QStringLiteral(":/i18n")));
    PageCase::store({"sysLang=en_US"});
    QCoreApplication::installTranslator(&english);
    const bool shown = QTest::qWaitFor(inEnglish, 5000);
    QTest::qWait(50);
    const QImage translated = page.grab().toImage();
    QCoreApplication::removeTranslator(&english);
    QVERIFY(shown);
    QVERIFY(translated.save(QDir(dir).filePath(name + QStringLiteral("-en.png"))));

    const int height = chinese.height() / chinese.devicePixelRatio();
    for (const QImage& image : {chinese, translated}) {
        QVERIFY(ImageProbe::inkPixels(image, QRect(60, 0, 300, height / 3), Qt::white) > 300);
        QVERIFY(ImageProbe::inkPixels(image, QRect(60, height / 3, 300, height / 3), Qt::white) > 300);
    }
    const QRect labels(60, 0, 260, height);
    QVERIFY(chinese.copy(labels) != translated.copy(labels));
    qInfo().noquote() << name << "pictures in" << dir;
}

}
