/*
 * Recognises speech in two ways and reports both through asrResult. Streaming runs from
 * recognitionStart, which binds the library's functions, through writeStream, which feeds them
 * audio, to recognitionEnd; texts come back on library threads and are queued to deliver. Recorded
 * files take a ticket from m_segments and go through post to a pool thread, and the answer returns
 * by handleResult to settle. The run number and the tickets keep late results out of newer work.
 */
#include "core/speech/microsoftspeech.h"

#include "core/audio/wavfile.h"
#include "core/setting/deploysettings.h"
#include "core/speech/fasttranscription.h"
#include "core/speech/indonesiannormalizer.h"
#include "core/speech/sharedaudio.h"
#include "curl/curlwrapper.h"
#include "utils/apppaths.h"

#include <QDebug>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMetaObject>
#include <QThreadPool>
#include <QtConcurrent>

#include <locale>
#include <memory>

namespace {

// What the library's callbacks of one run need, fixed when the run starts:
// they run on the library's threads, so they never read the engine's fields.
struct RunContext {
    // Set for "id-ID" alone; other locales pass their text through unchanged.
    bool normalize = false;
    std::locale locale = std::locale::classic();
};

QString soundFormatWav()
{
    return AppPaths::filePath(QStringLiteral("soundformat.wav"));
}

} // namespace

MicrosoftSpeech::MicrosoftSpeech(QObject* parent)
    : QObject(parent)
    , m_region(DeploySettings::value(QStringLiteral("microsoftSpeechRegion"), QStringLiteral("southeastasia")))
    , m_key(DeploySettings::value(QStringLiteral("microsoftSpeechKey")))
{
    XFYunWebApiDomestic::registerResultType();
}

MicrosoftSpeech::~MicrosoftSpeech()
{
    // The run's callbacks point at this engine: the run must be over first.
    if (m_streaming)
        recognitionEnd();
    qDebug() << "Microsoft";
    qDebug() << "End Microsoft";
}

// Besides storing the locale, this begins a new recording in m_segments, so it belongs before the
// first segment and not between two. A stream already running keeps the language it was started
// with.
void MicrosoftSpeech::setLocale(const QString& locale)
{
    m_locale = locale;
    m_segments.beginRecording();
    qDebug() << "locale" << locale;
}

void MicrosoftSpeech::setRegion(const QString& region)
{
    m_region = region;
}

void MicrosoftSpeech::setSubscriptionKey(const QString& key)
{
    m_key = key;
}

void MicrosoftSpeech::connectAudio()
{
    // Unless a source was set explicitly, the shared one is looked up again at each start.
    if (!m_audioSourceSet)
        m_audioSource = sharedMouseAudio();
    if (!m_audioSource)
        return;
    // The unique connection keeps a repeated start from delivering every block twice; connect then
    // fails, which is merely logged.
    if (!connect(m_audioSource, SIGNAL(onAudioData(QByteArray)), this, SLOT(writeStream(QByteArray)),
                 Qt::UniqueConnection))
        qDebug() << "audio source already connected or without onAudioData";
}

void MicrosoftSpeech::disconnectAudio()
{
    if (m_audioSource)
        disconnect(m_audioSource, SIGNAL(onAudioData(QByteArray)), this, SLOT(writeStream(QByteArray)));
}

void MicrosoftSpeech::recognitionStart(std::string mode)
{
    connectAudio();
    // Any mode other than exactly "Transcript" selects cognition.
    const bool transcript = mode == "Transcript";
    const SorvantaLibrary::Mode libraryMode = transcript ? SorvantaLibrary::Mode::Transcription
                                                         : SorvantaLibrary::Mode::Cognition;
    if (transcript)
        qDebug() << "transcription start";
    const SorvantaLibrary::Exports exports = m_library.bind(libraryMode);
    if (!exports.start)
        return;
    // Write and end are kept from the same binding as start, so the whole run uses one set of
    // functions.
    m_mode = libraryMode;
    m_write = exports.write;
    m_end = exports.end;

    auto context = std::make_shared<RunContext>();
    if (m_locale == QLatin1String("id-ID")) {
        context->normalize = true;
        context->locale = IndonesianNormalizer::indonesianLocale();
    }
    // Texts wait in the GUI thread's queue: one of a run that a later start
    // abandoned must not arrive as a result of the new one.
    const quint64 run = ++m_runSerial;
    // Called on a library thread. The text is copied because a string_view does not own its
    // characters, and it is normalised here, before the hop to the engine's thread. The shared
    // context lives as long as this callback does.
    SpeechTextCallback onText = [this, context, run](std::string_view text, int kind) {
        std::string copy(text);
        if (context->normalize)
            copy = IndonesianNormalizer::normalize(copy, context->locale);
        const QString decoded = QString::fromStdString(copy);
        // The run number is compared when the queued call executes, not when the text arrives. A
        // text of run 1 still waiting when run 2 starts finds 1 != 2 and is dropped.
        // recognitionEnd leaves the number alone, so final texts that arrive after the end still
        // get through.
        QMetaObject::invokeMethod(this, [this, decoded, kind, run] {
            if (run == m_runSerial)
                deliver(decoded, kind);
            else
                qDebug() << "speech text of an abandoned run dropped";
        }, Qt::QueuedConnection);
    };
    SpeechLogCallback onLog = [](std::string line) { qDebug().noquote() << QString::fromStdString(line); };

    const std::string region = m_region.toStdString();
    const std::string key = m_key.toStdString();
    const std::string language = m_locale.toStdString();
    // Set before start is called, so audio that arrives while it is running is already accepted by
    // writeStream.
    m_streaming = true;
    exports.start(region, key, language, std::move(onText), std::move(onLog));
}

