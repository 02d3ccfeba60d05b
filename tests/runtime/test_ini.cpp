// Tests of the runtime's INI files: names, case, damaged files, concurrent
// writers.
#include "runtime/ini.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A literal with its embedded NULs.
template <size_t N>
std::string bytes(const char (&s)[N]) {
    // N counts the terminator the compiler adds, hence N - 1. Building from the pointer alone
    // would stop at the first NUL: bytes("nul\0") has to keep 4 characters, not 3.
    return std::string(s, N - 1);
}

class IniTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ini-test-XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in place, so it needs the string's own writable buffer.
        // root_ is taken from tmpl only afterwards, when it holds the real name.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        // The settings directory lies one level below the root, so a name that climbed out with
        // ".." would land in root_, where a test can look for it and TearDown removes it.
        dir_ = root_ / "work";
        fs::create_directory(dir_);
        // The directory is a setting of the whole process, so each test points it at its own fresh
        // folder before touching a file.
        rt::IniFiles::set_directory(dir_.string());
    }
    void TearDown() override { fs::remove_all(root_); }

    void write_raw(const std::string& name, const std::string& content) {
        // Binary mode keeps CR, NUL and other control bytes exactly as the test gives them.
        // Existing content is replaced.
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }
    // Gives the raw bytes, bypassing the INI parser. A file that cannot be opened reads as an
    // empty string.
    std::string read_raw(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::vector<std::string> files() {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
        // A directory is listed in no particular order; sorting lets tests compare the result with
        // a fixed list.
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path root_;
    fs::path dir_;
};

TEST_F(IniTest, ValuesRoundTripExactly) {
    const std::vector<std::string> values = {
        "1",
        "",
        "0.0500",
        "  leading and trailing  ",
        "\"quoted\"",
        "a=b=c",
        "x ; not a comment",
        "[not a section]",
        "Ünïcödé text",
        "tab\tinside",
    };
    for (const auto& value : values) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(rt::ini_put(".\\PP.INI", "AR Report Setting", "Glo:ARUseFormSet", value));
        // The default matches none of the values, so an entry that was lost cannot pass for one
        // that was stored, not even the empty one.
        EXPECT_EQ(rt::ini_get(".\\PP.INI", "AR Report Setting", "Glo:ARUseFormSet", "default"), value);
    }
    // All the values went to the same entry, so each write must have replaced the one before
    // rather than added a line.
    EXPECT_EQ(rt::ini_entries("pp.ini", "AR Report Setting").size(), 1u);
}

TEST_F(IniTest, MissingEntriesGiveTheDefaultButEmptyEntriesDoNot) {
    EXPECT_EQ(rt::ini_get(".\\ar.ini", "Preserved", "Glo:ARUseFormSet", "0"), "0");
    // ini_find tells a missing entry apart from an empty one, which ini_get alone can do only
    // through a default that differs from "".
    EXPECT_FALSE(rt::ini_find(".\\ar.ini", "Preserved", "Glo:ARUseFormSet"));
    EXPECT_TRUE(files().empty()) << "reading creates no file";

    ASSERT_TRUE(rt::ini_put(".\\ar.ini", "Preserved", "DoNotShow", ""));
    EXPECT_EQ(rt::ini_get(".\\ar.ini", "Preserved", "DoNotShow", "1"), "");
    EXPECT_EQ(rt::ini_get(".\\ar.ini", "Preserved", "Other", "7"), "7");
    // DoNotShow exists by now, but in Preserved; an entry of that name in another section does not
    // answer for it.
    EXPECT_EQ(rt::ini_get(".\\ar.ini", "Info_Print", "DoNotShow", "7"), "7");
}

TEST_F(IniTest, AllSpellingsOfANameAreOneFile) {
    const std::vector<std::string> spellings = {".\\ar.ini", ".\\AR.INI", ".\\ar.INI", "AR.INI",
                                                "ar.ini",    "./Ar.Ini",  "ar.ini   "};
    // Every spelling writes a key of its own. If two spellings led to different files, some reader
    // below would miss a key; the 7 spellings make 49 reads.
    for (size_t i = 0; i < spellings.size(); ++i)
        ASSERT_TRUE(rt::ini_put(spellings[i], "Preserved", "k" + std::to_string(i), spellings[i]));
    for (const auto& reader : spellings)
        for (size_t i = 0; i < spellings.size(); ++i)
            EXPECT_EQ(rt::ini_get(reader, "Preserved", "k" + std::to_string(i)), spellings[i]) << reader;
    // The file on disk has the lower-case name whichever spelling came first. The lock file stays
    // beside it after the writes.
    EXPECT_EQ(files(), (std::vector<std::string>{"ar.ini", "ar.ini.lock"})) << "no temporary file is left";
}

