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

#include <fstream>
#include <cstddef>
#include <functional>
#include <iterator>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "saved_game.h"
#include "saved_game_example.h"

namespace brinemark::testing {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

void writeBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> leftovers(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != SavedGameFile)
            names.push_back(entry.path().filename().string());
    return names;
}

class SavedGameTest : public BoardFixture {
protected:
    fs::path savedFile() const { return tp.directory.path() / SavedGameFile; }
};

TEST_F(SavedGameTest, TheExampleGameRoundTripsByteForByteThroughExitAndTheReader)
{
    writeBytes(savedFile(), ExampleFile);
    GlobalState read;
    ASSERT_TRUE(readSavedGame(read, tp.directory.path()));
    EXPECT_EQ(read.playerCount, 4);
    EXPECT_EQ(read.currentPlayer, 2);
    EXPECT_EQ(read.round, 3);
    EXPECT_EQ(read.computerOpponent, 0);
    EXPECT_EQ(read.savedTotals, (std::array<std::int16_t, 4>{14, 9, 0, 21}));
    EXPECT_EQ(read.soundOn, 1);
    EXPECT_EQ(read.hideDesktop, 1);

    fs::remove(savedFile());
    Board& b = resume(read);
    EXPECT_EQ(b.turnBanner.Caption, "YELLOW TO PLAY");
    clickExit();
    EXPECT_EQ(readBytes(savedFile()), ExampleFile);
    EXPECT_TRUE(leftovers(tp.directory.path()).empty());
}

TEST_F(SavedGameTest, ExitSavesTheStartOfTheTurnAndTheScoreBoxesAsShown)
{
    open(2);
    throwAndSettle({6, 5, 4, 3, 2});
    for (int die = 0; die < 5; ++die)
        dragOnto(die, die);
    tp.advance(4000);  // Magenta to play, Orange has 5
    throwAndSettle({6, 6, 6, 6, 6});
    tp.state.hideDesktop = 0;
    clickExit();
    EXPECT_EQ(readBytes(savedFile()), "2\r\n1\r\n1\r\n0\r\n5\r\n0\r\n0\r\n0\r\n1\r\n0\r\n");
}

TEST_F(SavedGameTest, AFinishedGameIsNotSavedButANewGameStartedAfterItIs)
{
    const auto playToTheEnd = [&] {
        resume(2, 1, 4);
        for (int n = 0; n < 3; ++n)
            throwAndSettle({1, 1, 2, 2, 3});
        tp.advance(4000);
        ASSERT_EQ(board->phase(), TurnPhase::GameOver);
    };
    writeBytes(savedFile(), ExampleFile);
    playToTheEnd();
    clickExit();
    EXPECT_EQ(readBytes(savedFile()), ExampleFile);

    playToTheEnd();
    clickNewGame();
    tp.advance(1);
    scoringTurn(3, 4);
    tp.advance(4000);
    clickExit();
    EXPECT_EQ(readBytes(savedFile()), "2\r\n1\r\n1\r\n0\r\n7\r\n0\r\n0\r\n0\r\n1\r\n0\r\n");
}

struct DamagedCase {
    const char* what;
    std::string bytes;
    int fieldsKept;  // fields of the state replaced before the reader gave up
};

