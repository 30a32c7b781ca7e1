// The interface in each of its nine languages, chosen as a user chooses one:
// on the system page. The main window is built once, with the simulated
// mouse linked; for every language each of its pages, its windows and its
// dialogs are shown and every text they show is measured against the room its
// widget gives it, in the font it is drawn in, with a glyph for each of its
// characters in the fonts the set-up script installs. Pictures of the main
// window's pages, the key dialogs, the command dialog, the pop-up and the
// update window go to build/test-output/interfacelanguages/<language>/.
#include "aiwindow.h"
#include "core/setting/inifileinf.h"
#include "core/setting/langconfig.h"
#include "dialogins.h"
#include "inssetting.h"
#include "mainwindowcase.h"
#include "meetinglist.h"
#include "meetingminutes.h"
#include "setting.h"
#include "systemsetting.h"
#include "textfit.h"
#include "updatedialogue.h"
#include "webtestkit.h"
#include "widget/common/tipsdlg.h"
#include "widget/customdialog.h"
#include "widget/el/elmessagebox.h"
#include "widget/language/languagelistwidget.h"
#include "widget/language/searchbutton.h"
#include "widget/logwidget.h"
#include "widget/tradialogue/tradialogue.h"
#include "widget/el/kitfont.h"
#include "widgettestkit.h"
#include "tsfile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>

namespace {

// The fonts scripts/setup.sh installs for the interface's texts; the test
// sees no other, so a machine with more fonts cannot hide a missing glyph.
const char* const kFontFolders[] = {"/usr/share/fonts/truetype/wqy", "/usr/share/fonts/truetype/dejavu"};

// Texts that may be cut short, and why.
const QList<TextFit::Exception> kMayElide = {
    {"SearchButton", "a language's name from the language tables in a picker button as narrow as 100 px: "
                     "drawn ending in \"…\", whole in its tool tip"},
};
// Texts that stay Chinese in every language, and why.
const QList<TextFit::Exception> kKeepChinese = {
    {"languageCombo", "each display language is named in its own writing"},
    {"Debug/statusLabel", "the diagnostics page's read-out of the mouse: its link kinds are the mouse's own labels"},
};
// The system page's choices: the file each loads and the language that file
// reports (start-up stores it under sysLang).
struct Choice {
    const char* locale;
    const char* file;
    const char* reported;
};
const Choice kChoices[] = {
    {"zh_CN", "zh_CN", "zh_CN"}, {"en_US", "en_US", "en_US"}, {"id_ID", "id", "id"},
    {"ko_KR", "ko", "ko"},       {"zh_HK", "zh_Hant", "zh_HK"}, {"ja_JP", "ja", "ja_JP"},
    {"vi_VN", "vi", "vi_VN"},    {"es_ES", "es", "es_ES"},     {"ru_RU", "ru_RU", "ru_RU"},
};

// The languages written without Han characters.
const char* const kNoHan[] = {"en_US", "ru_RU", "vi", "es", "id", "ko"};

// The main window opens at its least size, which no translation may enlarge.
const QSize kMainWindowSize(1080, 600);

// The main window's pages, by side-bar entry.
struct Page {
    int entry;
    const char* picture;
};
const Page kPages[] = {
    {MainWindow::MouseEntry, "main-device"},        {MainWindow::AiSettingEntry, "main-ai"},
    {MainWindow::TranslationEntry, "main-translation"}, {MainWindow::CommandEntry, "main-commands"},
    {MainWindow::SystemEntry, "main-system"},       {MainWindow::GuideEntry, "main-guide"},
    {MainWindow::ModelHelpEntry, "main-help"},      {MainWindow::AiHelpEntry, "main-aihelp"},
    {MainWindow::AiNavEntry, "main-ainav"},         {MainWindow::DebugEntry, "main-debug"},
};

// The key rows of the device page, each opening its dialog.
const char* const kKeyRows[] = {"voiceKeyRow", "translateKeyRow", "assistantKeyRow", "wheelKeyRow", "customKeyRow"};

bool useInstalledFontsOnly(const QString& folder)
{
    QString dirs;
    for (const char* f : kFontFolders) {
        if (!QFileInfo(QString::fromLatin1(f)).isDir()) {
            std::fprintf(stderr, "%s is missing: run ./scripts/setup.sh\n", f);
            return false;
        }
        dirs += QStringLiteral("  <dir>%1</dir>\n").arg(QLatin1String(f));
    }
    QFile conf(QDir(folder).filePath(QStringLiteral("fonts.conf")));
    if (!conf.open(QIODevice::WriteOnly))
        return false;
    // The system's rules (aliases, fallbacks) but none of its font folders.
    conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n%1"
                              "  <cachedir>%2/cache</cachedir>\n"
                              "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n")
                   .arg(dirs, folder)
                   .toUtf8());
    conf.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(conf.fileName()));
    return true;
}

