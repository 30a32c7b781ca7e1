#pragma once
// One case of the main window in the test process: an application folder of
// its own trusting the test CA, the vendor stand-in on the shared server with
// deploy.ini pointing at it, the platform's fakes (hot keys, input monitor,
// selection, clipboard, keys, USB notices, desktop actions), the shared mouse
// behind a simulated receiver (plugged in when the case says so), every
// message box recorded and answered by the case, and the window's delayed
// steps run when the case says.
//
// The browser context must exist before a window is opened (the window makes
// web views); tests hold one for the whole process (webtestkit.h).
#include "core/setting/deploysettings.h"
#include "devicecase.h"
#include "fakes/fakeplatform.h"
#include "global_listen/globalmouse.h"
#include "aiwindow.h"
#include "mainwindow.h"
#include "netkit.h"
#include "platform/platform.h"
#include "vendorcase.h"
#include "vendorstandin.h"
#include "widget/capture/screenview.h"
#include "widget/messageboxseam.h"

#include <QMessageBox>
#include <QPair>
#include <QtTest>

#include <functional>
#include <memory>

class MainWindowCase {
public:
    // The AI page: it keeps every event the program sends it in window.events.
    static constexpr char kAiPage[] = R"(<!doctype html><html><head><meta charset="utf-8"><title>AI</title></head>
<body><p id="last"></p><script>
  window.events = [];
  ['voiceChange', 'onSendData'].forEach(function (name) {
    CallBridge.addEventListener(name, function (value) {
      window.events.push(name + '=' + value);
      document.getElementById('last').textContent = name + ': ' + value;
    });
  });
</script></body></html>)";

    using Answer = std::function<int(const MessageBoxSeam::Box&)>;

    explicit MainWindowCase(StubHttpsServer& server, const QByteArray& modelText = "TBWQX41",
                            const std::function<void(VendorStandIn&)>& prepare = {})
        : device(modelText)
        , m_server(server)
        , m_trusted(!NetKit::trustTestCa(device.env.appDir()).isEmpty())
    {
        VendorCase::putUp(server, vendor, prepare);
        // The window's web pages come from the same stand-in.
        server.route("GET", "/Hestlane/", StubReply::text(kAiPage));
        server.route("GET", "/helps/", StubReply::text("<!doctype html><title>help</title><p>help</p>"));
        DeploySettings::setValue(QStringLiteral("aiPageBaseUrl"), server.origin());
        DeploySettings::setValue(QStringLiteral("helpSiteBaseUrl"), server.origin());

        Platform& platform = Platform::instance();
        platform.setHotKeys(own(hotKeys));
        platform.setInputMonitor(own(monitor));
        platform.setSelection(own(selection));
        platform.setClipboard(own(clipboard));
        platform.setKeySynth(own(keys));
        platform.setDeviceNotifier(own(notifier));
        platform.setDesktopActions(own(desktop));

        MessageBoxSeam::setPresenter([this](const MessageBoxSeam::Box& box) {
            boxes.append(box);
            if (answer)
                return answer(box);
            return box.kind == MessageBoxSeam::Box::Question ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        });
    }

    ~MainWindowCase()
    {
        closeCaptures();
        window.reset();
        MessageBoxSeam::setPresenter({});
        GlobalMouse::shutdown();
    }
    MainWindowCase(const MainWindowCase&) = delete;
    MainWindowCase& operator=(const MainWindowCase&) = delete;

    bool isValid() const { return m_trusted && device.env.isValid(); }

    // Builds the window; the mouse links by itself when the receiver is in.
    MainWindow& open()
    {
        window = std::make_unique<MainWindow>();
        // The AI page's script results would otherwise wait in a real box.
        window->aiWindow()->setInformationBox([](QWidget*, const QString&, const QString&) {});
        window->setDelayedCall([this](int ms, std::function<void()> call) {
            if (runDelayedAtOnce)
                call();
            else
                delayed.append({ms, std::move(call)});
        });
        return *window;
    }

    // Plugs the receiver in and opens the window; true once the mouse has
    // reported its serial and model.
    bool openLinked()
    {
        device.sim.plugIn();
        open();
        return QTest::qWaitFor([this] {
            MouseDevice* mouse = device.mouse;
            return mouse->connectType() == HidConnected && mouse->sn() != QLatin1String("unknown")
                && !mouse->modelText().isEmpty();
        });
    }

    // The device-profile requests the stand-in has seen.
    QList<StubRequest> profileRequests() const { return requestsTo("/api/system/v1/authOpenKey"); }
    QList<StubRequest> keySetRequests() const { return requestsTo("/api/system/v3/getKey"); }
    QList<StubRequest> requestsTo(const QByteArray& path) const
    {
        QList<StubRequest> matching;
        for (const StubRequest& r : m_server.requests())
            if (r.path == path)
                matching << r;
        return matching;
    }

    // The boxes with this text, in order.
    QList<MessageBoxSeam::Box> boxesSaying(const QString& text) const
    {
        QList<MessageBoxSeam::Box> matching;
        for (const MessageBoxSeam::Box& box : boxes)
            if (box.text == text)
                matching << box;
        return matching;
    }

    // Runs the delayed steps recorded so far, in order.
    void runDelayed()
    {
        const auto calls = delayed;
        delayed.clear();
        for (const auto& call : calls)
            call.second();
    }

    static void closeCaptures()
    {
        for (ScreenView* view : ScreenView::openViews())
            view->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    DeviceCase device; // first: its TestEnv is the case's application folder
    VendorStandIn vendor;
    FakeHotKeyService* hotKeys = nullptr;
    FakeInputMonitor* monitor = nullptr;
    FakeSelection* selection = nullptr;
    FakeClipboard* clipboard = nullptr;
    FakeKeySynth* keys = nullptr;
    FakeDeviceNotifier* notifier = nullptr;
    FakeDesktopActions* desktop = nullptr;
    QList<MessageBoxSeam::Box> boxes;
    Answer answer;
    QList<QPair<int, std::function<void()>>> delayed;
    bool runDelayedAtOnce = false;
    std::unique_ptr<MainWindow> window;

private:
    template <class Fake>
    static std::unique_ptr<Fake> own(Fake*& raw)
    {
        auto fake = std::make_unique<Fake>();
        raw = fake.get();
        return fake;
    }

    StubHttpsServer& m_server;
    bool m_trusted;
};
