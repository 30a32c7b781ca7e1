/*
 * Runs an update check and an installer download over two network managers that share one small
 * window. startversion sends the check; finishedSlot and analysisVersion turn the reply into a
 * status, an installer address and an InstallerCheck. A click on the button opens a QSaveFile and
 * starts the download, readContent feeds each chunk to the hash and the file, and replyFinished
 * has the digest checked before the file is committed and started. The status and its number are
 * stored, so the text can be rebuilt after a language change.
 */
#include "updatedialogue.h"

#include "core/vendor/vendorserver.h"
#include "utils/apppaths.h"
#include "widget/el/awesome.h"
#include "widget/el/button.h"
#include "widget/el/panelframe.h"
#include "widget/messageboxseam.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int kCheckTimeoutMs = 30000;

// Returned by reference, so that instance() fills and releaseInstance() empties the same pointer.
QSharedPointer<UpdateDialogue>& shared()
{
    static QSharedPointer<UpdateDialogue> dialogue;
    return dialogue;
}

// The host test turns down an address that has the right scheme but names no server. QUrl keeps
// the scheme in lower case, so an address typed with HTTPS passes too.
bool isHttpsAddress(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

// valueToKey gives null for a number the enum does not know, which becomes an empty string here.
QString errorName(QNetworkReply::NetworkError code)
{
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code));
}
}

// Hands out shared ownership: a caller that keeps the pointer keeps the window alive past
// releaseInstance().
QSharedPointer<UpdateDialogue> UpdateDialogue::instance()
{
    QSharedPointer<UpdateDialogue>& dialogue = shared();
    if (!dialogue) {
        dialogue.reset(new UpdateDialogue);
        // The flag outlives the dialogue, so a new instance after a release does not connect a
        // second time. Without an application object it stays false, and a later creation tries
        // again.
        static bool releasedAtQuit = false;
        if (!releasedAtQuit && QCoreApplication::instance()) {
            releasedAtQuit = true;
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                             QCoreApplication::instance(), &UpdateDialogue::releaseInstance);
        }
    }
    return dialogue;
}

void UpdateDialogue::releaseInstance()
{
    shared().reset();
}

UpdateDialogue::UpdateDialogue(QWidget* parent)
    : FramelessWindow<QWidget>(true, parent, true)
    , iconLabel(new QLabel(this))
    , titleLabel(new QLabel(this))
    , statusLabel(new QLabel(this))
    , downloadButton(new el::Button(QString(), el::Button::BT_Default, el::Button::BS_Default, this))
    , checkManager(new QNetworkAccessManager(this))
    , downloadManager(nullptr)
    , progressBar(new QProgressBar(this))
    , m_quit([] { QCoreApplication::quit(); })
{
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // Together with the tool tip window type, this lets the window appear without taking the focus
    // from where the user is working.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("border-radius: 4px;background-color: #fff;"));
    setContentsMargins(14, 14, 14, 14);
    setFixedSize(300, 230);

    // Only https, and no redirect to a less safe address.
    checkManager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    checkManager->setTransferTimeout(kCheckTimeoutMs);
    connect(checkManager, &QNetworkAccessManager::finished, this, &UpdateDialogue::finishedSlot);
    initUi();
    downloadManager = new QNetworkAccessManager(this);
    downloadManager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    // Once, not per download: a second connection would finish each later download twice.
    connect(downloadManager, &QNetworkAccessManager::finished, this, &UpdateDialogue::replyFinished);
    retranslateUi();
}

UpdateDialogue::~UpdateDialogue()
{
    // The managers and their replies go after this object's own part: none
    // of their last signals may reach it. The unsaved installer is discarded.
    checkManager->disconnect(this);
    downloadManager->disconnect(this);
    // abort() emits its signals before it returns, so the reply has to be disconnected first.
    if (downloadReply) {
        downloadReply->disconnect(this);
        downloadReply->abort();
    }
}