template <class T>
QList<T*> shownWindows()
{
    QList<T*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            shown << t;
    return shown;
}

template <class T>
T* topLevel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w))
            return t;
    return nullptr;
}

// Lets posted layout requests and repaints run.
void settle(int ms = 30)
{
    QTest::qWait(ms);
}
}

class TstInterfaceLanguages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyTranslationHasGlyphs();
    void everyWindowInEveryLanguage_data();
    void everyWindowInEveryLanguage();

private:
    // Measures the shown part of `window`, which must have kept the size it
    // is made with (`made`, when its size may change); with `picture`,
    // photographs it.
    void look(QWidget* window, const QString& name, bool picture, const QSize& made = QSize());
    void chooseLanguage(int index, const QString& locale, const QString& reported);
    void mainWindowPages();
    void keyDialogs();
    void commandDialog();
    void popUp();
    void updateWindow();
    void otherWindows();
    void messageBoxes();

    WebTestKit::TestBrowser m_browser;
    StubHttpsServer m_server;
    std::unique_ptr<MainWindowCase> m_case;
    QString m_pictures;
    QString m_language;
    QStringList m_faults;
    QSet<QString> m_seen;
    // Message boxes are shown as the real boxes while the case records them.
    std::function<void(const MessageBoxSeam::Box&)> m_onBox;
};

void TstInterfaceLanguages::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(true));
    QVERIFY2(!el::installKitFontSubstitutes().isEmpty(), "no installed font carries Chinese");
    QVERIFY(m_server.start());
    // The case sets its folders in the environment: before the browser's
    // threads run, which read it.
    m_case = std::make_unique<MainWindowCase>(m_server, "TBWQX41", [](VendorStandIn& vendor) {
        vendor.setLatestRelease(5060, QByteArray("installer"));
    });
    QVERIFY(m_case->isValid());
    // What a first start writes (the search engine among it).
    setLangConfig(QStringLiteral("zh_CN"));
    QVERIFY2(m_browser.start(), qPrintable(m_browser.errorString()));
    m_case->answer = [this](const MessageBoxSeam::Box& box) {
        if (m_onBox)
            m_onBox(box);
        // The quit question is answered No: the case goes on.
        return box.kind == MessageBoxSeam::Box::Question ? int(QMessageBox::No) : int(QMessageBox::Ok);
    };
    QVERIFY(m_case->openLinked());
    m_case->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_case->window.get()));
    m_pictures = WidgetTestKit::outputDir(QStringLiteral("interfacelanguages"));
}

void TstInterfaceLanguages::cleanupTestCase()
{
    // The window (its web views) before the browser, the case's folders
    // (put back in the environment) after it.
    if (m_case)
        m_case->window.reset();
    m_browser.stop();
    m_case.reset();
}

