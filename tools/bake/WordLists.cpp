// Word lists from unmunch's expansion, filtered through the game's own Hunspell checker.
#include "WordLists.hpp"

#include "Dictionaries.hpp"
#include "TextFile.hpp"
#include "core/Text.hpp"
#include "spelling/HunspellChecker.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

// Turns the Hunspell dictionary of each language into a word list file, with one thread per
// language. A thread loads the checker, has expandForms run unmunch as a child process and collect
// its output through a pipe, lets makeWordList keep the forms that the checker accepts, and writes
// the result. Failures go into one error slot per language; once all threads have ended, the first
// filled slot in language order is reported.
extern char** environ;

namespace glimmet::bake {

namespace {

constexpr const char* kUnmunch = "unmunch";
constexpr const char* kUnmunchPackage = "hunspell-tools";

// Closes a descriptor on every way out.
struct Descriptor {
    // -1 means nothing to close, which lets the owner close early and cancel the destructor's
    // close.
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

bool expandForms(const std::filesystem::path& words, const std::filesystem::path& affix, std::string& forms,
                 std::string& error) {
    int ends[2];
    if (pipe(ends) != 0) {
        error = std::string("cannot make a pipe for unmunch: ") + std::strerror(errno);
        return false;
    }
    Descriptor readEnd{ends[0]};
    Descriptor writeEnd{ends[1]};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions run in the child: its output goes into the pipe, and it gives up the reading
    // end, which only the parent uses.
    posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, readEnd.fd);
    // unmunch tells every line of the affix file on stderr.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string wordsPath = words.string();
    const std::string affixPath = affix.string();
    // Fixed arguments, no shell: the paths reach unmunch as they are.
    char* const argv[] = {const_cast<char*>(kUnmunch), const_cast<char*>(wordsPath.c_str()),
                          const_cast<char*>(affixPath.c_str()), nullptr};
    pid_t child = 0;
    // Returns the error number instead of setting errno, which is why the message is made from
    // spawned. The program is looked up in PATH.
    const int spawned = posix_spawnp(&child, kUnmunch, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error = std::string("cannot run unmunch (") + std::strerror(spawned) + "); install it with: apt-get install " +
                kUnmunchPackage;
        return false;
    }
    // A pipe reports its end only when no writer is left, so the loop below would wait forever if
    // the parent kept this end open. The -1 stops the destructor from closing the same number
    // again, which another thread might have been given by then.
    close(writeEnd.fd);
    writeEnd.fd = -1;
    forms.clear();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(readEnd.fd, buffer, sizeof buffer);
        // A signal can interrupt the read before any data came; that is no end of output, so it is
        // tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        forms.append(buffer, static_cast<std::size_t>(got));
    }
    int status = 0;
    // The wait comes after the output is drained: a child blocked on a full pipe would never exit.
    // The empty loop repeats a wait that a signal interrupted.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal counts as failed too, so a partial output is not taken for a full
    // one.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // unmunch exits with 1 when it cannot open a file.
        error = "unmunch failed on " + wordsPath + " and " + affixPath;
        return false;
    }
    return true;
}

core::WordList makeWordList(const std::string& forms, const core::SpellChecker& checker) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < forms.size()) {
        std::size_t end = forms.find('\n', start);
        // The last line may lack a line feed.
        if (end == std::string::npos) end = forms.size();
        const std::string_view line(forms.data() + start, end - start);
        start = end + 1;
        // Cuts off the flags, so "Walk/S" becomes "walk"; without a slash the whole line is taken.
        const std::string word = core::Text::toLower(std::string(core::Text::trim(line.substr(0, line.find('/')))));
        // A word with an apostrophe, hyphen, digit or accent is dropped whole: "don't" does not
        // become "dont".
        if (word.empty() || word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) continue;
        // unmunch also writes forms that the affix rules forbid (and lower-cased names): the
        // checker has the last word, as it does in a game.
        if (checker.check(word)) words.push_back(word);
    }
    return core::WordList::build(std::move(words));
}

bool bakeWordLists(const std::vector<std::string>& languages, const std::filesystem::path& systemFolder,
                   const std::filesystem::path& outFolder, std::string& error) {
    // Sized before the first thread starts and not resized later, so each thread can write its own
    // slot without a lock.
    std::vector<std::string> errors(languages.size());
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        // The index is captured by value because the loop moves on while the thread runs; the
        // references hold because the threads are joined before this function returns.
        workers.emplace_back([&, i] {
            const std::string& language = languages[i];
            const auto words = systemFolder / (language + ".dic");
            const auto affix = systemFolder / (language + ".aff");
            std::string& failure = errors[i];
            const auto checker = spelling::HunspellChecker::load(affix.string(), words.string(), failure);
            if (!checker) {
                failure += "; install it with: apt-get install " + hunspellPackage(language);
                return;
            }
            std::string forms;
            if (!expandForms(words, affix, forms, failure)) return;
            const std::string bytes = makeWordList(forms, *checker).write();
            const auto file = outFolder / spelling::HunspellChecker::files(language).wordList;
            std::error_code code;
            // The code is not looked at: if the folder is still missing, the write below fails and
            // its message names the file.
            std::filesystem::create_directories(file.parent_path(), code);
            writeBinaryFile(file, bytes.data(), bytes.size(), failure);
        });
    }
    // Joining comes before any return, since destroying a thread that is still joinable ends the
    // program.
    for (auto& worker : workers) worker.join();
    for (const auto& failure : errors) {
        if (!failure.empty()) {
            error = failure;
            return false;
        }
    }
    return true;
}

}  // namespace glimmet::bake
