/*
 * Checks where qDebug() lines end up as the log window's choices change: the file Log.txt, the
 * window's text view or standard error. The message handler belongs to the whole process, so the
 * tests that switch it put the default back before they end, or later tests would inherit it. A
 * last pair of tests covers the limit on how much text the view holds.
 */
#include "testenv.h"
#include "utils/loghandler.h"
#include "widget/logwidget.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>

namespace {
// A Qt message handler is a plain function pointer and cannot capture anything, so it reports
// through this global.
bool g_sawOther = false;
void otherHandler(QtMsgType, const QMessageLogContext&, const QString&) { g_sawOther = true; }
}

class TestLogWidget : public QObject {
    Q_OBJECT
private slots:
    void switchBeforeWindowExistsChangesNothing()
    {
        TestEnv env;
        qInstallMessageHandler(otherHandler);
        LogWidget::logSwitch(true);
        // Cleared after the switch, so only the message below can set it and nothing logged during
        // the switch counts.
        g_sawOther = false;
        qDebug() << "still mine";
        QVERIFY(g_sawOther);
        // A null pointer brings back Qt's own handler.
        qInstallMessageHandler(nullptr);
    }

    void switchWithWindowInstallsHandlers()
    {
        TestEnv env;
        LogWidget window;
        LogWidget::logSwitch(true);
        qDebug() << "to the file";
        QVERIFY(TestEnv::readFile(env.path(QStringLiteral("Log.txt"))).contains("to the file"));
        // Switching off must stop the file at once: the next line may not appear in it.
        LogWidget::logSwitch(false);
        qDebug() << "to stderr";
        QVERIFY(!TestEnv::readFile(env.path(QStringLiteral("Log.txt"))).contains("to stderr"));
        ZymLog::restoreDefaultHandler();
    }

    void formAndWindowChoiceShowsLines()
    {
        TestEnv env;
        LogWidget window;
        QCOMPARE(window.windowTitle(), QStringLiteral("日志窗口"));
        auto* toWindow = window.findChild<QRadioButton*>(QStringLiteral("radioButton_toControl"));
        QVERIFY(toWindow && toWindow->isChecked());
        auto* view = window.findChild<QPlainTextEdit*>(QStringLiteral("plainTextEdit"));
        QVERIFY(view);
        // The button is already checked, so this click leaves the selection as it was and can act
        // only through its clicked signal.
        toWindow->click();
        qDebug() << "shown in the window";
        QTRY_VERIFY(view->toPlainText().contains(QStringLiteral("shown in the window")));

        window.findChild<QRadioButton*>(QStringLiteral("radioButton_ToDebug"))->click();
        qDebug() << "to standard error only";
        // The settings page's log switch may put the file handler back; the
        // window still shows nothing until "输出至窗口" is chosen again.
        LogWidget::logSwitch(true);
        qDebug() << "to the file, not the window";
        // Lines may reach the view through the event loop, so pending events are run first.
        // Otherwise a line still on its way would make the checks for its absence pass.
        QCoreApplication::processEvents();
        ZymLog::restoreDefaultHandler();
        const QByteArray file = TestEnv::readFile(env.path(QStringLiteral("Log.txt")));
        QVERIFY(!file.contains("to standard error only"));
        QVERIFY(file.contains("to the file, not the window"));
        QVERIFY(!view->toPlainText().contains(QStringLiteral("to standard error only")));
        QVERIFY(!view->toPlainText().contains(QStringLiteral("to the file, not the window")));
    }

    void viewIsBounded_data()
    {
        QTest::addColumn<int>("held");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("at the bound") << LogWidget::kMaxViewCharacters << false;
        // The length is judged before the new line is added: text exactly at the bound stays, one
        // character more is wiped.
        QTest::newRow("one over") << LogWidget::kMaxViewCharacters + 1 << true;
    }
    void viewIsBounded()
    {
        QFETCH(int, held);
        QFETCH(bool, cleared);
        LogWidget window;
        auto* view = window.findChild<QPlainTextEdit*>(QStringLiteral("plainTextEdit"));
        view->setPlainText(QString(held, QLatin1Char('x')));
        window.showLog(QStringLiteral("new"));
        // After a wipe the view holds "new" and nothing else; otherwise the old text still stands
        // before it.
        QCOMPARE(view->toPlainText() == QStringLiteral("new"), cleared);
        QCOMPARE(view->toPlainText().endsWith(QStringLiteral("new")), true);
    }
};

QTEST_MAIN(TestLogWidget)
#include "tst_logwidget.moc"