void TstInterfaceLanguages::everyTranslationHasGlyphs()
{
    // Also the texts no window shows while this test runs (tool tips, error
    // boxes, statuses): each in the kit's font and in the application's.
    const QList<QFont> fonts{el::kitFont(14), QApplication::font()};
    // The check can fail: the installed fonts have no Thai.
    QCOMPARE(TextFit::missingGlyphs(QStringLiteral("a\u0e01"), fonts.first()), QStringLiteral("\u0e01"));
    QStringList faults;
    const QDir folder(qEnvironmentVariable("ZYM_SOURCE_DIR") + QStringLiteral("/resources/i18n"));
    const QStringList files = folder.entryList({QStringLiteral("pexora_*.ts")});
    QCOMPARE(files.size(), 9);
    for (const QString& file : files) {
        const TsFile ts = TsFile::read(folder.filePath(file));
        QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
        for (const TsMessage& m : ts.messages)
            for (const QString& text : m.numerus ? m.forms : QStringList{m.translation})
                for (const QFont& font : fonts) {
                    const QString missing = TextFit::missingGlyphs(text, font);
                    if (!missing.isEmpty())
                        faults << QStringLiteral("%1 %2: \"%3\" has no glyph for \"%4\" in %5")
                                      .arg(file, m.where(), text, missing, font.family());
                }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TstInterfaceLanguages::everyWindowInEveryLanguage_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reported");
    // Chinese last: it starts shown, and is chosen like the others only when
    // another was chosen before it.
    const QList<SystemSetting::DisplayLanguage> languages = SystemSetting::displayLanguages();
    QCOMPARE(languages.size(), int(std::size(kChoices)));
    for (int i = 1; i <= languages.size(); ++i) {
        const int index = i % languages.size();
        const Choice& choice = kChoices[index];
        QCOMPARE(languages.at(index).locale, QLatin1String(choice.locale));
        QTest::newRow(choice.locale) << index << languages.at(index).locale << QString::fromLatin1(choice.file)
                                     << QString::fromLatin1(choice.reported);
    }
}

void TstInterfaceLanguages::everyWindowInEveryLanguage()
{
    QFETCH(int, index);
    QFETCH(QString, locale);
    QFETCH(QString, file);
    QFETCH(QString, reported);
    m_faults.clear();
    m_seen.clear();
    m_language = file;
    QVERIFY(QDir().mkpath(QDir(m_pictures).filePath(m_language)));
    chooseLanguage(index, locale, reported);
    if (QTest::currentTestFailed())
        return;

    mainWindowPages();
    keyDialogs();
    commandDialog();
    popUp();
    updateWindow();
    otherWindows();
    messageBoxes();
    if (QTest::currentTestFailed())
        return;
    // One line each: a failure message is cut short.
    for (const QString& fault : std::as_const(m_faults))
        qWarning().noquote() << fault;
    QVERIFY2(m_faults.isEmpty(),
             qPrintable(QStringLiteral("%1 texts do not fit, cannot be drawn or are not translated (listed above)").arg(m_faults.size())));
}

void TstInterfaceLanguages::look(QWidget* window, const QString& name, bool picture, const QSize& made)
{
    settle();
    // A text too long for its window's layout makes the window grow.
    if (made.isValid() && window->size() != made)
        m_faults << QStringLiteral("%1: the window is %2 × %3 px, made for %4 × %5")
                        .arg(name)
                        .arg(window->width())
                        .arg(window->height())
                        .arg(made.width())
                        .arg(made.height());
    // A fault of the main window's frame shows on every page: once is enough.
    TextFit::Rules rules;
    rules.mayElide = kMayElide;
    rules.keepChinese = kKeepChinese;
    for (const char* language : kNoHan)
        rules.noChinese = rules.noChinese || m_language == QLatin1String(language);
    for (const QString& f : TextFit::faults(window, rules))
        if (!m_seen.contains(f)) {
            m_seen.insert(f);
            m_faults << name + QStringLiteral(": ") + f;
        }
    if (picture) {
        const QString path = QDir(m_pictures).filePath(m_language + QLatin1Char('/') + name + QStringLiteral(".png"));
        QVERIFY2(window->grab().save(path), qPrintable(path));
    }
}

void TstInterfaceLanguages::chooseLanguage(int index, const QString& locale, const QString& reported)
{
    MainWindow& window = *m_case->window;
    window.onSideBarClicked(MainWindow::SystemEntry);
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("languageCombo"));
    QVERIFY(combo);
    QVERIFY2(combo->currentIndex() != index, "the language is chosen already");
    QTranslator expected;
    QVERIFY(expected.load(QLocale(locale), QStringLiteral("pexora"), QStringLiteral("_"), QStringLiteral(":/i18n")));
    QString title = expected.translate("MainWindow", "鼠标设置");
    if (title.isEmpty())
        title = QStringLiteral("鼠标设置");
    combo->setCurrentIndex(index);
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("sysLang")), locale);
    // The page's translator holds the language's file, which reports the
    // language start-up would store.
    auto* installed = window.findChild<SystemSetting*>()->findChild<QTranslator*>();
    QVERIFY(installed);
    QCOMPARE(QFileInfo(installed->filePath()).fileName(), QStringLiteral("pexora_%1.qm").arg(m_language));
    QCOMPARE(installed->language(), reported);
    auto* titleLabel = window.findChild<QLabel*>(QStringLiteral("titleLabel"));
    QVERIFY2(QTest::qWaitFor([&] { return titleLabel->text() == title; }),
             qPrintable(QStringLiteral("the title shows \"%1\", not \"%2\"").arg(titleLabel->text(), title)));
}

