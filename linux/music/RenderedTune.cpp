/*
 * Renders a tune by starting the renderer with its standard output on a scratch file and its
 * standard error on a pipe; a waiter thread reads the pipe to its end, waits for the renderer,
 * then either sets the frame count from the file's size or reports why the render failed. The
 * destructor and the waiter share m_reaping, so a renderer not yet reaped can be killed and its
 * end goes unreported. Read serves frames with pread at any offset, so the file's own position is
 * never shared.
 */
#include "linux/music/RenderedTune.h"

#include "linux/music/DeviceOutput.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace korimbo::music {

namespace {

// Where the rendered tune may go, in order: the user's own choice of a
// folder for temporary files, then /var/tmp, which outlives a restart and so
// lies on a disk, and /tmp.
constexpr const char* UserScratchVariable = "TMPDIR";
constexpr std::array ScratchFolders { "/var/tmp", "/tmp" };
constexpr const char* NamedScratchFile = "/korimbo-tune-XXXXXX";
constexpr mode_t PrivateFileMode = 0600;
// What the renderer says when it fails is one line; more is not read.
constexpr std::size_t ReasonBytes = 512;

std::string systemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// A file with no name, or with one removed at once, private to the user.
int openScratchFile()
{
    std::vector<std::string> folders;
    // An empty TMPDIR is skipped as if unset.
    if (const char* own = std::getenv(UserScratchVariable); own && *own)
        folders.emplace_back(own);
    folders.insert(folders.end(), ScratchFolders.begin(), ScratchFolders.end());
    for (const std::string& folder : folders) {
        // O_TMPFILE gives a file with no name; O_CLOEXEC keeps it from other children, and the
        // spawn's dup2 hands the renderer a copy without that flag.
        const int file = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, PrivateFileMode);
        if (file >= 0)
            return file;
        // A file system without unnamed files takes a named one, unlinked.
        std::string name = folder + NamedScratchFile;
        // mkostemp replaces the XXXXXX with a unique suffix and creates the file with mode 0600.
        const int named = mkostemp(name.data(), O_CLOEXEC);
        if (named >= 0) {
            unlink(name.c_str());
            return named;
        }
    }
    return -1;
}

std::string readReason(int pipe)
{
    std::string text;
    std::array<char, ReasonBytes> chunk {};
    for (;;) {
        const ssize_t got = read(pipe, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        // Past 512 kept bytes the pipe is still drained to its end, chunks dropped; a kept total
        // of, say, 800 is cut back below.
        if (text.size() < ReasonBytes)
            text.append(chunk.data(), static_cast<std::size_t>(got));
    }
    // With no newline, find returns npos and the whole text stays.
    text = text.substr(0, text.find('\n'));
    return text.substr(0, ReasonBytes);
}

std::string howItEnded(int status)
{
    // A killed renderer has no exit status, so its signal is named instead.
    if (WIFSIGNALED(status))
        return "the renderer was killed by signal " + std::to_string(WTERMSIG(status));
    return "the renderer ended with status " + std::to_string(WEXITSTATUS(status));
}

}

RenderedTune::RenderedTune(const std::string& renderer, const std::string& soundFont, const std::string& tune, Failed failed)
    : m_tune(tune)
    , m_failed(std::move(failed))
{
    // m_tune is set before start, whose argument list points into it.
    start(renderer, soundFont);
}

RenderedTune::~RenderedTune()
{
    {
        // Under the lock, either the renderer is unreaped and its number is still its own, so kill
        // reaches it, or it is reaped and m_ended stops the waiter before it reports.
        const std::scoped_lock lock(m_reaping);
        m_ended = true;
        if (m_renderer > 0 && !m_reaped)
            kill(m_renderer, SIGKILL);
    }
    if (m_waiter.joinable())
        m_waiter.join();
    if (m_file >= 0)
        close(m_file);
}

void RenderedTune::start(const std::string& renderer, const std::string& soundFont)
{
    m_file = openScratchFile();
    if (m_file < 0) {
        // Failures are reported from a thread of this object's; the reason is built in the capture
        // while errno still holds it.
        m_waiter = std::jthread([this, why = systemError("no file for the rendered tune")] { m_failed(why); });
        return;
    }
    std::array<int, 2> errors {};
    if (pipe2(errors.data(), O_CLOEXEC) != 0) {
        m_waiter = std::jthread([this, why = systemError("no pipe to the renderer")] { m_failed(why); });
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The renderer reads nothing.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, m_file, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    std::array<char*, 4> arguments { const_cast<char*>(renderer.c_str()), const_cast<char*>(soundFont.c_str()),
        const_cast<char*>(m_tune.c_str()), nullptr };
    const int spawned = posix_spawn(&m_renderer, renderer.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must close, or the read end never reaches end-of-file.
    close(errors[1]);
    // posix_spawn returns the error number instead of setting errno; m_renderer goes back to -1 so
    // the destructor kills no one.
    if (spawned != 0) {
        close(errors[0]);
        m_renderer = -1;
        m_waiter = std::jthread([this, why = renderer + ": " + std::strerror(spawned)] { m_failed(why); });
        return;
    }
    // The waiter owns the read end and closes it.
    m_waiter = std::jthread([this, pipe = errors[0]] { await(pipe); });
}

void RenderedTune::await(int errors)
{
    const std::string reason = readReason(errors);
    close(errors);
    // Waits without reaping first: until the renderer is reaped its number
    // cannot go to another process, so the destructor may still kill it.
    siginfo_t info {};
    // WNOWAIT leaves the renderer unreaped, so its number cannot be reused while the destructor
    // may still kill it.
    while (waitid(P_PID, static_cast<id_t>(m_renderer), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) { }
    int status = 0;
    {
        const std::scoped_lock lock(m_reaping);
        while (waitpid(m_renderer, &status, 0) < 0 && errno == EINTR) { }
        m_reaped = true;
        if (m_ended)
            return;
    }
    struct stat written {};
    // Only a clean exit publishes a length: 1,764,000 bytes / 4 gives 441,000 frames, ten seconds.
    if (WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS && fstat(m_file, &written) == 0) {
        m_frames = written.st_size / FrameBytes;
        return;
    }
    // The renderer's own line wins; without one, how it ended.
    m_failed(reason.empty() ? howItEnded(status) : reason);
}

void RenderedTune::Read(std::int64_t from, int count, std::int16_t* frames)
{
    auto bytes = reinterpret_cast<char*>(frames);
    const std::size_t wanted = static_cast<std::size_t>(count) * FrameBytes;
    std::size_t got = 0;
    while (got < wanted) {
        // Byte offset is from * FrameBytes: from 100, count 10 reads bytes 400 to 439; end of file
        // or an error leaves the rest zero, heard as silence.
        const ssize_t read = pread(m_file, bytes + got, wanted - got, static_cast<off_t>(from * FrameBytes + got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        got += static_cast<std::size_t>(read);
    }
    std::fill(bytes + got, bytes + wanted, char { 0 });
}

}
