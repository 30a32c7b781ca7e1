#include "programpages.h"

#include "business/funcontrolcenter.h"
#include "business/typingtaskqueue.h"
#include "core/config/appconfig.h"
#include "core/device/devicefactory.h"
#include "core/device/mousedevice.h"
#include "core/setting/inifileinf.h"
#include "core/setting/langconfig.h"
#include "platform/platform.h"
#include "utils/apppaths.h"
#include "widget/tradialogue/tradialogue.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <X11/Xlib.h>

// The mouse is shared and not owned here, so it is closed explicitly, before the receiver goes and
// while the pages still exist. It is null when start() stopped early.
ProgramPages::~ProgramPages()
{
    if (mouse) {
        mouse->closeDevice();
        sim.unplug();
    }
}

QString ProgramPages::start(const std::function<void()>& store)
{
    if (!driver.isValid())
        return QStringLiteral("no X display");
    if (!rig.start(ControlCentreRig::keySetCredentials()))
        return QStringLiteral("the stand-ins did not start");
    // A held key repeats, as on the user's desktop: the mouse counts the
    // repeats of one press.
    XAutoRepeatOn(driver.display());
    driver.sync();
    setLangConfig(QStringLiteral("zh_CN"));
    IniFileInf::set_keydefine(QStringLiteral("sysLang"), QStringLiteral("zh_CN"));
    IniFileInf::set_keydefine(QStringLiteral("vkl"), QStringLiteral("voiceInput"));
    IniFileInf::set_keydefine(QStringLiteral("tkl"), QStringLiteral("translationKey"));
    // Runs after the defaults, so a case can override them, and before any page is built.
    if (store)
        store();
    // As start-up does: the X11 hot keys, key synthesis, clipboard and hooks.
    Platform::instance().installDefaults();
    if (!TypingTaskQueue::instance())
        return QStringLiteral("no typing queue");
    if (!sim.loadAudio(MouseSimulator::sampleAudioFile()))
        return QStringLiteral("no audio for the simulated mouse");
    sim.plugIn();

    ai = std::make_unique<AiSetting>();
    centre = FunControlCenter::getInstance().data();
    if (!centre || centre->keySet().azureOcrKey().isEmpty())
        return QStringLiteral("the AI page made no control centre with the vendor's key set");
    tra = std::make_unique<TraSetting>();
    ins = std::make_unique<InsSetting>();
    debug = std::make_unique<Debug>();
    QObject::connect(centre, &FunControlCenter::finishTask, TraDialogue::instance().data(),
                     &TraDialogue::finishTask);
    // The member is set before linking is tried, so the destructor also closes a mouse whose link
    // failed.
    mouse = qobject_cast<MouseDevice*>(createHIDDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid));
    if (!mouse || !mouse->linkThroughReceiver())
        return QStringLiteral("the shared mouse did not open the simulated receiver");
    if (!QTest::qWaitFor([this] { return mouse->sn() != QLatin1String("unknown") && mouse->linkModel() == 4; }, 10000))
        return QStringLiteral("the mouse did not report its link");
    return {};
}

bool ProgramPages::holdKey(int keycode, const std::function<bool()>& heard)
{
    driver.key(keycode, true);
    const bool ok = QTest::qWaitFor(heard, 30000);
    // Let go even when `heard` timed out, so the key does not stay down for later steps; the
    // result needs both waits to succeed.
    driver.key(keycode, false);
    driver.sync();
    const bool released = QTest::qWaitFor([this] { return !sim.isStreaming() && !Debug::isKeyDown(); }, 15000);
    return ok && released;
}

// Looks only at the newest session: with `before` 2 and `messages` 10, a third session must exist
// and the last one must hold ten.
bool ProgramPages::dictationHeard(int before, int messages) const
{
    const QList<AsrConnection>& sessions = rig.dictationCn.connections();
    return sessions.size() > before && sessions.last().audioMessages >= messages;
}

bool ProgramPages::pickByClick(QComboBox* list, const QString& text)
{
    const int index = list->findText(text);
    if (index < 0)
        return false;
    driver.click(list->mapToGlobal(list->rect().center()));
    QAbstractItemView* view = list->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, 5000))
        return false;
    const QModelIndex item = view->model()->index(index, list->modelColumn(), list->rootModelIndex());
    // An item outside the visible part of a long list has no clickable place in the viewport until
    // it is scrolled in.
    view->scrollTo(item);
    QCoreApplication::processEvents();
    // The index alone proves nothing if the item was already current, so the list must have closed
    // too.
    const auto picked = [list, index, view] { return list->currentIndex() == index && !view->isVisible(); };
    // The open list ignores a release that comes too soon after it opened
    // (the end of the click that opened it), so a click may go unheard.
    for (int attempt = 0; attempt < 5 && !picked(); ++attempt) {
        driver.click(view->viewport()->mapToGlobal(view->visualRect(item).center()));
        if (QTest::qWaitFor(picked, 1000))
            break;
    }
    return picked();
}

void ProgramPages::keepLog(const QString& outputDir) const
{
    const QString kept = QDir(outputDir).filePath(QStringLiteral("Log.txt"));
    // QFile::copy does not overwrite, so an earlier run's copy has to go first.
    QFile::remove(kept);
    QFile::copy(AppPaths::logFile(), kept);
}