void MicrosoftSpeech::recognitionEnd()
{
    qInfo() << "recognitionEnd";
    disconnectAudio();
    // Copied to a local and cleared before the call, so a writeStream or second recognitionEnd
    // arriving while end() runs finds nothing to call. Audio is disconnected even earlier for the
    // same reason.
    const PushStreamEndFunc end = m_end;
    m_streaming = false;
    m_write = nullptr;
    m_end = nullptr;
    if (end)
        end();
}

void MicrosoftSpeech::writeStream(const QByteArray& pcm)
{
    qInfo() << "writeStream" << pcm.size();
    // Blocks outside a run and empty blocks are dropped; the length is passed in bytes.
    if (m_streaming && m_write && !pcm.isEmpty())
        m_write(reinterpret_cast<const uint8_t*>(pcm.constData()), uint32_t(pcm.size()));
}

void MicrosoftSpeech::deliver(const QString& text, int kind)
{
    switch (kind) {
    case int(StreamTextKind::Interim):
        emit asrResult(true, text, XFYunWebApiDomestic::ShowText);
        break;
    case int(StreamTextKind::Final):
        // A final text is sent twice, first as a confirmed piece and then as the end of the
        // recognition.
        emit asrResult(true, text, XFYunWebApiDomestic::Confirm);
        emit asrResult(true, text, XFYunWebApiDomestic::Finish);
        break;
    case int(StreamTextKind::Error):
        // The first argument is true here as well, so receivers must tell an error by its result
        // type.
        emit asrResult(true, text, XFYunWebApiDomestic::Error);
        break;
    default:
        qDebug() << "speech text of unknown kind" << kind << "dropped";
        break;
    }
}

void MicrosoftSpeech::multiFileTranscription(const QString& fileName, int num)
{
    if (!QFileInfo::exists(fileName)) {
        qWarning().noquote() << "File not found: " + fileName;
        // Nothing is sent, but the segment counts as back with no text, so a
        // lost last piece still lets the recording finish.
        settle(m_segments.sent(num), false, QString());
        return;
    }
    // Each path calls sent() exactly once, so a segment holds one ticket whether or not its file
    // exists.
    post(fileName, m_locale, m_segments.sent(num));
}

// True means the request was queued, not that it succeeded; the text follows later through
// asrResult. An empty locale falls back to the engine's own.
bool MicrosoftSpeech::quickTranscription(const QString& locale)
{
    const QString useLocale = locale.isEmpty() ? m_locale : locale;
    const QString wav = soundFormatWav();
    if (!pcm2wav(AppPaths::soundPcm().toStdString(), wav.toStdString(), 1, 16000, 16)) {
        qWarning() << "the recording could not be written as WAV";
        return false;
    }
    if (!QFileInfo(wav).isFile()) {
        qWarning().noquote() << QStringLiteral("File not found: ") + QStringLiteral("soundformat.wav");
        return false;
    }
    // The whole recording in one file: a recording of one last segment.
    m_segments.beginRecording();
    post(wav, useLocale, m_segments.sent(-1));
    return true;
}

void MicrosoftSpeech::post(const QString& wavPath, const QString& locale, TranscriptionSegments::Ticket ticket)
{
    // Everything the worker needs is built here and captured by value, so later changes of region
    // or key do not touch a request under way.
    const std::string url = FastTranscription::url(m_region).toStdString();
    const std::vector<CurlWrapper::Part> parts = FastTranscription::parts(wavPath, locale);
    const std::vector<std::string> headers = FastTranscription::headers(m_key);
    // A child of the engine: if the engine goes first, the watcher goes with it and the handler is
    // not run, while the worker finishes on its own copies.
    auto* watcher = new QFutureWatcher<std::string>(this);
    // Connected before setFuture, so a request that ends at once is not missed.
    connect(watcher, &QFutureWatcher<std::string>::finished, this, [this, watcher, ticket] {
        handleResult(QByteArray::fromStdString(watcher->result()), ticket);
        watcher->deleteLater();
    });
    QThreadPool* pool = m_pool ? m_pool : QThreadPool::globalInstance();
    watcher->setFuture(QtConcurrent::run(pool, [url, parts, headers] {
        return CurlWrapper::postMultiInterface(url, parts, headers);
    }));
}

void MicrosoftSpeech::handleResult(const QByteArray& reply, TranscriptionSegments::Ticket ticket)
{
    // An error body or a reply that is not JSON gives ok false and is still settled, so its ticket
    // does not stay open.
    const FastTranscription::Reply parsed = FastTranscription::parseReply(reply);
    settle(ticket, parsed.ok, parsed.text);
}

void MicrosoftSpeech::settle(TranscriptionSegments::Ticket ticket, bool ok, const QString& text)
{
    const TranscriptionSegments::Update update = m_segments.received(ticket, ok, text);
    // An answer that no longer belongs to the current recording is dropped without a signal.
    if (!update.current)
        return;
    if (update.showText)
        emit asrResult(true, update.text, XFYunWebApiDomestic::ShowText);
    // One answer can do both, and then the text is shown before the recording is finished.
    if (update.finished)
        emit asrResult(true, update.text, XFYunWebApiDomestic::Finish);
}
