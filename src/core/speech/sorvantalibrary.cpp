/*
 * Loads the library on first need and hands out its functions: bind calls load, then resolve for
 * each export of the mode asked for. The pointers are kept in members, so a later bind looks up
 * just what is still null.
 */
#include "core/speech/sorvantalibrary.h"

#include "utils/apppaths.h"

#include <QDebug>
#include <QDir>

QString SorvantaLibrary::filePath() const
{
    const QString folder = m_folder.isEmpty() ? AppPaths::programDir() : m_folder;
    return QDir(folder).absoluteFilePath(fileName());
}

bool SorvantaLibrary::load()
{
    if (m_library.isLoaded())
        return true;
    // The name is set only while nothing is loaded, so a new folder does not move a library
    // already in use.
    m_library.setFileName(filePath());
    if (!m_library.load()) {
        qWarning() << "Failed LoadLibrary" << m_library.errorString();
        return false;
    }
    return true;
}

template <class F>
void SorvantaLibrary::resolve(F& target, const char* name)
{
    if (target)
        return;
    target = reinterpret_cast<F>(m_library.resolve(name));
    if (!target)
        qWarning() << "Sorvanta has no export" << name;
}

SorvantaLibrary::Exports SorvantaLibrary::bind(Mode mode)
{
    if (!load())
        return {};
    resolve(m_write, "msCognitionPushStreamWrite");
    if (mode == Mode::Cognition) {
        resolve(m_cognitionStart, "msCognitionPushStreamStart");
        resolve(m_cognitionEnd, "msCognitionPushStreamEnd");
        return {m_cognitionStart, m_write, m_cognitionEnd};
    }
    resolve(m_transcriptionStart, "msTranscriptionPushStreamStart");
    resolve(m_transcriptionEnd, "msTranscriptionPushStreamEnd");
    return {m_transcriptionStart, m_write, m_transcriptionEnd};
}
