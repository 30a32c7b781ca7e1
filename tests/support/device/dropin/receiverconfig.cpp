/*
 * Starts from the defaults and lets each variable replace one of them, independently of the rest.
 * A rejected value adds a line to the problems and parsing goes on, so one run can name several
 * mistakes.
 */
#include "receiverconfig.h"

#include <algorithm>

namespace {

// True for empty text as well, so the caller checks the length. Only ASCII digits and letters
// pass, not digits of other scripts.
bool isHex(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
    });
}

QString quoted(const QString& value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}

} // namespace

FakeReceiverConfig FakeReceiverConfig::fromEnvironment(const QProcessEnvironment& env)
{
    FakeReceiverConfig config;
    config.audioFile = MouseSimulator::sampleAudioFile();

    const QString receiver = env.value(QStringLiteral("ZYM_FAKE_RECEIVER"));
    // Matched exactly: "None" is a problem and leaves the receiver plugged in.
    if (receiver == QLatin1String("none"))
        config.plugged = false;
    else if (!receiver.isEmpty())
        config.problems << QStringLiteral("ZYM_FAKE_RECEIVER=%1 is not \"none\": one receiver is plugged in")
                               .arg(quoted(receiver));

    const QString audio = env.value(QStringLiteral("ZYM_FAKE_RECEIVER_AUDIO"));
    // Whether the file exists or holds audio is not checked here; the code that loads it finds
    // out.
    if (!audio.isEmpty())
        config.audioFile = audio;

    // Asked with contains() because a model that is set but empty is a mistake, while an empty
    // receiver, audio or replies value counts as unset.
    if (env.contains(QStringLiteral("ZYM_FAKE_RECEIVER_MODEL"))) {
        // The limit counts UTF-8 bytes, not characters, so an accented letter may take two.
        const QByteArray model = env.value(QStringLiteral("ZYM_FAKE_RECEIVER_MODEL")).toUtf8();
        // The mouse ends its model reply with 0xFF, which UTF-8 never holds.
        if (model.isEmpty() || model.size() > kMaxModelBytes)
            config.problems << QStringLiteral("ZYM_FAKE_RECEIVER_MODEL must be 1 to %1 bytes: the default model is used")
                                   .arg(kMaxModelBytes);
        else
            config.profile.modelText = model;
    }

    if (env.contains(QStringLiteral("ZYM_FAKE_RECEIVER_SERIAL"))) {
        const QString serial = env.value(QStringLiteral("ZYM_FAKE_RECEIVER_SERIAL"));
        // Twelve digits make the six bytes stored below.
        if (serial.size() != 12 || !isHex(serial))
            config.problems << QStringLiteral("ZYM_FAKE_RECEIVER_SERIAL=%1 is not 12 hex digits: the default serial is used")
                                   .arg(quoted(serial));
        else
            config.profile.serial = QByteArray::fromHex(serial.toLatin1());
    }

    const QString replies = env.value(QStringLiteral("ZYM_FAKE_RECEIVER_REPLIES"));
    if (replies == QLatin1String("silent"))
        config.profile.replies = MouseSimulator::Replies::Silent;
    else if (replies == QLatin1String("malformed"))
        config.profile.replies = MouseSimulator::Replies::Malformed;
    else if (!replies.isEmpty() && replies != QLatin1String("normal"))
        config.problems << QStringLiteral("ZYM_FAKE_RECEIVER_REPLIES=%1 is not normal, silent or malformed: "
                                          "the mouse answers normally")
                               .arg(quoted(replies));

    config.logFile = env.value(QStringLiteral("ZYM_FAKE_RECEIVER_LOG"));
    return config;
}