void UpdateDialogue::initUi()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(this);
    outer->addWidget(content);
    setTitleBar({content});
    el::addPanelShadow(content);

    auto* layout = new QVBoxLayout(content);
    layout->setAlignment(Qt::AlignTop);

    auto* header = new QHBoxLayout;
    iconLabel->setFixedSize(30, 30);
    iconLabel->setPixmap(el::Awesome::instance()->icon(QStringLiteral("fa-light fa-desktop")).pixmap(30, 30));
    titleLabel->setStyleSheet(QStringLiteral("font-size: 18px"));
    header->addWidget(iconLabel, 0, Qt::AlignLeft);
    header->addWidget(titleLabel, 0, Qt::AlignLeft);
    header->addStretch();
    auto* closeButton = new QPushButton(content);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setFlat(true);
    closeButton->setStyleSheet(QStringLiteral("QPushButton { background-color: transparent; border: 1px }"));
    closeButton->setIcon(el::closeIcon());
    closeButton->setIconSize(QSize(30, 30));
    // Closing only hides the window: a running check or download carries on and still sets the
    // status.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
    header->addWidget(closeButton, 0, Qt::AlignRight);
    layout->addLayout(header);

    auto* body = new QVBoxLayout;
    body->addStretch();
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setStyleSheet(QStringLiteral("font-size: 18px;"));
    statusLabel->setAlignment(Qt::AlignCenter);
    body->addWidget(statusLabel);
    body->addStretch();
    // The bar counts in percent, as loadProgress computes it. The 50 is a starting value that
    // stands until progress is reported or the download ends.
    progressBar->setRange(0, 100);
    progressBar->setValue(50);
    progressBar->setStyleSheet(QStringLiteral("QProgressBar {   border: 2px solid grey;   border-radius: 5px;   "
                                              "text-align: center;}QProgressBar::chunk {   background-color: "
                                              "#05B8CC;   width: 10px;}"));
    body->addWidget(progressBar);
    downloadButton->setObjectName(QStringLiteral("downloadButton"));
    connect(downloadButton, &QPushButton::clicked, this, &UpdateDialogue::on_startButton_clicked);
    body->addWidget(downloadButton);
    layout->addLayout(body);
}

// Also called by setStatus, so this switch is the one place where a status becomes text. A new
// Status value needs a case here, or the label keeps its former message.
void UpdateDialogue::retranslateUi()
{
    titleLabel->setText(tr("检查更新"));
    downloadButton->setText(tr("立即下载"));
    switch (m_status) {
    case Status::Found: statusLabel->setText(tr("检查到新版了")); break;
    case Status::Checking: statusLabel->setText(tr("正在检查...")); break;
    case Status::NetworkError: statusLabel->setText(tr("网络错误：") + QString::number(m_statusNumber)); break;
    case Status::NewVersion: statusLabel->setText(tr("检测到有最新的版本：") + QString::number(m_statusNumber)); break;
    case Status::Latest: statusLabel->setText(tr("已经是最新的了")); break;
    case Status::CheckFailed: statusLabel->setText(tr("安装包校验失败")); break;
    }
}

bool UpdateDialogue::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    return FramelessWindow<QWidget>::event(event);
}

// The number matters for two statuses only. For NetworkError it is an HTTP status, the code from
// the reply's body or a Qt error number; for NewVersion it is the release as an integer, shown
// without dots.
void UpdateDialogue::setStatus(Status status, qint64 number)
{
    m_status = status;
    m_statusNumber = number;
    retranslateUi();
}

void UpdateDialogue::setCheckTimeout(int ms)
{
    checkManager->setTransferTimeout(ms);
}

// The whole remaining text must be a number: "5.0.53b" leaves "5053b", the conversion fails and
// the 0 counts as older than any positive release number.
int UpdateDialogue::versionToInt(const QString& text)
{
    QString digits = text;
    digits.remove(QLatin1Char('.'));
    bool ok = false;
    const int value = digits.toInt(&ok, 10);
    return ok ? value : 0;
}

