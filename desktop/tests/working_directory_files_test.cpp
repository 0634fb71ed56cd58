/*
 * Runs the saved-game file service against a real scratch folder and checks both its answer and
 * what is left on disk. A write passes through writeWhole, which tries an unnamed file, then a
 * named temporary one, and falls back to rewriting in place only when the folder refuses new
 * files. The tests steer it into these branches with a file-size limit, folder permissions and a
 * seccomp filter. A umask, a seccomp filter, a dropped privilege or a crash is confined to a child
 * process, whose exit status carries the result back before the parent inspects the files.
 */
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/resource.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "saved_game_example.h"
#include "scratch_directory.h"
#include "kept_through_crash.h"
#include "working_directory_files.h"

namespace brinemark::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* SavedGameFile = "lastgame.inf";
// What the program reads of a saved game at most.
constexpr std::size_t MaxReadBytes = 4096;
// Another saved game than the example, as the program writes it.
const std::string OtherGame = "3\r\n2\r\n4\r\n0\r\n12\r\n30\r\n7\r\n0\r\n1\r\n0\r\n";

// A file that is missing or can't be opened yields an empty string, so a comparison with a
// non-empty record fails rather than throws.
std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

void writeBytes(const fs::path& file, const std::string& bytes)
{
    // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file closed before any caller goes on.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Everything in the folder except the saved game itself. The iteration includes dot files, which
// matters because the writers' temporary names begin with a dot.
std::vector<std::string> leftovers(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != SavedGameFile)
            names.push_back(entry.path().filename().string());
    return names;
}

class FileServiceTest : public ::testing::Test {
protected:
    fs::path savedFile() const { return directory.path() / SavedGameFile; }

    // Must stay declared before files, whose initializer calls directory.path().
    ScratchDirectory directory;
    WorkingDirectoryFiles files{directory.path()};
};

TEST_F(FileServiceTest, OnlyARegularFileIsReadAndNothingElseHoldsTheReaderUp)
{
    const fs::path record = directory.path() / "record";
    writeBytes(record, ExampleFile);
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        // Whether the reader should hand back the example's bytes; otherwise it must return
        // nothing.
        bool read;
    } cases[] = {
        {"a link to a saved game", [&](const fs::path& p) { fs::create_symlink(record, p); }, true},
        {"a pipe nobody writes into", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false},
        {"a link to a pipe",
         [&](const fs::path& p) {
             // The pipe has its own name, so the loop has to remove it separately: removing the
             // saved file takes away the link only.
             ASSERT_EQ(::mkfifo((directory.path() / "pipe").c_str(), 0644), 0);
             fs::create_symlink(directory.path() / "pipe", p);
         },
         false},
        {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"a saved game named in other letters", [](const fs::path& p) { writeBytes(p.parent_path() / "LastGame.INF", ExampleFile); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(savedFile());
        // A reader that waits on the pipe is ended here rather than hanging the suite.
        ::signal(SIGALRM, SIG_DFL);
        ::alarm(10);
        const auto read = files.read(SavedGameFile, MaxReadBytes);
        ::alarm(0);
        EXPECT_EQ(read, c.read ? std::optional(ExampleFile) : std::nullopt);
        // Removes a link and not its target, so record survives for later cases. Names a case
        // never made are no error here.
        fs::remove(savedFile());
        fs::remove(directory.path() / "LastGame.INF");
        fs::remove(directory.path() / "pipe");
    }
}

TEST_F(FileServiceTest, AFailedWriteLeavesThePreviousSavedGameIntactAndNothingBehind)
{
    writeBytes(savedFile(), ExampleFile);

    // A file-size limit makes the write itself fail, as a full disk would, even for root.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit tiny = previous;
    // Only the soft limit drops, so it can be raised again afterwards. OtherGame has 32 bytes: the
    // first write takes 5, the next fails because SIGXFSZ is ignored, and writeAll returns false.
    tiny.rlim_cur = 5;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // The result is held in a variable so that the limit is lifted before an assertion reports
    // anything. Running out of room is not a refusal, so writeWhole must not go on to rewrite the
    // old record in place.
    const bool written = files.write(SavedGameFile, OtherGame);
    ::setrlimit(RLIMIT_FSIZE, &previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes(savedFile()), ExampleFile);
    EXPECT_TRUE(leftovers(directory.path()).empty());

    WorkingDirectoryFiles nowhere(directory.path() / "no-such-folder");
    EXPECT_FALSE(nowhere.write(SavedGameFile, OtherGame));
    ASSERT_TRUE(files.write(SavedGameFile, OtherGame));
    EXPECT_EQ(readBytes(savedFile()), OtherGame);
}

TEST_F(FileServiceTest, ASaveRemovesTheTemporariesOfWritersEndedPartWayBeforeTheProgramStarted)
{
    const fs::path folder = directory.path();
    // Staleness is measured against programStart, set when this process started. An hour back lies
    // before it as long as the process has run for less than an hour; the other time lies after
    // it.
    const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto later = fs::file_time_type::clock::now() + std::chrono::minutes(1);
    const struct {
        const char* name;
        bool stale;
        // For names that stay, one part of the pattern is broken: "notes" has five characters
        // instead of six, "4242-x" has no digits after the dash, and "0.bak" is not all digits.
        bool removed;
    } cases[] = {
        {".lastgame.inf.4242-0", true, true},  // killed between naming its file and the rename
        {".lastgame.inf.17-7", true, true},
        {".lastgame.inf.Ab3xZ9", true, true},    // the named temporary file's kind
        {".lastgame.inf.4242-0", false, false},  // another copy of the program, saving now
        {".lastgame.inf.4242-x", true, false},
        {".lastgame.inf.notes", true, false},
        {".lastgame.inf.", true, false},
        {"lastgame.inf.4242-0", true, false},
        {".lastgame.inf.4242-0.bak", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.stale ? ", from before" : ", from now"));
        writeBytes(folder / c.name, "2\r\n");
        fs::last_write_time(folder / c.name, c.stale ? earlier : later);
        // The cleanup is the first step of a write, so a single save is enough to see which names
        // go.
        ASSERT_TRUE(files.write(SavedGameFile, OtherGame));
        EXPECT_EQ(fs::exists(folder / c.name), !c.removed);
        fs::remove(folder / c.name);
    }
    // Only files: a folder of that name is left alone.
    fs::create_directory(folder / ".lastgame.inf.4242-1");
    // Given the old time and a matching name, so that only its being a folder can spare it.
    fs::last_write_time(folder / ".lastgame.inf.4242-1", earlier);
    ASSERT_TRUE(files.write(SavedGameFile, OtherGame));
    EXPECT_TRUE(fs::is_directory(folder / ".lastgame.inf.4242-1"));
}