TEST_F(SavedGameTest, DamagedFilesAreRejectedAndOnlyFieldsBeforeAnUnreadableLineChange)
{
    std::string binary(3000, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 131 + 7) % 256);
    const DamagedCase cases[] = {
        {"empty", "", 0},
        {"nine lines", "2\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n", 9},
        {"a word", "2\r\n0\r\none\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 2},
        {"a number followed by text", "2\r\n0x1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 1},
        {"an empty line", "2\r\n\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 1},
        {"beyond 16 bits", "2\r\n0\r\n1\r\n0\r\n32768\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 4},
        {"far beyond 16 bits", "99999999999999999999\r\n", 0},
        {"not a number on the last line", "2\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\nyes\r\n", 9},
        {"binary", binary, 0},
        {"no seats", "0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 0},
        {"five seats", "5\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 0},
        {"a seat not in play", "3\r\n3\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 0},
        {"a negative seat", "3\r\n-1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 0},
        {"round 0", "2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 0},
        {"round 5", "2\r\n0\r\n5\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 0},
        {"a computer in a three-seat game", "3\r\n0\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 0},
        {"a total of five digits", "2\r\n0\r\n1\r\n0\r\n10000\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", 0},
        {"a negative total of five characters", "2\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n-1000\r\n1\r\n1\r\n", 0},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(savedFile(), c.bytes);
        GlobalState state;
        state.playerCount = 7;
        state.currentPlayer = 7;
        state.round = 7;
        state.computerOpponent = 7;
        state.savedTotals = {7, 7, 7, 7};
        state.soundOn = 7;
        state.hideDesktop = 7;
        const GlobalState before = state;
        EXPECT_FALSE(readSavedGame(state, tp.directory.path()));
        const std::array<std::int16_t, 10> after{state.playerCount,    state.currentPlayer,  state.round,
                                                 state.computerOpponent, state.savedTotals[0], state.savedTotals[1],
                                                 state.savedTotals[2], state.savedTotals[3], state.soundOn,
                                                 state.hideDesktop};
        for (int field = 0; field < 10; ++field)
            EXPECT_EQ(after[field] == 7, field >= c.fieldsKept) << "field " << field + 1;
        EXPECT_EQ(state.resuming, before.resuming);
    }
}

TEST_F(SavedGameTest, AMissingFileOrAHugeOneIsRejected)
{
    GlobalState state;
    EXPECT_FALSE(readSavedGame(state, tp.directory.path()));
    writeBytes(savedFile(), std::string(20'000'000, ' ') + ExampleFile);
    EXPECT_FALSE(readSavedGame(state, tp.directory.path()));
    fs::remove(savedFile());
    fs::create_directory(savedFile());
    EXPECT_FALSE(readSavedGame(state, tp.directory.path()));
}

TEST_F(SavedGameTest, OnlyARegularFileIsReadAndNothingElseHoldsTheReaderUp)
{
    const fs::path record = tp.directory.path() / "record";
    writeBytes(record, ExampleFile);
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool read;
    } cases[] = {
        {"a link to a saved game", [&](const fs::path& p) { fs::create_symlink(record, p); }, true},
        {"a pipe nobody writes into", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false},
        {"a link to a pipe",
         [&](const fs::path& p) {
             ASSERT_EQ(::mkfifo((tp.directory.path() / "pipe").c_str(), 0644), 0);
             fs::create_symlink(tp.directory.path() / "pipe", p);
         },
         false},
        {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(savedFile());
        GlobalState state;
        state.playerCount = 7;
        // A reader that waits on the pipe is ended here rather than hanging the suite.
        ::signal(SIGALRM, SIG_DFL);
        ::alarm(10);
        const bool read = readSavedGame(state, tp.directory.path());
        ::alarm(0);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(state.playerCount, c.read ? 4 : 7);
        fs::remove(savedFile());
        fs::remove(tp.directory.path() / "pipe");
    }
}

TEST_F(SavedGameTest, TheReaderTakesLineFeedsSpacesAnyNameCaseAndAnyNumberOnTheLastLine)
{
    const struct {
        std::string bytes;
        std::int16_t hideDesktop;
    } cases[] = {
        {"2\n1\n4\n1\n0\n48\n0\n0\n0\n1", 1},
        {" 2 \r\n1\r\n4\r\n1\r\n0\r\n48\r\n0\r\n0\r\n0\r\n1.0\r\n", 1},
        {"2\r\n1\r\n4\r\n1\r\n0\r\n48\r\n0\r\n0\r\n0\r\n123456789\r\n", 0},
        {"2\r\n1\r\n4\r\n1\r\n0\r\n48\r\n0\r\n0\r\n0\r\n0\r\nextra\r\n", 0},
    };
    for (const auto& c : cases) {
        fs::remove(savedFile());
        writeBytes(tp.directory.path() / "LastGame.INF", c.bytes);
        GlobalState state;
        ASSERT_TRUE(readSavedGame(state, tp.directory.path())) << c.bytes;
        EXPECT_EQ(state.playerCount, 2);
        EXPECT_EQ(state.currentPlayer, 1);
        EXPECT_EQ(state.round, 4);
        EXPECT_EQ(state.computerOpponent, 1);
        EXPECT_EQ(state.savedTotals[1], 48);
        EXPECT_EQ(state.soundOn, 0);
        EXPECT_EQ(state.hideDesktop, c.hideDesktop);
        fs::remove(tp.directory.path() / "LastGame.INF");
    }
}

TEST_F(SavedGameTest, AFailedWriteLeavesThePreviousSavedGameIntactAndNothingBehind)
{
    writeBytes(savedFile(), ExampleFile);
    SavedGame game{2, 0, 1, 0, {0, 0, 0, 0}, 1, 1};

    // A file-size limit makes the write itself fail, as a full disk would, even for root.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit tiny = previous;
    tiny.rlim_cur = 5;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const bool written = writeSavedGame(game, tp.directory.path());
    ::setrlimit(RLIMIT_FSIZE, &previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes(savedFile()), ExampleFile);
    EXPECT_TRUE(leftovers(tp.directory.path()).empty());

    EXPECT_FALSE(writeSavedGame(game, tp.directory.path() / "no-such-folder"));
    ASSERT_TRUE(writeSavedGame(game, tp.directory.path()));
    EXPECT_EQ(readBytes(savedFile()), formatSavedGame(game));
}

// Runs what in a child process that has no privilege over files, as a player's program has none:
// as root, in a user namespace of its own. Its exit status: 0 when what returned true, 1 when
// false, 77 when no such process can be made here.
int asUnprivilegedChild(const std::function<bool()>& what)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && ::unshare(CLONE_NEWUSER) != 0)
            ::_exit(77);
        ::_exit(what() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

TEST_F(SavedGameTest, AFolderThatTakesNoNewFileStillTakesTheGameIntoAWritableSavedGame)
{
    const SavedGame game{3, 2, 4, 0, {12, 30, 7, 0}, 1, 0};
    const fs::path folder = tp.directory.path() / "shared";
    const fs::path elsewhere = tp.directory.path() / "elsewhere.inf";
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
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        // The program's writer, and the reader on what it left, in the unprivileged child.
        const int status = asUnprivilegedChild([&] {
            GlobalState state;
            return writeSavedGame(game, folder) && readSavedGame(state, folder) && state.round == 4 &&
                   state.savedTotals[1] == 30;
        });
        if (status == 77)
            GTEST_SKIP() << "no user namespace can be made here";
        EXPECT_EQ(status, c.written ? 0 : 1);
        if (c.written) {
            EXPECT_EQ(readBytes(saved), formatSavedGame(game));
        } else if (fs::is_regular_file(saved)) {
            EXPECT_EQ(readBytes(saved), ExampleFile);
        }
        if (fs::exists(elsewhere)) {
            EXPECT_EQ(readBytes(elsewhere), ExampleFile);
        }
        EXPECT_TRUE(leftovers(folder).empty());
        fs::permissions(folder, fs::perms::owner_all);
    }
    fs::remove_all(folder);
}

// From here on this process's file systems have no unnamed files, as some do not: openat with
// O_TMPFILE fails with EOPNOTSUPP.
bool withoutUnnamedFiles()
{
    constexpr unsigned unnamedFile = O_TMPFILE & ~O_DIRECTORY;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, unnamedFile, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

TEST_F(SavedGameTest, TheSavedGameGetsTheModeTheUmaskGivesWithOrWithoutUnnamedFiles)
{
    const SavedGame game{2, 0, 1, 0, {0, 0, 0, 0}, 1, 1};
    for (const bool unnamedFiles : {true, false}) {
        for (const auto& [mask, mode] : {std::pair{022, 0644}, std::pair{077, 0600}, std::pair{002, 0664}}) {
            SCOPED_TRACE(::testing::Message() << (unnamedFiles ? "unnamed files, umask " : "named temporary file, umask ")
                                            << std::oct << mask);
            fs::remove(savedFile());
            const pid_t child = ::fork();
            if (child == 0) {
                ::umask(static_cast<mode_t>(mask));
                ::_exit((unnamedFiles || withoutUnnamedFiles()) && writeSavedGame(game, tp.directory.path()) ? 0 : 1);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            struct stat info {};
            ASSERT_EQ(::stat(savedFile().c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, static_cast<mode_t>(mode));
            EXPECT_EQ(readBytes(savedFile()), formatSavedGame(game));
            EXPECT_TRUE(leftovers(tp.directory.path()).empty());
        }
    }
}

}  // namespace
}  // namespace brinemark::testing
