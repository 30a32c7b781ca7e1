#pragma once
// Binds libSorvanta.so at run time, from one folder only (the program's own
// by default): a path with a folder in it is never looked up on the search
// path, so no other copy of the library can be picked up. Exports are looked
// up by name when first needed; a missing one stays empty and its call is
// skipped.
#include "sorvanta.h"

#include <QLibrary>
#include <QString>

class SorvantaLibrary {
public:
    enum class Mode { Cognition, Transcription };
    struct Exports {
        PushStreamStartFunc start = nullptr;
        PushStreamWriteFunc write = nullptr;
        PushStreamEndFunc end = nullptr;
    };

    static QString fileName() { return QStringLiteral("libSorvanta.so"); }

    // Empty: AppPaths::programDir(). Takes effect at the next load.
    void setFolder(const QString& folder) { m_folder = folder; }
    QString filePath() const;

    // Loads the library unless it is loaded; logs "Failed LoadLibrary" with
    // the system's reason and returns false when it cannot. The library is
    // never unloaded: its threads may still be winding down.
    bool load();
    bool isLoaded() const { return m_library.isLoaded(); }

    // Loads when needed and looks up the mode's exports that are still empty
    // (the one Write export serves both modes).
    Exports bind(Mode mode);

private:
    template <class F>
    void resolve(F& target, const char* name);

    QString m_folder;
    QLibrary m_library;
    PushStreamStartFunc m_cognitionStart = nullptr;
    PushStreamEndFunc m_cognitionEnd = nullptr;
    PushStreamWriteFunc m_write = nullptr;
    PushStreamStartFunc m_transcriptionStart = nullptr;
    PushStreamEndFunc m_transcriptionEnd = nullptr;
};
