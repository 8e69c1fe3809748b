/*
 * Writes a crash report when the process dies on a fatal signal or an uncaught exception, then
 * lets it die by that signal. installCrashHandler must run first: it stores the settings in the
 * one CrashState, loads the unwinder, sets an alternate stack and installs OnFatalSignal for each
 * fatal signal and OnTerminate for std::terminate. OnTerminate only records the exception's text
 * in the state and aborts, so the SIGABRT path writes it. OnFatalSignal appends the report header,
 * then has RunInCopy fork a copy that writes the symbolised stack and another that runs the side
 * work, falls back to raw addresses, and re-raises the signal.
 */
#include "platform/CrashHandler.h"

#include "platform/SaveFile.h"

#include <QFile>

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <typeinfo>

#if QV_HAVE_LIBBACKTRACE
#include <backtrace.h>
#endif

// Everything here after a crash runs in a signal handler, where only
// async-signal-safe calls are allowed: no allocation, no locks, no Qt. What
// needs more (symbols, demangling, the side work) runs in a copy of the process.

namespace platform {
namespace {

// The handler takes these signals; each copy unblocks the same list, and the handler resets them
// to their defaults before it writes.
constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int MaxFrames = 64;
constexpr std::size_t AltStackBytes = 256 * 1024;
// Each report begins with this at the start of a line, and trimCrashReports finds report
// boundaries by it.
const QByteArray ReportStart = QByteArrayLiteral("==== ");

struct CrashState {
    CrashReportSettings settings;
    QByteArray reportPath; // in the file system's encoding
    char exception[512] = {}; // the uncaught exception, when that is the cause
    std::unique_ptr<char[]> altStack; // a stack that overflowed cannot run the handler
#if QV_HAVE_LIBBACKTRACE
    backtrace_state* symbols = nullptr;
#endif
    bool installed = false;
};

// Built on the first call, which installCrashHandler makes, so the handler only reads an object
// that already exists.
CrashState& State()
{
    static CrashState state;
    return state;
}

// Appends text and numbers to a file descriptor without allocating.
class Writer {
public:
    explicit Writer(int fd)
        : m_fd(fd)
    {
    }
    Writer& operator<<(const char* text)
    {
        write(text, std::strlen(text));
        return *this;
    }
    // Writes the digits least significant first into the buffer, then pads with zeros to the width
    // and writes them back to front; 24 places hold the 20 digits of any 64-bit value. For example
    // 7 with width 2 writes 07.
    Writer& number(unsigned long long value, int width = 0)
    {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = char('0' + value % 10);
            value /= 10;
        } while (value != 0);
        for (int pad = n; pad < width; ++pad)
            write("0", 1);
        while (n > 0)
            write(&digits[--n], 1);
        return *this;
    }
    // Same method in base 16 with a 0x prefix and no padding: 255 writes 0xff.
    Writer& hex(std::uintptr_t value)
    {
        char digits[2 + 2 * sizeof value];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[value & 0xF];
            value >>= 4;
        } while (value != 0);
        *this << "0x";
        while (n > 0)
            write(&digits[--n], 1);
        return *this;
    }
    // write may take only part of the bytes, so the loop sends the rest; on an error or a zero
    // write it stops without reporting, since a handler has nowhere to report one.
    void write(const char* text, std::size_t size)
    {
        while (size > 0) {
            const ssize_t written = ::write(m_fd, text, size);
            if (written <= 0)
                return;
            text += written;
            size -= std::size_t(written);
        }
    }

private:
    int m_fd;
};

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGABRT: return "SIGABRT (abort)";
    default: return "signal";
    }
}

// The time as year-month-day hour:minute:second in UTC, from the days since 1970.
void WriteTime(Writer& out)
{
    // The date comes from arithmetic on the day count alone, with no library call. Example: 90061
    // seconds gives days 1 and ofDay 3661; then era 4, dayOfEra 135081, yearOfEra 369, dayOfYear
    // 307, mp 10, day 2, month 1, year 1970, written as 1970-01-02 01:01:01 UTC.
    const long long seconds = time(nullptr);
    long long days = seconds / 86400;
    const long long ofDay = seconds % 86400;
    days += 719468;
    const long long era = days / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so mp 10 and 11 are January and February, and the year line
    // adds one for them.
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    out.number(static_cast<unsigned long long>(year), 4) << "-";
    out.number(static_cast<unsigned long long>(month), 2) << "-";
    out.number(static_cast<unsigned long long>(day), 2) << " ";
    out.number(static_cast<unsigned long long>(ofDay / 3600), 2) << ":";
    out.number(static_cast<unsigned long long>(ofDay / 60 % 60), 2) << ":";
    out.number(static_cast<unsigned long long>(ofDay % 60), 2) << " UTC";
}

// ---- In the copy of the process ----

