// The AI and translation settings pages deciding what the mouse's keys do,
// as a user sees it: the program's pages under openbox on the test's own X
// server, the shared mouse behind a simulated receiver, the dictation and
// translation stand-ins, and the keys held with XTest.
//   - The typing mode picked on the AI page: with "整句输入" the next
//     dictation of the voice key (F19) reaches another program's line edit
//     as one paste once the service has closed the sentence; with
//     "动态打字模式" the words appear while the key is held.
//   - The voice-translation target picked on the translation page is the
//     target language the translator stand-in receives at the next voice
//     translation (the translation key, F18).
//   - The selected-text switch: off, a drag over another program's text
//     raises no selection event; on, the next drag raises one.
// Screenshots of both pages, as picked, go to the test output folder.
#include "core/setting/inifileinf.h"
#include "global_listen/globalmouse.h"
#include "imageprobe.h"
#include "programpages.h"
#include "selectiondrags.h"
#include "standinscripts.h"
#include "targetprocess.h"
#include "widget/el/select.h"
#include "widget/language/searchbutton.h"
#include "widget/tradialogue/tradialogue.h"
#include "widgettestkit.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTextEdit>
#include <QtTest>

namespace {
const QString kSaid = QStringLiteral("这是替身服务。");
}

class TstAiTraSettingKeysX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void typingMode_data();
    void typingMode();
    void voiceTranslationTarget_data();
    void voiceTranslationTarget();
    void selectedTextSwitch();

private:
    // Shows a page on its own, as the main window's stack would.
    bool showPage(QWidget* page, QPoint at);
    // The page as the X server shows it, into the test output folder.
    void savePicture(QWidget* page, const QString& name);

    std::unique_ptr<ProgramPages> m_program;
    QString m_out;
};

void TstAiTraSettingKeysX11::initTestCase()
{
    QVERIFY(ControlCentreRig::setUpProgram());
    m_out = WidgetTestKit::outputDir(QStringLiteral("aitrasettingkeys"));
    m_program = std::make_unique<ProgramPages>();
    const QString failed = m_program->start([] {
        // The hook is off when the program starts.
        IniFileInf::set_keydefine(QStringLiteral("screenword"), QStringLiteral("0"));
    });
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QVERIFY(m_program->driver.windowManagerRunning());
}

void TstAiTraSettingKeysX11::cleanupTestCase()
{
    m_program->keepLog(m_out);
    m_program.reset();
    GlobalMouse::shutdown();
    ControlCentreRig::tearDownProgram();
}

bool TstAiTraSettingKeysX11::showPage(QWidget* page, QPoint at)
{
    page->resize(800, 560);
    page->setStyleSheet(QStringLiteral("%1 { background: white; }").arg(page->metaObject()->className()));
    page->setAttribute(Qt::WA_StyledBackground);
    page->move(at);
    page->show();
    page->activateWindow();
    return QTest::qWaitForWindowExposed(page) && QTest::qWaitForWindowActive(page);
}

void TstAiTraSettingKeysX11::savePicture(QWidget* page, const QString& name)
{
    QTest::qWait(200);  // the switches' thumbs slide into place
    QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QImage shot = screen->grabWindow(page->winId()).toImage();
    QVERIFY(shot.save(m_out + QLatin1Char('/') + name + QStringLiteral(".png")));
    // The page's labels are drawn: ink in the upper and middle thirds.
    const int third = page->height() / 3;
    QVERIFY(ImageProbe::inkPixels(shot, QRect(60, 0, 300, third), Qt::white) > 300);
    QVERIFY(ImageProbe::inkPixels(shot, QRect(60, third, 300, third), Qt::white) > 300);
}

void TstAiTraSettingKeysX11::typingMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("whole");
    QTest::newRow("dynamic typing") << "动态打字模式" << "dynamics" << false;
    QTest::newRow("whole sentence") << "整句输入" << "whole" << true;
}