// The product key travels in the check's query and the installer address may
// carry its own credentials: neither goes into the log.
QString UpdateDialogue::loggable(QString text) const
{
    // The first group keeps the address up to the question mark. The dropped part ends at a blank
    // or a double quote, so JSON text after the address survives.
    static const QRegularExpression query(QStringLiteral("(https?://[^\\s?#\"]*)\\?[^\\s\"]*"));
    // Must come before the query is cut off, since the full address could no longer be found
    // afterwards. The test for empty is needed here and for the key below: replacing an empty text
    // would insert the marker around each character.
    if (!m_downloadUrl.isEmpty())
        text.replace(m_downloadUrl, QStringLiteral("<installer address>"));
    text.replace(query, QStringLiteral("\\1"));
    const QString key = VendorServer::productKey();
    if (!key.isEmpty())
        text.replace(key, QStringLiteral("<product key>"));
    return text;
}

// Masks the address by its place in the JSON, because finishedSlot logs the body before
// analysisVersion has stored the new m_downloadUrl, so loggable() alone would not recognise it.
QString UpdateDialogue::loggableBody(const QByteArray& body) const
{
    QJsonObject reply = QJsonDocument::fromJson(body).object();
    QJsonObject data = reply.value(QStringLiteral("data")).toObject();
    QJsonObject last = data.value(QStringLiteral("last_record")).toObject();
    // A body that is not JSON also ends up here: parsing yields empty objects, and the raw text
    // goes through loggable().
    if (!last.contains(QStringLiteral("apk_url")))
        return loggable(QString::fromUtf8(body));
    last.insert(QStringLiteral("apk_url"), QStringLiteral("<not logged>"));
    // The objects taken out above are copies, so the change has to be put back level by level.
    data.insert(QStringLiteral("last_record"), last);
    reply.insert(QStringLiteral("data"), data);
    return loggable(QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
}

void UpdateDialogue::startversion(const QString& version)
{
    currentVersion = version;
    setStatus(Status::Checking);
    qDebug() << "当前客户端为Hestlane";
    QNetworkRequest request(QUrl::fromEncoded(VendorServer::packageUpdateUrl()));
    if (isHttpsAddress(request.url())) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        // Returns at once; the answer arrives later in finishedSlot, and the window shown below
        // says "checking" until then.
        checkManager->get(request);
    } else {
        qWarning() << "update check refused: the administration server's address is not https";
        setStatus(Status::NetworkError, QNetworkReply::ProtocolUnknownError);
    }
    show();
    // Undoes what earlier use left behind: a started download shows the bar and hides the button,
    // and a check that finds nothing newer hides the button as well.
    progressBar->hide();
    downloadButton->show();
}

void UpdateDialogue::finishedSlot(QNetworkReply* reply)
{
    // The reply is the object whose completion is being handled, so it may not be deleted
    // directly. It stays readable until control is back in the event loop.
    reply->deleteLater();
    const QByteArray body = reply->readAll();
    // Reads as 0 when no HTTP response came at all, for example when the connection failed.
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        // Only the header names are logged, not their values.
        QStringList names;
        for (const QByteArray& name : reply->rawHeaderList())
            names << QString::fromLatin1(name);
        qDebug().noquote() << QLatin1Char('(') + names.join(QStringLiteral(", ")) + QLatin1Char(')');
        qDebug() << loggableBody(body);
        qDebug().noquote() << QString::asprintf("found error status code: %d\n", int(reply->error()))
                + errorName(reply->error());
        qDebug().noquote() << QStringLiteral("Failed: ") + loggable(reply->errorString());
        // Shown, not left at "checking" for ever: the HTTP status the server
        // refused with, else Qt's error number (a stall after "200" is a timeout).
        setStatus(Status::NetworkError, httpStatus >= 300 ? httpStatus : int(reply->error()));
        return;
    }
    qDebug() << "aiui:" << loggableBody(body);
    analysisVersion(body, httpStatus);
}