#if QV_HAVE_LIBBACKTRACE
void WriteFunction(Writer& out, const char* function)
{
    int status = 0;
    char* demangled = function ? abi::__cxa_demangle(function, nullptr, nullptr, &status) : nullptr;
    out << (demangled ? demangled : function ? function : "??");
    std::free(demangled);
}

// The state backtrace_full hands to each frame callback: where to write and how many frames are
// written so far.
struct FrameWalk {
    Writer* out;
    int frames = 0;
};

// Errors of the unwinder or the symbol reader are dropped; the frame is still written with what is
// known.
void NoError(void*, const char*, int) { }

// Called through backtrace_syminfo with the symbol-table name when the debug information gives no
// function for the frame.
void WriteSymbol(void* data, std::uintptr_t, const char* symbol, std::uintptr_t, std::uintptr_t)
{
    WriteFunction(*static_cast<Writer*>(data), symbol);
}

int WriteFrame(void* data, std::uintptr_t pc, const char* file, int line, const char* function)
{
    auto& walk = *static_cast<FrameWalk*>(data);
    // The unwinder marks the end of the stack so.
    if (pc == std::uintptr_t(-1))
        return 1;
    Writer& out = *walk.out;
    out << "  #";
    out.number(static_cast<unsigned long long>(walk.frames)) << " ";
    out.hex(pc) << " ";
    if (function)
        WriteFunction(out, function);
    else
        backtrace_syminfo(State().symbols, pc, WriteSymbol, NoError, &out);
    if (file) {
        out << " at " << file << ":";
        out.number(static_cast<unsigned long long>(line < 0 ? 0 : line));
    }
    out << "\n";
    // A nonzero return stops the walk, so at most MaxFrames frame lines are written.
    return ++walk.frames >= MaxFrames ? 1 : 0;
}
#endif

void WriteStack(int fd)
{
    Writer out(fd);
    out << "Stack:\n";
#if QV_HAVE_LIBBACKTRACE
    FrameWalk walk{&out};
    backtrace_full(State().symbols, 0, WriteFrame, NoError, &walk);
#else
    void* frames[MaxFrames];
    const int count = backtrace(frames, MaxFrames);
    // backtrace_symbols allocates its array, which the copy may do; when it returns null only the
    // heading is written.
    char** symbols = backtrace_symbols(frames, count);
    for (int i = 0; i < count && symbols; ++i)
        out << "  " << symbols[i] << "\n";
    std::free(symbols);
#endif
}

void DoSideWork(int fd)
{
    // Runs the side work here, in the copy, so damaged memory it touches can crash only the copy;
    // its result becomes one line after the stack.
    const QByteArray line = State().settings.sideWork();
    Writer out(fd);
    out.write(line.constData(), std::size_t(line.size()));
    out << "\n";
}

// Runs the work in a copy of the process and waits for it; false when the
// copy failed or did not finish in time, and was stopped.
bool RunInCopy(void (*work)(int), int fd, int seconds)
{
    // _Fork, unlike fork, runs no atfork handlers, which could wait on locks the crashed thread
    // holds.
    const pid_t child = _Fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // The handler runs with its signal blocked and the copy inherits that mask; unblocking
        // every fatal signal lets a crash in the copy end it at once by the default action the
        // handler already restored, instead of leaving it hung until it is killed.
        sigset_t fatal;
        sigemptyset(&fatal);
        for (const int signal : FatalSignals)
            sigaddset(&fatal, signal);
        sigprocmask(SIG_UNBLOCK, &fatal, nullptr);
        work(fd);
        // _exit skips exit handlers and destructors, which would work on the crashed process's
        // state.
        _exit(0);
    }
    // Polls every 10 ms, seconds × 100 times: 10 seconds gives 1000 polls before the copy is
    // killed.
    const timespec tick{0, 10'000'000};
    for (long waited = 0; waited < long(seconds) * 100; ++waited) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0)
            return false;
        nanosleep(&tick, nullptr);
    }
    kill(child, SIGKILL);
    // Reaps the killed copy so it does not stay a zombie.
    waitpid(child, nullptr, 0);
    return false;
}

// ---- The handlers ----

void RestoreDefaultHandlers()
{
    struct sigaction action { };
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : FatalSignals)
        sigaction(signal, &action, nullptr);
    // SIGALRM is reset too, so the alarm the handler sets ends the process whatever handler it
    // had.
    sigaction(SIGALRM, &action, nullptr);
}