TEST_F(IniTest, SectionAndEntryNamesMatchWhateverTheirCase) {
    ASSERT_TRUE(rt::ini_put(".\\AR.INI", "Preserved", "Glo:ARUseFormSet", "1"));
    EXPECT_EQ(rt::ini_get(".\\ar.ini", "PRESERVED", "glo:arusEFORMset"), "1");
    // Blanks around section and entry names are ignored, as well as case.
    EXPECT_EQ(rt::ini_get(".\\ar.ini", " preserved ", "GLO:ARUSEFORMSET "), "1");

    // Writing with another case replaces the entry, keeping its spelling.
    ASSERT_TRUE(rt::ini_put(".\\ar.ini", "preserved", "GLO:ARUSEFORMSET", "0"));
    auto entries = rt::ini_entries(".\\ar.ini", "Preserved");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0], (std::pair<std::string, std::string>{"Glo:ARUseFormSet", "0"}));
    // The section also keeps the spelling it was created with, and no second section appears for
    // "preserved".
    EXPECT_EQ(rt::ini_sections(".\\ar.ini"), std::vector<std::string>{"Preserved"});
}

TEST_F(IniTest, EachReadSeesTheFileAsItIsNow) {
    ASSERT_TRUE(rt::ini_put("debko.INI", "ID", "Last", "1"));
    // Changes the file behind the runtime's back. The name is lower case here because that is the
    // file the runtime made for "debko.INI". A value cached from the put would still read 1.
    write_raw("debko.ini", "[ID]\nLast=2\n");
    EXPECT_EQ(rt::ini_get("debko.INI", "ID", "Last"), "2");
    // With the file gone, the read must fall back to the default and not to the last value seen.
    fs::remove(dir_ / "debko.ini");
    EXPECT_EQ(rt::ini_get("debko.INI", "ID", "Last", "none"), "none");
}

TEST_F(IniTest, NamesThatLeaveTheDirectoryAreRefused) {
    write_raw("x.ini", "[S]\nk=inside\n");  // would be found if a name slipped through
    // Separators are refused in both styles, even where the path would lead back into the
    // directory, as would drive letters, control characters and blank names. "x.ini.lock" is
    // refused because that name belongs to the lock file of x.ini.
    const std::vector<std::string> names = {
        "..\\x.ini",   "../x.ini",           ".\\..\\x.ini", "/etc/passwd", "C:\\x.ini",
        "work\\x.ini", "work/x.ini",         "..",           ".",           "",
        "   ",         bytes("x.ini\0.txt"), "x.ini.lock",   "a\nb.ini",
    };
    for (const auto& name : names) {
        // PrintToString escapes the NUL and the newline, so the failing name can be read in the
        // trace.
        SCOPED_TRACE(testing::PrintToString(name));
        EXPECT_FALSE(rt::IniFiles::path_of(name));
        // Every call has to refuse the name by itself: reads give the default or nothing, writes
        // and removals return false.
        EXPECT_EQ(rt::ini_get(name, "S", "k", "default"), "default");
        EXPECT_FALSE(rt::ini_put(name, "S", "k", "v"));
        EXPECT_FALSE(rt::ini_remove(name, "S", "k"));
        EXPECT_TRUE(rt::ini_sections(name).empty());
    }
    // This is where "..\\x.ini" would have been written.
    EXPECT_FALSE(fs::exists(root_ / "x.ini"));
    EXPECT_EQ(read_raw("x.ini"), "[S]\nk=inside\n");
}