void UpdateDialogue::analysisVersion(const QByteArray& body, int httpStatus)
{
    qDebug() << "id: " << loggableBody(body);
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        qDebug() << "json error!";
        // There is no better number for an unreadable body, so the HTTP status is shown, even if
        // that is 200.
        setStatus(Status::NetworkError, httpStatus);
        return;
    }
    const QJsonObject reply = doc.object();
    const int code = reply.value(QStringLiteral("code")).toInt();
    // This code is the server's own verdict inside the body, apart from the HTTP status: HTTP 200
    // with code 500 is shown as error 500. A missing field reads as 0 and is refused too.
    if (code != 200) {
        setStatus(Status::NetworkError, code);
        return;
    }
    // Missing fields give defaults instead of errors. Without last_record, versions is 0 and the
    // address is empty, so a current version of 0 or more is reported as the latest. A versions
    // value sent as a string also reads as 0.
    const QJsonObject data = reply.value(QStringLiteral("data")).toObject();
    const QJsonObject last = data.value(QStringLiteral("last_record")).toObject();
    const int pId = data.value(QStringLiteral("p_id")).toInt();
    const int versions = last.value(QStringLiteral("versions")).toInt();
    const QString url = last.value(QStringLiteral("apk_url")).toString();
    // An installer from anywhere but an https address counts as none.
    m_downloadUrl = isHttpsAddress(QUrl(url, QUrl::StrictMode)) ? url : QString();
    if (!url.isEmpty() && m_downloadUrl.isEmpty())
        qWarning() << "installer address refused: not https";
    // Taken from the same record as the address, so that the file and the values it is checked
    // against belong together.
    m_check = InstallerCheck::fromRelease(last);
    qDebug().noquote() << QStringLiteral("id: %1;ver：%2;updataurl：%3")
                              .arg(pId)
                              .arg(versionToInt(currentVersion))
                              .arg(m_downloadUrl.isEmpty() ? QStringLiteral("none") : QStringLiteral("given"));
    // The server's number must be in the dotless form of versionToInt. Running 5.0.53 gives 5053:
    // a release 5054 is offered, while 5053 counts as the latest.
    if (versionToInt(currentVersion) < versions) {
        setStatus(Status::NewVersion, versions);
        downloadButton->show();
    } else {
        setStatus(Status::Latest);
        downloadButton->hide();
    }
}

void UpdateDialogue::on_startButton_clicked()
{
    // The hash, the file and the reply pointer exist only once, so a second download must not
    // start while one is running.
    if (downloadReply) {
        qDebug() << "installer download already running";
        return;
    }
    // Empty until a check has delivered an address, and again after one whose address was missing
    // or refused.
    if (m_downloadUrl.isEmpty()) {
        MessageBoxSeam::warning(this, tr("错误"), tr("地址错误"));
        dropInstallerFile();
        return;
    }
    progressBar->show();
    downloadButton->hide();
    // Written beside Update.exe under a temporary name; it becomes Update.exe
    // only once it passed the check.
    installerFile = new QSaveFile(AppPaths::updateExe(), this);
    if (!installerFile->open(QIODevice::WriteOnly)) {
        qWarning() << "installer file could not be created:" << installerFile->errorString();
        MessageBoxSeam::warning(this, tr("错误"), tr("无法创建文件"));
        dropInstallerFile();
        return;
    }
    // The hash object is reused. Bytes left from an earlier attempt would spoil the digest of this
    // file.
    m_hash.reset();
    // A non-null downloadReply marks the download as running until replyFinished clears it.
    downloadReply = downloadManager->get(QNetworkRequest(QUrl(m_downloadUrl)));
    connect(downloadReply, &QIODevice::readyRead, this, &UpdateDialogue::readContent);
    connect(downloadReply, &QNetworkReply::errorOccurred, this, &UpdateDialogue::loadError);
    connect(downloadReply, &QNetworkReply::downloadProgress, this, &UpdateDialogue::loadProgress);
}

