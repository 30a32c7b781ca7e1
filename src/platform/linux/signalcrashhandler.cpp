/*
 * Writes a short report with the signal number and a backtrace when a fatal signal arrives, then
 * lets the default action end the process. setDumpPath() prepares what the handler needs: the
 * folder's bytes in a global buffer, an alternate stack for the calling thread and the handlers
 * themselves. The handler builds its texts in fixed buffers, since allocating on a damaged heap
 * could hang or crash again. This state belongs to the process: handlers are installed once, later
 * calls change only the folder, and the destructor puts the previous handlers back.
 */
#include "platform/linux/signalcrashhandler.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {
// Filled outside the handler so the handler only copies bytes.
char g_dumpFolder[4096];
bool g_installed = false;
const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_previous[sizeof(kSignals) / sizeof(kSignals[0])];
// Room for the handler's own frames and backtrace()'s unwinding.
constexpr size_t kAltStackBytes = 64 * 1024;

// One thread's alternate signal stack, switched off and freed as the thread ends.
struct ThreadAltStack {
    // Stays null in a thread that already had an alternate stack, so the destructor leaves that
    // one alone.
    void* memory = nullptr;
    size_t size = 0;
    ~ThreadAltStack()
    {
        if (!memory)
            return;
        // Switched off before the memory is unmapped, or a later signal could be delivered onto a
        // stack that is gone.
        stack_t off {};
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
        ::munmap(memory, size);
    }
};
thread_local ThreadAltStack t_altStack;

// Appends the decimal text of `value` to `out` (no allocation).
size_t appendNumber(char* out, size_t at, size_t cap, unsigned long value)
{
    // Digits come out lowest first and are written back in reverse: 407 is stored as 7, 0, 4. The
    // do loop makes zero yield "0".
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value && n < 24);
    while (n > 0 && at + 1 < cap)
        out[at++] = digits[--n];
    out[at] = '\0';
    return at;
}

// Stops one byte short of `cap` to leave room for the terminator, so long text is cut. The
// returned position is where the next append goes on.
size_t appendText(char* out, size_t at, size_t cap, const char* text)
{
    while (*text && at + 1 < cap)
        out[at++] = *text++;
    out[at] = '\0';
    return at;
}

void writeText(int fd, const char* text)
{
    ssize_t ignored = ::write(fd, text, std::strlen(text));
    (void)ignored;
}

void onFatalSignal(int sig)
{
    // Holds the longest path uncut: 4095 bytes of folder, 12 of fixed text and two numbers of at
    // most 20 digits make 4147.
    char path[4200];
    size_t at = appendText(path, 0, sizeof path, g_dumpFolder);
    at = appendText(path, at, sizeof path, "/crash-");
    at = appendNumber(path, at, sizeof path, static_cast<unsigned long>(::time(nullptr)));
    at = appendText(path, at, sizeof path, "-");
    at = appendNumber(path, at, sizeof path, static_cast<unsigned long>(::getpid()));
    appendText(path, at, sizeof path, ".dmp");

    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Without a file the report is skipped, but the signal is still handed on below.
    if (fd >= 0) {
        char line[64];
        size_t n = appendText(line, 0, sizeof line, "Zym crash: signal ");
        n = appendNumber(line, n, sizeof line, static_cast<unsigned long>(sig));
        appendText(line, n, sizeof line, "\n");
        writeText(fd, line);
        void* frames[64];
        const int count = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, count, fd);
        ::close(fd);
    }
    // Hand the signal back to the default action so the exit status tells the
    // truth (and a core dump follows where the system makes one).
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}
}

SignalCrashHandler::SignalCrashHandler()
{
    // backtrace() loads libgcc on first use, which is not safe inside a
    // handler; do it now.
    void* warm[1];
    ::backtrace(warm, 1);
}

SignalCrashHandler::~SignalCrashHandler()
{
    if (!g_installed)
        return;
    for (size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    g_installed = false;
}

bool SignalCrashHandler::setDumpPath(const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        qWarning() << "crash-dump folder could not be created:" << folder;
        return false;
    }
    const QByteArray native = QFile::encodeName(QDir(folder).absolutePath());
    // The longest folder that fits has 4095 bytes, as the terminating zero needs one. Both checks
    // come before any assignment, so a rejected folder leaves the earlier one in force.
    if (native.size() >= int(sizeof g_dumpFolder)) {
        qWarning() << "crash-dump folder path is too long:" << folder;
        return false;
    }
    m_folder = folder;
    // The handler gets the absolute path, which a later change of working directory cannot
    // redirect, while dumpPath() returns the folder as it was passed in.
    std::memcpy(g_dumpFolder, native.constData(), size_t(native.size()) + 1);

    if (!g_installed) {
        CrashReports::protectCurrentThread();
        struct sigaction action {};
        action.sa_handler = onFatalSignal;
        // SA_ONSTACK lets the handler run when the normal stack has overflowed. SA_RESETHAND
        // restores the default action on entry, so the same fault inside the handler ends the
        // process instead of entering it again.
        action.sa_flags = SA_ONSTACK | SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
            ::sigaction(kSignals[i], &action, &g_previous[i]);
        g_installed = true;
    }
    return true;
}

QString SignalCrashHandler::dumpPath() const
{
    return m_folder;
}

void CrashReports::protectCurrentThread()
{
    stack_t current {};
    if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
        return;  // this thread has one already
    const size_t size = std::max<size_t>(kAltStackBytes, size_t(SIGSTKSZ));
    void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED) {
        qWarning() << "no alternate signal stack for this thread: a stack overflow here goes unreported";
        return;
    }
    stack_t stack {};
    stack.ss_sp = memory;
    stack.ss_size = size;
    if (::sigaltstack(&stack, nullptr) != 0) {
        ::munmap(memory, size);
        return;
    }
    // Recorded only once the kernel has accepted the stack; from here on the end of the thread
    // frees it.
    t_altStack.memory = memory;
    t_altStack.size = size;
}