void TstAiTraSettingKeysX11::typingMode()
{
    QFETCH(QString, mode);
    QFETCH(QString, stored);
    QFETCH(bool, whole);
    ProgramPages& program = *m_program;
    QWidget* page = program.ai.get();
    QVERIFY(showPage(page, QPoint(0, 0)));
    QVERIFY(program.pickByClick(page->findChild<el::Select*>(QStringLiteral("inputModeList")), mode));
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("input_model")), stored);
    savePicture(page, QStringLiteral("ai-setting-") + stored);
    page->hide();

    TargetProcess target;
    QVERIFY(target.start());
    QVERIFY(target.waitReady());
    const unsigned long focus = program.driver.focusWindow();
    // "这是", corrected to "这是替身服务" while the key is held, closed with
    // "。" once the audio has ended.
    program.rig.dictationCn.setDefaultScript(StandInScripts::iflytekSession());
    const int before = program.rig.dictationCn.connections().size();
    QTextEdit* heard = program.centre->popup()->sourceArea();
    QStringList typedWhileHeld;
    QVERIFY(program.holdKey(ProgramPages::kVoiceKey, [&] {
        // Held until the correction shows in the pop-up and, typing while
        // speaking, has reached the line edit.
        if (!heard->toPlainText().contains(QStringLiteral("替身服务")))
            return false;
        typedWhileHeld = target.texts();
        return whole || target.text() == QStringLiteral("这是替身服务");
    }));

    QVERIFY2(QTest::qWaitFor([&] { return target.text() == kSaid; }, 15000),
             qPrintable(target.texts().join(QLatin1Char('|'))));
    QCOMPARE(program.rig.dictationCn.connections().size(), before + 1);
    QVERIFY(program.rig.dictationCn.allFaults().isEmpty());
    QCOMPARE(program.driver.focusWindow(), focus);
    if (whole) {
        // Nothing while speaking, then the sentence in one paste.
        QCOMPARE(typedWhileHeld, QStringList());
        QCOMPARE(target.texts(), QStringList{kSaid});
    } else {
        QVERIFY(!typedWhileHeld.isEmpty());
        QVERIFY(target.texts().size() > 1);
    }
}

void TstAiTraSettingKeysX11::voiceTranslationTarget_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("code");
    QTest::newRow("Japanese") << "日语" << "ja";
    QTest::newRow("French") << "法语" << "fr";
}

void TstAiTraSettingKeysX11::voiceTranslationTarget()
{
    QFETCH(QString, language);
    QFETCH(QString, code);
    ProgramPages& program = *m_program;
    QWidget* page = program.tra.get();
    QVERIFY(showPage(page, QPoint(0, 0)));
    auto* button = page->findChild<SearchButton*>(QStringLiteral("voiceTargetButton"));
    QVERIFY(button);
    program.driver.click(button->mapToGlobal(button->rect().center()));
    QVERIFY(QTest::qWaitFor([button] { return button->openPicker() && button->openPicker()->isVisible(); }, 5000));
    QVERIFY(QTest::qWaitForWindowExposed(button->openPicker()));
    QListWidget* list = button->openPicker()->listWidget();
    const QList<QListWidgetItem*> items = list->findItems(language, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first()->data(Qt::DecorationRole).toString(), code);
    list->scrollToItem(items.first());
    QCoreApplication::processEvents();
    const auto stored = [&] { return IniFileInf::get_keydefine(QStringLiteral("translatelangstr")) == code; };
    // A click landing while the picker is still being placed goes unheard;
    // the user would click again.
    for (int attempt = 0; attempt < 5 && !stored(); ++attempt) {
        program.driver.click(list->viewport()->mapToGlobal(list->visualItemRect(items.first()).center()));
        if (QTest::qWaitFor(stored, 1000))
            break;
    }
    QVERIFY(stored());
    QTRY_COMPARE(button->text(), language);
    savePicture(page, QStringLiteral("tra-setting-") + code);
    page->hide();

    // The translation is typed: into a window of its own, not into a page.
    TargetProcess target;
    QVERIFY(target.start());
    QVERIFY(target.waitReady());
    program.rig.dictationCn.setDefaultScript(
        {AsrScriptStep::sendOnEnd(IFlytekStandin::piece(1, QStringLiteral("你好"), true, 2, QStringLiteral("apd")))});
    XfyunTranslateStandIn& translator = program.rig.translate->xfyunTranslate;
    const int translated = translator.targets().size();
    const int before = program.rig.dictationCn.connections().size();
    QVERIFY(program.holdKey(ProgramPages::kTranslationKey, [&] { return program.dictationHeard(before); }));

    QVERIFY(QTest::qWaitFor([&] { return translator.targets().size() > translated; }, 15000));
    QCOMPARE(translator.targets().mid(translated), QStringList{code});
    QCOMPARE(translator.payloads().last(), QByteArray("你好"));
    QVERIFY(translator.verdicts().last().isEmpty());
    // The translation the pop-up shows is typed into the focused window.
    QTextEdit* shown = program.centre->popup()->targetArea();
    QVERIFY2(QTest::qWaitFor([&] { return !shown->toPlainText().isEmpty() && target.text() == shown->toPlainText(); },
                             15000),
             qPrintable(target.texts().join(QLatin1Char('|'))));
    QVERIFY(shown->toPlainText().startsWith(QStringLiteral("[%1]").arg(code)));
}