// Hash and file get the same bytes in the same order, so the digest speaks for the file's content.
// A failed write needs no test here: QSaveFile remembers it and commit() then fails.
void UpdateDialogue::readContent()
{
    if (!downloadReply || !installerFile)
        return;
    const QByteArray chunk = downloadReply->readAll();
    m_hash.addData(chunk);
    installerFile->write(chunk);
}

void UpdateDialogue::loadProgress(qint64 received, qint64 total)
{
    // The total is -1 when the length is unknown, and the bar then stays where it is. Multiplying
    // first keeps the integer division useful: 30 of 120 bytes is 3000 / 120 = 25.
    if (total > 0)
        progressBar->setValue(int(received * 100 / total));
}

// Only logs. The finished signal follows an error as well, so clean-up and status are left to
// replyFinished.
void UpdateDialogue::loadError(QNetworkReply::NetworkError code)
{
    qDebug().noquote() << QStringLiteral("Error: ") + errorName(code);
}

void UpdateDialogue::replyFinished(QNetworkReply* reply)
{
    qDebug() << "下载结束了。。。";
    reply->deleteLater();
    // A reply other than the current one must not touch the current hash and file.
    if (reply != downloadReply)
        return;
    // Collects bytes still in the buffer. It has to run before downloadReply is cleared, because
    // readContent reads through that pointer.
    readContent();
    const QNetworkReply::NetworkError error = reply->error();
    // The reply is already due for deletion, so the pointer may not be kept. From here on a new
    // download can start.
    downloadReply = nullptr;
    if (error == QNetworkReply::NoError) {
        progressBar->setValue(100);
        // On success the clean-up and the failure status below are skipped; installAndStart has
        // dropped the file object by then.
        if (installAndStart()) {
            m_quit();
            return;
        }
    }
    dropInstallerFile();
    // A cancelled transfer is not reported as a failed check, but its file has been discarded all
    // the same.
    if (error != QNetworkReply::OperationCanceledError) {
        // Nothing was started: a cut-short, refused or unverifiable download.
        progressBar->setValue(0);
        setStatus(Status::CheckFailed);
    }
}

// The order matters: digest, commit, permissions, start. The first step that fails ends it with
// false, and replyFinished then shows the failure.
bool UpdateDialogue::installAndStart()
{
    // An empty text means the digest was accepted; otherwise it holds the reason for the log.
    const QString refusal = m_check.refusal(m_hash.result());
    if (!refusal.isEmpty()) {
        qWarning() << "installer refused:" << refusal;
        return false;
    }
    // commit() moves the temporary file to its final name. It fails if any earlier write failed,
    // so a file cut short by a full disk is not started.
    if (!installerFile || !installerFile->commit()) {
        qWarning() << "installer could not be saved:" << (installerFile ? installerFile->errorString() : QString());
        return false;
    }
    // After the commit this frees only the object; the saved file stays.
    dropInstallerFile();
    const QString path = AppPaths::updateExe();
    // A newly written file has no execute permission on Unix, and the start below needs it. The
    // flags amount to mode 0755.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // Run directly, no shell between: nothing in the path is interpreted.
    if (!QProcess::startDetached(path, {}, AppPaths::appDir())) {
        qWarning() << "installer could not be started";
        return false;
    }
    qDebug() << "installer started";
    return true;
}

void UpdateDialogue::dropInstallerFile()
{
    // An uncommitted file is discarded with its object: no partial Update.exe.
    delete installerFile;
    // Other methods test this pointer. It also makes a second call harmless, as when the start
    // fails after installAndStart has already dropped the object.
    installerFile = nullptr;
}