void TstInterfaceLanguages::mainWindowPages()
{
    MainWindow& window = *m_case->window;
    for (const Page& page : kPages) {
        window.onSideBarClicked(page.entry);
        look(&window, QLatin1String(page.picture), true, kMainWindowSize);
    }
    // The device page while no mouse answers, and back.
    window.onSideBarClicked(MainWindow::MouseEntry);
    auto* setting = window.findChild<Setting*>();
    QVERIFY(setting);
    setting->onLinkState(Disconnected);
    look(&window, QStringLiteral("main-device-unlinked"), true, kMainWindowSize);
    setting->onDeviceInfo();
    QVERIFY(window.findChild<QWidget*>(QStringLiteral("keyPage"))->isVisible());
}

void TstInterfaceLanguages::keyDialogs()
{
    MainWindow& window = *m_case->window;
    window.onSideBarClicked(MainWindow::MouseEntry);
    for (const char* rowName : kKeyRows) {
        auto* row = window.findChild<QWidget*>(QLatin1String(rowName));
        QVERIFY2(row, rowName);
        auto* open = row->findChild<el::Button*>();
        QVERIFY(open);
        open->click();
        const QList<CustomDialog*> shown = shownWindows<CustomDialog>();
        QVERIFY2(shown.size() == 1, rowName);
        CustomDialog* dialog = shown.first();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QString name = QString::fromLatin1(rowName);
        name.replace(QLatin1String("Row"), QString());
        look(dialog, QStringLiteral("key-") + name, true);
        dialog->close();
    }
}

void TstInterfaceLanguages::commandDialog()
{
    MainWindow& window = *m_case->window;
    window.onSideBarClicked(MainWindow::CommandEntry);
    auto* add = window.findChild<QPushButton*>(QStringLiteral("addButton"));
    QVERIFY(add);
    add->click();
    auto* dialog = window.findChild<DialogIns*>();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Each category has its own hint.
    for (const char* type : {"website", "file", "folder"}) {
        dialog->setType(QLatin1String(type));
        look(dialog, QStringLiteral("command-%1").arg(QLatin1String(type)), true, QSize(592, 438));
    }
    dialog->reject();
}

void TstInterfaceLanguages::popUp()
{
    const QSharedPointer<TraDialogue> popup = TraDialogue::instance();
    QVERIFY(popup);
    // The titles the functions give it.
    for (const char* title : {"语音输入", "语音翻译", "语音搜索", "AI语音助手"}) {
        popup->startTask(QCoreApplication::translate("FunControlCenter", title));
        QVERIFY(QTest::qWaitForWindowExposed(popup.data()));
        look(popup.data(), QStringLiteral("popup"), QByteArray(title) == "语音翻译");
    }
    popup->setShowText(QStringLiteral("Hello"));
    popup->setShowTargetText(QStringLiteral("Hola"));
    look(popup.data(), QStringLiteral("popup-translation"), true);
    popup->copyButtonWidget()->click();
    look(popup.data(), QStringLiteral("popup-copied"), false);
    popup->setShowOcrText(QStringLiteral("Hello"), SENCE_OCR);
    look(popup.data(), QStringLiteral("popup-ocr"), false);
    popup->setShowOcrText(QStringLiteral("Hello"), SENCE_OCR_TRANSLATE);
    look(popup.data(), QStringLiteral("popup-ocr-translation"), false);
    popup->setShowWordText(QStringLiteral("Hello"));
    look(popup.data(), QStringLiteral("popup-word"), false);
    popup->hide();
}

void TstInterfaceLanguages::updateWindow()
{
    MainWindow& window = *m_case->window;
    window.onSideBarClicked(MainWindow::SystemEntry);
    const QSharedPointer<UpdateDialogue> update = UpdateDialogue::instance();
    auto* status = update->findChild<QLabel*>(QStringLiteral("statusLabel"));
    auto* check = window.findChild<QPushButton*>(QStringLiteral("checkUpdateButton"));
    QVERIFY(status && check);
    struct Release {
        int versions;
        const char* status;
        const char* picture;
    };
    const Release releases[] = {{5060, "检测到有最新的版本：", "update-new"}, {5053, "已经是最新的了", "update-latest"}};
    for (const Release& release : releases) {
        m_case->vendor.setLatestRelease(release.versions, QByteArray("installer"));
        // "Checking" while the server has not answered yet.
        m_server.setHoldReplies(true);
        const int request = m_server.requestCount();
        check->click();
        QVERIFY(QTest::qWaitForWindowExposed(update.data()));
        QVERIFY(m_server.waitForRequests(request + 1));
        look(update.data(), QStringLiteral("update-checking"), false);
        m_server.setHoldReplies(false);
        QVERIFY(m_server.releaseReply(request));
        const QString expected = QCoreApplication::translate("UpdateDialogue", release.status);
        QVERIFY2(QTest::qWaitFor([&] { return status->text().startsWith(expected); }), qPrintable(status->text()));
        look(update.data(), QLatin1String(release.picture), true);
    }
    update->hide();
}