void TstAiTraSettingKeysX11::selectedTextSwitch()
{
    ProgramPages& program = *m_program;
    SelectionDrags drags(program.driver);
    InputProbe probe;
    QVERIFY(probe.start(QStringLiteral("hello world")));
    const unsigned long probeWindow = program.driver.focusWindow();
    QWidget* page = program.tra.get();
    // Beside the probe's text, never over it.
    QVERIFY(showPage(page, QPoint(0, probe.geometry().bottom() + 60)));
    // Nothing of the program's over the probe's text: the page below it, the
    // pop-up of the last translation closed.
    TraDialogue::instance()->hide();
    QVERIFY2(!page->frameGeometry().intersects(probe.geometry()),
             qPrintable(QStringLiteral("page %1,%2 probe %3,%4")
                            .arg(page->frameGeometry().y()).arg(page->frameGeometry().height())
                            .arg(probe.geometry().y()).arg(probe.geometry().height())));
    auto* wordSwitch = page->findChild<el::Switch*>(QStringLiteral("wordSwitch"));
    QVERIFY(wordSwitch && !wordSwitch->isChecked());
    QSignalSpy spy(GlobalMouse::instance(), &GlobalMouse::mouseEvent);

    // Off: the probe sees the drag (its text gets selected); the hook does not.
    QVERIFY(drags.selectByDrag(probe).x() >= 0);
    QVERIFY(drags.deselect(probe));
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 0);

    QVERIFY(drags.toggle(wordSwitch, "1"));
    QVERIFY(wordSwitch->isChecked());
    savePicture(page, QStringLiteral("tra-setting-selected-text-on"));
    // The click on the switch gave the page the focus; a click gives it back
    // to the probe before the drag, as a user's eyes would see.
    QVERIFY(drags.deselect(probe));
    QVERIFY(QTest::qWaitFor([&] { return program.driver.focusWindow() == probeWindow; }, 5000));
    // Every drag raises the event once, whether or not the probe saw it; a
    // drag the loaded probe missed is made again, as a user would.
    QPoint end = drags.selectByDrag(probe);
    for (int attempt = 0; attempt < 3 && end.x() < 0; ++attempt) {
        QVERIFY(QTest::qWaitFor([&] { return spy.count() >= 1; }, 5000));
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 1);
        spy.clear();
        QVERIFY(drags.deselect(probe));
        end = drags.selectByDrag(probe);
    }
    QVERIFY(end.x() >= 0);
    QVERIFY(QTest::qWaitFor([&] { return spy.count() >= 1; }, 5000));
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().value<std::shared_ptr<QMouseEvent>>()->globalPos(), end);
    page->hide();
}

QTEST_MAIN(TstAiTraSettingKeysX11)
#include "tst_aitrasettingkeys_x11.moc"
