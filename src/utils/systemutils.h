#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The target of a shortcut file (a symlink or a .desktop file), or "".
QString resolveLnkTarget(const QString& path);
// For a shortcut that starts a program: the program and its arguments; else
// empty.
QStringList resolveLnkCommand(const QString& path);

// The machine's identifier, or "" when there is none. On Linux it is read from
// /etc/machine-id; the source can be replaced for tests.
QString getMachineUuid();
using MachineIdSource = std::function<QByteArray()>;
void setMachineIdSource(MachineIdSource source);
// Cleans raw id text: drops every "uuid" (any case), CR and LF, trims and
// folds inner white space.
QString cleanMachineId(const QString& raw);
// A stable id of this machine that does not give its machine id away, for
// anything sent off the machine: HMAC-SHA256 of the id under the program's
// fixed key (machine-id(5) asks applications for such a keyed hash), as the
// first 32 lower-case hex digits, the machine id's own length. "" for "".
QString appSpecificMachineId(const QString& machineId);

// Runs a child process and waits for it at most `timeoutMs`; a child still
// running then is killed. Returns its standard output, "" on any failure.
struct ProcessResult {
    bool ok = false;
    int exitCode = -1;
    QByteArray standardOutput;
};
ProcessResult runProcessBounded(const QString& program, const QStringList& arguments, int timeoutMs);