TEST_F(IniTest, NamesAndValuesThatCannotBeStoredAreRefused) {
    // The file must exist first, so that a refused write has something it could damage.
    ASSERT_TRUE(rt::ini_put(".\\ar.ini", "Preserved", "Kept", "1"));
    const std::string before = read_raw("ar.ini");
    struct Case {
        std::string section, entry, value;
    };
    // Each text would read back as something else: "]" ends a header early, "=" splits an entry
    // name, a leading ";" or "[" turns the entry into a comment or a header, and a line break
    // starts a new line. In a value "=", ";" and "[" are allowed, as the round-trip test shows.
    const std::vector<Case> cases = {
        {"", "k", "v"},
        {"   ", "k", "v"},
        {"a]b", "k", "v"},
        {"Preserved", "", "v"},
        {"Preserved", "a=b", "v"},
        {"Preserved", ";k", "v"},
        {"Preserved", "[k", "v"},
        {"Preserved", "k", "two\nlines"},
        {"Preserved", "k", "cr\rhere"},
        {"Preserved", "k", bytes("nul\0")},
        {"Pre\nserved", "k", "v"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.section) + " " + testing::PrintToString(c.entry) + " " +
                     testing::PrintToString(c.value));
        EXPECT_FALSE(rt::ini_put(".\\ar.ini", c.section, c.entry, c.value));
    }
    // A refusal happens before anything is written, so the bytes are unchanged.
    EXPECT_EQ(read_raw("ar.ini"), before);
}