void OnFatalSignal(int signal, siginfo_t* info, void*)
{
    // A second fault, here or anywhere, ends the process at once.
    RestoreDefaultHandlers();
    CrashState& state = State();
    const CrashReportSettings& settings = state.settings;
    // With the default settings this is 10 + 10 + 10 = 30 seconds for the whole report; a copy
    // that hangs is killed sooner by RunInCopy.
    alarm(unsigned(settings.stackSeconds + settings.sideWorkSeconds + 10));

    // When the file cannot be opened no report is written, but the signal is still raised below.
    const int fd = open(state.reportPath.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
        Writer out(fd);
        out << ReportStart.constData() << "Crash report ====\nTime: ";
        WriteTime(out);
        out << "\nProgram: " << settings.program.constData() << "\nSignal: ";
        out.number(static_cast<unsigned long long>(signal)) << " " << SignalName(signal);
        // A signal another process sent carries no address.
        if (signal != SIGABRT && info && info->si_code <= 0) {
            out << " sent by process ";
            out.number(static_cast<unsigned long long>(info->si_pid));
        } else if (signal != SIGABRT && info) {
            out << " at address ";
            out.hex(reinterpret_cast<std::uintptr_t>(info->si_addr));
        }
        out << "\n";
        if (state.exception[0])
            out << "Uncaught exception: " << state.exception << "\n";
        if (!RunInCopy(WriteStack, fd, settings.stackSeconds)) {
            // Whatever the copy wrote may be cut short: the raw addresses follow.
            out << "\nStack (addresses; the symbols could not be read):\n";
            void* frames[MaxFrames];
            // backtrace_symbols_fd writes straight to the descriptor without allocating; these
            // frames start in the handler.
            backtrace_symbols_fd(frames, backtrace(frames, MaxFrames), fd);
        }
        if (settings.sideWork && !RunInCopy(DoSideWork, fd, settings.sideWorkSeconds))
            out << "\nThe open deck's data could not be saved safely.\n";
        out << "\n";
        close(fd);
    }
    // The signal stays blocked while its handler runs; unblocking it and raising it again under
    // the default action ends the process by that signal, as it would have ended without the
    // handler. _exit is reached only if the raise did not end it.
    sigset_t self;
    sigemptyset(&self);
    sigaddset(&self, signal);
    sigprocmask(SIG_UNBLOCK, &self, nullptr);
    raise(signal);
    _exit(128 + signal);
}

[[noreturn]] void OnTerminate()
{
    // Runs in normal context before the abort, so it may allocate; it fills the fixed buffer that
    // the signal handler later reads without allocating.
    char* text = State().exception;
    const std::size_t room = sizeof State().exception;
    int status = 0;
    const std::type_info* type = abi::__cxa_current_exception_type();
    char* name = type ? abi::__cxa_demangle(type->name(), nullptr, nullptr, &status) : nullptr;
    // snprintf cuts the text to the 512 bytes of the buffer; the raw type name is used when
    // demangling fails.
    std::snprintf(text, room, "%s", name ? name : type ? type->name() : "std::terminate without an exception");
    std::free(name);
    // Rethrowing is the only way to reach what(); an exception not derived from std::exception
    // keeps only its type name.
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            const std::size_t used = std::strlen(text);
            std::snprintf(text + used, room - used, ": %s", e.what());
        } catch (...) {
        }
    }
    // abort raises SIGABRT, whose handler writes the report with the recorded text.
    std::abort();
}

} // namespace

void installCrashHandler(CrashReportSettings settings)
{
    CrashState& state = State();
    // The settings and the trim take effect on every call; the steps after the installed check run
    // once only.
    state.settings = std::move(settings);
    state.reportPath = QFile::encodeName(state.settings.reportFile);
    trimCrashReports(state.settings.reportFile, state.settings.maxReportFileBytes);
    if (state.installed)
        return;
    // The unwinder loads now: a handler may not load a library.
    void* warm[1];
    backtrace(warm, 1);
#if QV_HAVE_LIBBACKTRACE
    // The symbol state is made now, since making it in the handler would allocate; threaded is 1
    // because the crash can come on any thread.
    state.symbols = backtrace_create_state(nullptr, 1, NoError, nullptr);
#endif
    // Left unwritten, so its pages cost nothing until a handler runs on it.
    state.altStack = std::make_unique_for_overwrite<char[]>(AltStackBytes);
    stack_t alt{};
    alt.ss_sp = state.altStack.get();
    alt.ss_size = AltStackBytes;
    // sigaltstack sets the stack of the calling thread; SA_ONSTACK then runs the handler on it.
    sigaltstack(&alt, nullptr);
    struct sigaction action { };
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // With an empty sa_mask only the signal being handled is blocked while the handler runs.
    sigemptyset(&action.sa_mask);
    for (const int signal : FatalSignals)
        sigaction(signal, &action, nullptr);
    std::set_terminate(OnTerminate);
    state.installed = true;
}

bool trimCrashReports(const QString& reportFile, qint64 maxBytes)
{
    QFile file(reportFile);
    // A missing file has size 0, so it needs no trim.
    if (file.size() <= maxBytes)
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    // The oldest reports go; the newest are kept whole.
    qsizetype start = bytes.indexOf("\n" + ReportStart, bytes.size() - maxBytes - 1);
    // With no report start past the cut, the newest maxBytes bytes are kept even though that
    // splits a report.
    start = start < 0 ? bytes.size() - maxBytes : start + 1;
    return saveFileAtomically(reportFile, bytes.mid(start));
}

} // namespace platform
