#pragma once
// The Word-readable document a meeting text is exported as: an HTML 4.01
// page that word processors open as a document, with the file-name rule and
// the write.
#include <QString>

namespace MeetingDocument {

// The page, line by line, with `title` and `body` inserted as given (the
// caller escapes what is plain text).
QString text(const QString& title, const QString& body);

// `name` with ".doc" appended unless it ends in ".doc" or ".docx" (in any
// letter case).
QString withDocExtension(const QString& name);

// Writes `document` as UTF-8 to `path`, replacing the file only once every
// byte is written. On failure returns false with the file's error text in
// `error`; an existing file is then left as it was.
bool write(const QString& path, const QString& document, QString* error);

} // namespace MeetingDocument