TEST_F(FileServiceTest, ALinkInPlaceOfTheSavedGameIsReplacedAndWhatItPointsToKept)
{
    const fs::path elsewhere = directory.path() / "elsewhere.inf";
    writeBytes(elsewhere, ExampleFile);
    fs::create_symlink(elsewhere, savedFile());
    // The rename at the end of the write replaces the link itself and never opens its target.
    ASSERT_TRUE(files.write(SavedGameFile, OtherGame));
    EXPECT_FALSE(fs::is_symlink(savedFile()));
    EXPECT_EQ(readBytes(savedFile()), OtherGame);
    EXPECT_EQ(readBytes(elsewhere), ExampleFile);
}

// Runs what in a child process that has no privilege over files, as a player's program has none:
// as root, in a user namespace of its own. Its exit status: 0 when what returned true, 1 when
// false, 77 when no such process can be made here.
int asUnprivilegedChild(const std::function<bool()>& what)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // In a new user namespace without id mappings, root loses its power to override file
        // permissions, so the mode bits count as they would for a player.
        if (::geteuid() == 0 && ::unshare(CLONE_NEWUSER) != 0)
            ::_exit(77);
        ::_exit(what() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives 128, which matches none of the expected results and so fails
    // the test.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

TEST_F(FileServiceTest, AFolderThatTakesNoNewFileStillTakesTheGameIntoAWritableSavedGame)
{
    const fs::path folder = directory.path() / "shared";
    // Kept outside the restricted folder, so a write that wrongly followed the link would succeed
    // and show.
    const fs::path elsewhere = directory.path() / "elsewhere.inf";
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool written;
    } cases[] = {
        {"a saved game the player may write", [](const fs::path& p) { writeBytes(p, ExampleFile); }, true},
        {"a saved game the player may only read",
         [](const fs::path& p) {
             writeBytes(p, ExampleFile);
             fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         false},
        {"a link to a writable file",
         [&](const fs::path& p) {
             writeBytes(elsewhere, ExampleFile);
             fs::create_symlink(elsewhere, p);
         },
         false},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }, false},
        {"no saved game", [](const fs::path&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::remove(elsewhere);
        fs::create_directory(folder);
        const fs::path saved = folder / SavedGameFile;
        c.make(saved);
        // Set only after make has run, since it must create entries here. Without write permission
        // the unnamed file is refused with EACCES, the named temporary is skipped, and
        // rewriteInPlace decides the outcome.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        // The program's writer, and its reader on what it left, in the unprivileged child.
        const int status = asUnprivilegedChild([&] {
            WorkingDirectoryFiles shared(folder);
            return shared.write(SavedGameFile, OtherGame) && shared.read(SavedGameFile, MaxReadBytes) == OtherGame;
        });
        if (status == 77)
            GTEST_SKIP() << "no user namespace can be made here";
        EXPECT_EQ(status, c.written ? 0 : 1);
        if (c.written) {
            EXPECT_EQ(readBytes(saved), OtherGame);
        } else if (fs::is_regular_file(saved)) {
            // The type check follows links, so it covers the read-only file and the linked one. It
            // also keeps readBytes away from the pipe, where opening would wait for a writer.
            EXPECT_EQ(readBytes(saved), ExampleFile);
        }
        if (fs::exists(elsewhere)) {
            EXPECT_EQ(readBytes(elsewhere), ExampleFile);
        }
        EXPECT_TRUE(leftovers(folder).empty());
        // Write permission has to return before the next round can empty and remove the folder.
        fs::permissions(folder, fs::perms::owner_all);
    }
    fs::remove_all(folder);
}

// From here on this process's file systems have no unnamed files, as some do not: openat with
// O_TMPFILE fails with EOPNOTSUPP.
bool withoutUnnamedFiles()
{
    // O_TMPFILE contains the O_DIRECTORY bit, and the filter matches on any bit set. Left in, it
    // would also refuse ordinary folder opens, such as those for listing a directory.
    constexpr unsigned unnamedFile = O_TMPFILE & ~O_DIRECTORY;
    // Jumps count the instructions to skip. A call other than openat skips 3 and lands on ALLOW;
    // for openat the third argument, its flags, is tested, and a clear bit skips 1 to ALLOW while
    // a set one falls into the error.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, unnamedFile, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    // No-new-privileges comes first because an unprivileged process may not install a filter
    // without it. A filter can't be taken off again, so call this only in a child.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

TEST_F(FileServiceTest, TheSavedGameGetsTheModeTheUmaskGivesWithOrWithoutUnnamedFiles)
{
    for (const bool unnamedFiles : {true, false}) {
        // Each mode is 0666 less the mask: 0666 & ~022 is 0644. A file from mkstemp starts at
        // 0600, so 0644 and 0664 show that the named path applied the umask itself.
        for (const auto& [mask, mode] : {std::pair{022, 0644}, std::pair{077, 0600}, std::pair{002, 0664}}) {
            SCOPED_TRACE(::testing::Message() << (unnamedFiles ? "unnamed files, umask " : "named temporary file, umask ")
                                            << std::oct << mask);
            fs::remove(savedFile());
            const pid_t child = ::fork();
            if (child == 0) {
                ::umask(static_cast<mode_t>(mask));
                ::_exit((unnamedFiles || withoutUnnamedFiles()) && files.write(SavedGameFile, OtherGame) ? 0 : 1);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            struct stat info {};
            ASSERT_EQ(::stat(savedFile().c_str(), &info), 0);
            // The mask drops the file-type bits and keeps the permission and special bits.
            EXPECT_EQ(info.st_mode & 07777, static_cast<mode_t>(mode));
            EXPECT_EQ(readBytes(savedFile()), OtherGame);
            EXPECT_TRUE(leftovers(directory.path()).empty());
        }
    }
}

// Signals a sanitizer leaves to their default action, so that the death is the signal's own.
TEST_F(FileServiceTest, ACrashWritesWhatWasKeptThroughANewFileAndDiesOfItsSignal)
{
    const fs::path sharer = directory.path() / "sharer";
    for (const int number : {SIGABRT, SIGILL}) {
        SCOPED_TRACE(number);
        writeBytes(savedFile(), ExampleFile);
        // Another name for the old record: a record written in place would change it too.
        fs::create_hard_link(savedFile(), sharer);
        // The block runs in a child process, so the signal ends that child while its file changes
        // stay visible here. The second keep must win over the first.
        EXPECT_EXIT(
            {
                KeptThroughCrash kept;
                kept.keep(savedFile(), "an earlier position");
                kept.keep(savedFile(), OtherGame);
                ::raise(number);
            },
            ::testing::KilledBySignal(number), "");
        EXPECT_EQ(readBytes(savedFile()), OtherGame);
        EXPECT_EQ(readBytes(sharer), ExampleFile);
        // Must go before the check below, which would list it, and before the next round makes the
        // link again.
        fs::remove(sharer);
        // The streamed part is evaluated only on failure, so front() is not called on an empty
        // list.
        EXPECT_TRUE(leftovers(directory.path()).empty()) << leftovers(directory.path()).front();

        // Nothing kept (a crash on the title): nothing written.
        EXPECT_EXIT(
            {
                KeptThroughCrash kept;
                kept.keep(savedFile(), ExampleFile);
                kept.keep({}, {});
                ::raise(number);
            },
            ::testing::KilledBySignal(number), "");
        // Still the game from the first crash; ExampleFile here would mean that the cleared record
        // had been written.
        EXPECT_EQ(readBytes(savedFile()), OtherGame);
        EXPECT_TRUE(leftovers(directory.path()).empty());
    }
}

}  // namespace
}  // namespace brinemark::testing