TEST_F(IniTest, DamagedFilesGiveDefaultsAndTheNextWriteMakesThemSound) {
    struct Case {
        std::string what;
        std::string content;
        std::vector<std::pair<std::string, std::string>> readable;  // Preserved entries still read
        std::vector<std::string> lost;                              // Preserved entries not read
    };
    // One line of 1 MiB. It is dropped as damaged, while the entries before and after it survive.
    const std::string huge(1 << 20, 'x');
    // A damaged header ends the section before it. In the unterminated and empty header cases B
    // must not be read as part of Preserved, although Preserved is the last good header above it.
    // Damage within an ordinary line costs that line only.
    const std::vector<Case> cases = {
        {"binary junk",
         bytes("\x7f"
               "ELF\x02\x01\x01\0\0\0\xff\xfe") +
             "\n[Preserved]\nA=1\n",
         {{"A", "1"}},
         {}},
        {"a line without =", "[Preserved]\nA=1\njust some words\nB=2\n", {{"A", "1"}, {"B", "2"}}, {}},
        {"an unterminated header", "[Preserved]\nA=1\n[Info_Print\nB=2\n[Other]\nC=3\n", {{"A", "1"}}, {"B"}},
        {"an empty header", "[Preserved]\nA=1\n[]\nB=2\n", {{"A", "1"}}, {"B"}},
        {"a huge line", "[Preserved]\nA=1\nB=" + huge + "\nC=3\n", {{"A", "1"}, {"C", "3"}}, {"B"}},
        {"a NUL inside a line", bytes("[Preserved]\nA=1\nB=2\0junk\nC=3\n"), {{"A", "1"}, {"C", "3"}}, {"B"}},
        {"an entry without a name", "[Preserved]\n=1\nA=1\n", {{"A", "1"}}, {}},
        {"entries before any section", "A=0\n[Preserved]\nB=2\n", {{"B", "2"}}, {"A"}},
        {"only garbage", bytes("\x01\x02\x03\n\xff\xfe\xfd"), {}, {"A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the whole file, so nothing written for the previous case remains.
        write_raw("ar.ini", c.content);
        for (const auto& [name, value] : c.readable)
            EXPECT_EQ(rt::ini_get(".\\ar.ini", "Preserved", name, "?"), value);
        for (const auto& name : c.lost) EXPECT_EQ(rt::ini_get(".\\ar.ini", "Preserved", name, "?"), "?");

        // Any successful write rewrites the file from what could be parsed, and that is what
        // removes the damage.
        ASSERT_TRUE(rt::ini_put(".\\ar.ini", "Preserved", "New", "yes"));
        std::string text = read_raw("ar.ini");
        // The limit is far below the 1 MiB line, so the check fails if that line is carried over.
        EXPECT_LT(text.size(), 1000u) << "damaged lines are dropped";
        // unsigned char matters here: as a signed char, a byte from 0x80 up would be negative and
        // look like a control character.
        for (unsigned char ch : text) EXPECT_TRUE(ch == '\n' || ch >= 0x20) << "control character left";
        for (const auto& [name, value] : c.readable)
            EXPECT_EQ(rt::ini_get(".\\ar.ini", "Preserved", name, "?"), value);
        // The rewrite must not bring a lost entry back by moving it under a sound header.
        for (const auto& name : c.lost) EXPECT_EQ(rt::ini_get(".\\ar.ini", "Preserved", name, "?"), "?");
        EXPECT_EQ(rt::ini_get(".\\ar.ini", "Preserved", "New"), "yes");
    }
}

TEST_F(IniTest, AFileNameThatIsADirectoryReadsAsEmptyAndCannotBeWritten) {
    // A directory with the file's lower-case name makes opening and replacing the file fail,
    // whatever user runs the test.
    fs::create_directory(dir_ / "in.ini");
    EXPECT_EQ(rt::ini_get(".\\IN.INI", "Preserved", "IN:Project2", "zzzz"), "zzzz");
    EXPECT_FALSE(rt::ini_put(".\\IN.INI", "Preserved", "IN:Project2", "A"));
    EXPECT_TRUE(fs::is_directory(dir_ / "in.ini"));
}

TEST_F(IniTest, WritingOneEntryKeepsOrderCommentsAndLineEnds) {
    // The file uses CR LF, has comments in two places, blanks around one "=" and an empty line
    // between sections, each of which a careless rewrite would change.
    write_raw("pp.ini",
              "; report choices\r\n"
              "[AR Report Setting]\r\n"
              "Opening Balance Invoice=1\r\n"
              "; kept with its section\r\n"
              "Tax Report = 0\r\n"
              "\r\n"
              "[Preserved]\r\n"
              "Z=26\r\n");
    // A new entry goes after the last entry of its section, before the empty line that separates
    // the next one.
    ASSERT_TRUE(rt::ini_put(".\\PP.INI", "ar report setting", "Opening Balance Payment", "2"));
    // An existing entry is replaced where it stands. Its line is written anew, so "Tax Report = 0"
    // becomes "Tax Report=1" without the blanks.
    ASSERT_TRUE(rt::ini_put(".\\PP.INI", "AR Report Setting", "Tax Report", "1"));
    // A section that does not exist yet is added at the end, after an empty line.
    ASSERT_TRUE(rt::ini_put(".\\PP.INI", "Info_Print", "NumberOfCopy_Tax", "3"));
    // Compares every byte: the lines added must end in CR LF like the rest of the file.
    EXPECT_EQ(read_raw("pp.ini"),
              "; report choices\r\n"
              "[AR Report Setting]\r\n"
              "Opening Balance Invoice=1\r\n"
              "; kept with its section\r\n"
              "Tax Report=1\r\n"
              "Opening Balance Payment=2\r\n"
              "\r\n"
              "[Preserved]\r\n"
              "Z=26\r\n"
              "\r\n"
              "[Info_Print]\r\n"
              "NumberOfCopy_Tax=3\r\n");
    EXPECT_EQ(rt::ini_sections(".\\PP.INI"),
              (std::vector<std::string>{"AR Report Setting", "Preserved", "Info_Print"}));
    EXPECT_EQ(rt::ini_entries(".\\PP.INI", "AR REPORT SETTING"),
              (std::vector<std::pair<std::string, std::string>>{
                  {"Opening Balance Invoice", "1"}, {"Tax Report", "1"}, {"Opening Balance Payment", "2"}}));
}

TEST_F(IniTest, DuplicateSectionsAndEntriesReadTheFirst) {
    // ID appears twice, the second time as "id", and A three times in all. Reading treats both
    // parts as one section: A is 1 from the first part, B is 3 from the second.
    write_raw("ar.ini", "[ID]\nA=1\nA=2\n[Other]\nX=1\n[id]\nB=3\nA=4\n");
    EXPECT_EQ(rt::ini_get(".\\ar.ini", "ID", "A"), "1");
    EXPECT_EQ(rt::ini_get(".\\ar.ini", "ID", "B"), "3");
    EXPECT_EQ(rt::ini_sections(".\\ar.ini"), (std::vector<std::string>{"ID", "Other"}));
    EXPECT_EQ(rt::ini_entries(".\\ar.ini", "id"),
              (std::vector<std::pair<std::string, std::string>>{{"A", "1"}, {"B", "3"}}));
    // Removing only the first A would uncover A=2, and after that A=4, so removal has to take
    // every copy in both parts.
    ASSERT_TRUE(rt::ini_remove(".\\ar.ini", "ID", "a"));
    EXPECT_FALSE(rt::ini_find(".\\ar.ini", "ID", "A")) << "every copy of the entry goes";
}

TEST_F(IniTest, RemovingEntriesAndSections) {
    ASSERT_TRUE(rt::ini_put(".\\ar.ini", "GROUPING", "G1", "a"));
    ASSERT_TRUE(rt::ini_put(".\\ar.ini", "GROUPING", "G2", "b"));
    ASSERT_TRUE(rt::ini_put(".\\ar.ini", "Tax_Info", "T1", "c"));

    EXPECT_TRUE(rt::ini_remove(".\\AR.INI", "grouping", "g1"));
    EXPECT_FALSE(rt::ini_find(".\\ar.ini", "GROUPING", "G1"));
    EXPECT_EQ(rt::ini_get(".\\ar.ini", "GROUPING", "G2"), "b");
    EXPECT_TRUE(rt::ini_remove(".\\ar.ini", "GROUPING", "nothing here")) << "absent is as asked";

    // Takes the header and the remaining G2 together; the neighbouring section stays as it was.
    EXPECT_TRUE(rt::ini_remove_section(".\\ar.ini", "grouping"));
    EXPECT_EQ(rt::ini_sections(".\\ar.ini"), std::vector<std::string>{"Tax_Info"});
    EXPECT_EQ(rt::ini_get(".\\ar.ini", "Tax_Info", "T1"), "c");

    // Removing from a file that does not exist succeeds, since the entry is absent already, and
    // must not create the file.
    EXPECT_TRUE(rt::ini_remove(".\\missing.ini", "S", "k"));
    EXPECT_FALSE(fs::exists(dir_ / "missing.ini"));
}

TEST_F(IniTest, AFileLargerThanWhatIsReadIsNeverRewritten) {
    // A file of exactly n bytes with entries all through it and the last
    // section at its very end.
    auto sized = [](size_t n) {
        std::string text = "[Preserved]\n";
        // Stops up to 2000 bytes short of n, so the filler comment below always has a positive
        // length.
        for (int i = 0; text.size() + 2000 < n; ++i)
            text += "Entry" + std::to_string(i) + "=" + std::string(200, 'v') + "\n";
        const std::string tail = "[Last]\nAfterTheLimit=1\n";
        // The 3 subtracted bytes are the "; " in front and the newline behind. Together with the
        // tail this makes the text exactly n bytes, which the one-byte-over case depends on.
        text += "; " + std::string(n - text.size() - tail.size() - 3, 'x') + "\n";
        return text + tail;
    };
    const std::vector<std::pair<std::string, size_t>> sizes = {
        {"one byte over", rt::kIniMaxFile + 1},
        {"17 MiB", 17u * 1024 * 1024},
    };
    for (const auto& [what, size] : sizes) {
        SCOPED_TRACE(what);
        std::string content = sized(size);
        ASSERT_EQ(content.size(), size);
        write_raw("ar.ini", content);
        // Reading still works for entries near the start of a file over the limit.
        EXPECT_EQ(rt::ini_get(".\\ar.ini", "Preserved", "Entry0"), std::string(200, 'v'));

        std::string error;
        // A rewrite from the part that was read would drop [Last] at the end of the file, so
        // adding, changing and removing are all refused.
        EXPECT_FALSE(rt::ini_put(".\\ar.ini", "Preserved", "New", "1", &error));
        EXPECT_EQ(error, "The settings file ar.ini is larger than 16 MiB; it is left unchanged.");
        // Cleared before each call, so a message left from the previous one cannot satisfy the
        // next check.
        error.clear();
        EXPECT_FALSE(rt::ini_put(".\\ar.ini", "Preserved", "Entry0", "changed", &error));
        EXPECT_FALSE(error.empty());
        error.clear();
        EXPECT_FALSE(rt::ini_remove(".\\ar.ini", "Preserved", "Entry1", &error));
        EXPECT_FALSE(error.empty());
        error.clear();
        EXPECT_FALSE(rt::ini_remove_section(".\\ar.ini", "Preserved", &error));
        EXPECT_FALSE(error.empty());
        // Comparing with == inside EXPECT_TRUE keeps a failure from printing two texts of more
        // than 16 MiB.
        EXPECT_TRUE(read_raw("ar.ini") == content) << "the file is left byte for byte as it was";
        EXPECT_EQ(files(), (std::vector<std::string>{"ar.ini", "ar.ini.lock"}));
    }

    // At the limit the file is read whole and written as usual.
    write_raw("ar.ini", sized(rt::kIniMaxFile));
    EXPECT_EQ(rt::ini_get(".\\ar.ini", "Last", "AfterTheLimit"), "1");
    EXPECT_TRUE(rt::ini_put(".\\ar.ini", "Last", "Written", "yes"));
    // "Written=yes" and its newline add 12 bytes, which takes the file over the limit. read_raw
    // has no limit and can still look at the end.
    EXPECT_TRUE(read_raw("ar.ini").ends_with("[Last]\nAfterTheLimit=1\nWritten=yes\n"));
}

TEST_F(IniTest, RefusedWritesSayWhy) {
    // Sets up the last case, where the name is valid but the file cannot be replaced.
    fs::create_directory(dir_ / "in.ini");
    struct Case {
        std::string file, section, entry, value, error;
    };
    // A refused file name is quoted as the caller gave it, while a failed write names the file as
    // it is on disk, so "IN.INI" becomes in.ini.
    const std::vector<Case> cases = {
        {"..\\x.ini", "S", "k", "v", "\"..\\x.ini\" is not a settings file name."},
        {"ar.ini", "a]b", "k", "v", "The section name cannot be stored."},
        {"ar.ini", "S", "a=b", "v", "The entry name cannot be stored."},
        {"ar.ini", "S", "k", "two\nlines", "The value cannot be stored on one line."},
        {"IN.INI", "S", "k", "v", "The settings file in.ini cannot be written."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        std::string error;
        EXPECT_FALSE(rt::ini_put(c.file, c.section, c.entry, c.value, &error));
        EXPECT_EQ(error, c.error);
    }
    // Three cases name ar.ini with parts that cannot be stored; none of them may leave even an
    // empty file behind.
    EXPECT_FALSE(fs::exists(dir_ / "ar.ini"));
}

constexpr int kWrites = 200;

// Each writer puts its own entries through its own spelling of the name.
int write_entries(const std::string& file, const std::string& prefix) {
    // Failures are counted, not asserted, because this also runs in a forked child, whose test
    // failures the parent process would never see.
    int failures = 0;
    for (int i = 0; i < kWrites; ++i)
        if (!rt::ini_put(file, "Preserved", prefix + std::to_string(i), std::to_string(i))) ++failures;
    return failures;
}

void expect_all_entries(const std::vector<std::string>& prefixes) {
    auto entries = rt::ini_entries(".\\ar.ini", "Preserved");
    // The exact count, 400 for two writers, also catches an entry stored twice, which the reads
    // below would not notice.
    EXPECT_EQ(entries.size(), prefixes.size() * kWrites);
    for (const auto& prefix : prefixes)
        for (int i = 0; i < kWrites; ++i)
            EXPECT_EQ(rt::ini_get("ar.ini", "Preserved", prefix + std::to_string(i), "lost"),
                      std::to_string(i));
}

TEST_F(IniTest, WritersInTwoThreadsLoseNoEntry) {
    // Each thread has its own counter, and they are read only after both joins, so the counters
    // need no lock.
    int failures_a = 0, failures_b = 0;
    std::thread a([&] { failures_a = write_entries(".\\ar.ini", "A"); });
    std::thread b([&] { failures_b = write_entries("AR.INI", "B"); });
    a.join();
    b.join();
    EXPECT_EQ(failures_a + failures_b, 0);
    expect_all_entries({"A", "B"});
}

TEST_F(IniTest, WritersInTwoProcessesLoseNoEntry) {
    // The child inherits the directory chosen in SetUp, so both processes write to the same
    // ar.ini.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit ends the child at once. Returning from the test would run TearDown in the child and
    // delete the directory while the parent is still writing.
    if (child == 0) ::_exit(write_entries("AR.INI", "Child") == 0 ? 0 : 1);
    int failures = write_entries(".\\ar.ini", "Parent");
    int status = 0;
    // The child must have finished before the entries are counted. WIFEXITED comes first because
    // the exit status means something only after a normal exit.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(failures, 0);
    expect_all_entries({"Child", "Parent"});
}

}  // namespace
