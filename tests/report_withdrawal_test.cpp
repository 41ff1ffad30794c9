// A withdrawal's rewrite of the report file: through a symbolic link the
// file it leads to is rewritten and the link kept; a file with other names
// is refused; under the lock, just before the rename, a file made read-only
// is refused and one changed without the lock is read again; temporary files
// that a killed run left are removed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "report/report_file.h"
#include "report/report_lines.h"
#include "report/report_review.h"
#include "test_support.h"

namespace {

const std::string kKept =
    "40   980101  0900 0930 0915                 1+    2XX0               A12  \r\n\r\n";
const std::string kWithdrawn =
    "40   980101  1200 1219 1205                 1-    3XX0               A12  \r\n\r\n";

// The rewrite a withdrawal makes: the entry out, once.
std::optional<std::string> without_entry(const std::string& old_bytes) {
    bool header_removed = false;
    return bytes_without_entry(old_bytes, kWithdrawn, "", header_removed);
}

std::string withdraw(
    const std::string& name, const std::function<void()>& meanwhile = [] {}) {
    bool first = true;
    return rewrite_report_file(name, [&](const std::string& old_bytes) {
        if (first) meanwhile();
        first = false;
        return without_entry(old_bytes);
    });
}

TEST(ReportWithdrawal, ThroughALinkTheFileItLeadsToIsRewrittenAndTheLinkKept) {
    ScratchFolder folder;
    std::filesystem::create_directory("reports");
    write_file_bytes("reports/A12NXX.dat", kKept + kWithdrawn);
    std::filesystem::create_symlink("reports/A12NXX.dat", "link.dat");
    std::filesystem::create_symlink("link.dat", "link-of-link.dat");
    EXPECT_EQ(withdraw("link-of-link.dat"), "");
    EXPECT_TRUE(std::filesystem::is_symlink("link-of-link.dat"));
    EXPECT_TRUE(std::filesystem::is_symlink("link.dat"));
    EXPECT_EQ(read_file_bytes("reports/A12NXX.dat"), kKept);
    // A later append through the link reaches the same file.
    EXPECT_FALSE(append_to_report_file("link.dat", kWithdrawn));
    EXPECT_EQ(read_file_bytes("reports/A12NXX.dat"), kKept + kWithdrawn);
}

// The review page's W through a report file that is a link: the entry goes
// from the file the link leads to, and the link stays for later entries.
TEST(ReportWithdrawal, TheReviewPageWithdrawsFromTheFileALinkLeadsTo) {
    ScratchFolder folder;
    std::filesystem::create_directory("reports");
    write_file_bytes("reports/real.dat", "");
    std::filesystem::create_symlink("reports/real.dat", "A12NXX.dat");
    // Observer 12, the defaults, two events, then T, W and Y, and a third event.
    run_headless(
        "12\n\n\n\n\n\nb1200\ne1219\np1205\nr3\nb1300\ne1350\np1310\nr4\ntwy"
        "b1400\ne1419\np1405\nr3\n");
    EXPECT_TRUE(std::filesystem::is_symlink("A12NXX.dat"));
    const std::string real = read_file_bytes("reports/real.dat");
    EXPECT_NE(real.find("1200 1219 1205"), std::string::npos) << real;
    EXPECT_EQ(real.find("1300 1350 1310"), std::string::npos) << real;
    EXPECT_NE(real.find("1400 1419 1405"), std::string::npos) << real;
}

TEST(ReportWithdrawal, FilesARewriteWouldPartFromTheirNamesAreRefused) {
    struct Case {
        const char* what;
        std::function<void()> make;  // makes A12NXX.dat
        const char* reason;
    };
    const Case cases[] = {
        {"a second hard link",
         [] {
             write_file_bytes("other.dat", kKept + kWithdrawn);
             std::filesystem::create_hard_link("other.dat", "A12NXX.dat");
         },
         "the report file has 2 names (hard links), and a rewrite would leave the entry in the "
         "others"},
        {"a link to no file", [] { std::filesystem::create_symlink("gone.dat", "A12NXX.dat"); },
         "the report file is a link to a file that is not there"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        c.make();
        EXPECT_EQ(withdraw("A12NXX.dat"), c.reason) << c.what;
        if (std::filesystem::exists("other.dat")) {
            EXPECT_EQ(read_file_bytes("A12NXX.dat"), kKept + kWithdrawn) << c.what;
        }
        EXPECT_FALSE(std::filesystem::exists("gone.dat")) << c.what;
    }
}

// A program that does not take the lock adds a line while the new bytes are
// written: the file is read again, and the line is kept.
TEST(ReportWithdrawal, ALineAddedWithoutTheLockMeanwhileIsKept) {
    ScratchFolder folder;
    write_file_bytes("A12NXX.dat", kKept + kWithdrawn);
    const std::string added = "added by hand\r\n";
    EXPECT_EQ(withdraw("A12NXX.dat",
                       [&] {
                           const int fd = ::open("A12NXX.dat", O_WRONLY | O_APPEND);
                           ASSERT_GE(fd, 0);
                           ASSERT_EQ(::write(fd, added.data(), added.size()),
                                     static_cast<ssize_t>(added.size()));
                           ::close(fd);
                       }),
              "");
    EXPECT_EQ(read_file_bytes("A12NXX.dat"), kKept + added);
}

// The file made read-only while the withdrawal runs is left as it is, as an
// append to it would be refused (as an ordinary user: root writes anyway).
TEST(ReportWithdrawal, AFileMadeReadOnlyMeanwhileIsNotRewritten) {
    ScratchFolder folder;
    const std::optional<OrdinaryUser> user = ordinary_user();
    if (!user) GTEST_SKIP() << "the tests run as root, and there is no user nobody to write as";
    write_file_bytes("A12NXX.dat", kKept + kWithdrawn);
    ASSERT_EQ(::chown("A12NXX.dat", user->uid, user->gid), 0);
    ASSERT_EQ(::chown(folder.path().c_str(), user->uid, user->gid), 0);
    const int status = run_as(*user, [] {
        const std::string reason = withdraw("A12NXX.dat", [] { ::chmod("A12NXX.dat", 0444); });
        return reason == "Permission denied" ? 0 : 1;
    });
    if (status == kCouldNotSwitchUser)
        GTEST_SKIP() << "the tests run as root, which may not become the user nobody here";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_file_bytes("A12NXX.dat"), kKept + kWithdrawn);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) files += entry.exists();
    EXPECT_EQ(files, 1u) << "a temporary file was left";
}

// A killed run's temporary file beside the report goes; one that another
// run holds (locked) stays, and so does a file of another name.
TEST(ReportWithdrawal, ATemporaryFileAKilledRunLeftIsRemoved) {
    ScratchFolder folder;
    write_file_bytes("A12NXX.dat", kKept + kWithdrawn);
    write_file_bytes(".sid-analysis-report-Ab12Cd", kKept);
    write_file_bytes(".sid-analysis-report-HeLd42", kKept);
    write_file_bytes(".sid-analysis-report-notours", kKept);
    const int held = ::open(".sid-analysis-report-HeLd42", O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_EQ(withdraw("A12NXX.dat"), "");
    ::close(held);
    EXPECT_EQ(read_file_bytes("A12NXX.dat"), kKept);
    EXPECT_FALSE(std::filesystem::exists(".sid-analysis-report-Ab12Cd"));
    EXPECT_TRUE(std::filesystem::exists(".sid-analysis-report-HeLd42"));
    EXPECT_TRUE(std::filesystem::exists(".sid-analysis-report-notours"));
}

}  // namespace
