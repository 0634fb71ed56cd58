#pragma once

#include <filesystem>
#include <string>

namespace brinemark {

// While it lives, a fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) first writes the file
// last handed to keep(), through a temporary file renamed over it, and then ends the program with
// that signal as it would have ended without it. One instance per program.
class KeptThroughCrash {
public:
    KeptThroughCrash();
    ~KeptThroughCrash();
    KeptThroughCrash(const KeptThroughCrash&) = delete;
    KeptThroughCrash& operator=(const KeptThroughCrash&) = delete;

    // The file a crash writes and its contents, from now on; an empty target writes nothing.
    // A path or contents too long to keep write nothing either.
    void keep(const std::filesystem::path& target, const std::string& contents);
};

// Writing past the file-size limit, or to a display or bus connection that has gone, then fails
// with an error the writer handles (as a full disk, as a broken connection) instead of ending the
// program before it can save.
void failWritesInsteadOfEnding();

}  // namespace brinemark