void TstInterfaceLanguages::otherWindows()
{
    MainWindow& window = *m_case->window;
    // The language picker of each kind of choice.
    window.onSideBarClicked(MainWindow::TranslationEntry);
    for (SearchButton* button : window.findChildren<SearchButton*>()) {
        if (!button->isVisible())
            continue;
        button->click();
        auto* picker = button->findChild<LanguageListWidget*>();
        QVERIFY(picker && picker->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(picker));
        look(picker, QStringLiteral("picker"), false);
        picker->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The meeting minutes, opened by the side bar's entry.
    window.onSideBarClicked(MainWindow::MeetingEntry);
    auto* meetings = window.findChild<MeetingList*>();
    QVERIFY(meetings && meetings->minutes().isVisible());
    look(&window, QStringLiteral("main-meetings"), true, kMainWindowSize);
    QVERIFY(QTest::qWaitForWindowExposed(&meetings->minutes()));
    look(&meetings->minutes(), QStringLiteral("meeting-minutes"), true, meetings->minutes().minimumSize());
    meetings->minutes().close();

    // The AI window.
    window.onSideBarClicked(MainWindow::AiModelEntry);
    QVERIFY(QTest::qWaitForWindowExposed(window.aiWindow()));
    look(window.aiWindow(), QStringLiteral("ai-window"), false, window.aiWindow()->minimumSize());
    window.aiWindow()->hide();

    // The debug page's log window, and its toast.
    window.onSideBarClicked(MainWindow::DebugEntry);
    auto* logButton = window.findChild<QPushButton*>(QStringLiteral("logWindowButton"));
    QVERIFY(logButton);
    logButton->click();
    auto* log = topLevel<LogWidget>();
    QVERIFY(log && log->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(log));
    look(log, QStringLiteral("log-window"), false, QSize(685, 468));
    log->close();
    auto* toast = topLevel<tipsDlg>();
    QVERIFY(toast);
    toast->show();
    QVERIFY(QTest::qWaitForWindowExposed(toast));
    look(toast, QStringLiteral("toast"), true);
    toast->hide();
}

void TstInterfaceLanguages::messageBoxes()
{
    MainWindow& window = *m_case->window;
    bool shown = false;
    // Each box as the program would show it, measured while the case answers it.
    m_onBox = [&](const MessageBoxSeam::Box& box) {
        shown = true;
        std::unique_ptr<QDialog> real;
        if (box.kind == MessageBoxSeam::Box::Information) {
            auto el = std::make_unique<el::ElMessageBox>(QIcon(), box.title, box.text, nullptr, 400, 200);
            el->addButtons(el::ElMessageBox::Ok, el::ElMessageBox::Ok, {{el::ElMessageBox::Ok, box.buttonText}});
            real = std::move(el);
        } else {
            real = std::make_unique<QMessageBox>(QMessageBox::Question, box.title, box.text,
                                                 QMessageBox::StandardButtons(box.buttons ? box.buttons : QMessageBox::Ok));
        }
        real->show();
        if (QTest::qWaitForWindowExposed(real.get()))
            look(real.get(), box.kind == MessageBoxSeam::Box::Information ? QStringLiteral("box-upload")
                                                                         : QStringLiteral("box-quit"),
                 true);
    };
    // The log upload's result (no log file in the case's folder).
    window.onSideBarClicked(MainWindow::SystemEntry);
    auto* upload = window.findChild<el::Button*>(QStringLiteral("uploadButton"));
    if (upload) {
        upload->click();
        QVERIFY(QTest::qWaitFor([&] { return shown; }, 10000));
    }
    // The tray's quit question, answered No.
    shown = false;
    auto* tray = window.findChild<QSystemTrayIcon*>();
    QVERIFY(tray && tray->contextMenu());
    tray->contextMenu()->actions().last()->trigger();
    QVERIFY(shown);
    m_onBox = {};
}

int main(int argc, char* argv[])
{
    QTemporaryDir fonts;
    if (!fonts.isValid() || !useInstalledFontsOnly(fonts.path()))
        return 1;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // As start-up sets it: the footer and the system page show it.
    QCoreApplication::setApplicationVersion(QStringLiteral("5.0.53"));
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstInterfaceLanguages test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_interfacelanguages.moc"
