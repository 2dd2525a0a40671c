/*
 * Runs file reading, atomic writing, setting aside, folder making and asset lookup on real files
 * in a temporary folder. Failures that a disk seldom gives are forced through two hooks: one can
 * fail the open or read step with a chosen errno, the other can stop a write between its finished
 * temporary file and the rename. The hooks and the resource root are static state that outlives a
 * test, so the fixture clears the hooks, and tests that move the root save it first and put it
 * back at their end.
 */
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/files.h"
#include "engine/resources.h"
#include "temp_folder.h"

using engine::Files;

namespace test {
namespace {

class FilesTest : public ::testing::Test {
protected:
    // The hooks capture a test's locals by reference, so none may stay set once the test body is
    // left, even when an ASSERT returns early.
    void TearDown() override {
        Files::setBeforeRenameHook(nullptr);
        Files::setReadFaultHook(nullptr);
    }
    TempFolder dir;
};

// A file that is there but cannot be read is told from a missing one, and
// the failure comes back as a value, never as an exception.
TEST_F(FilesTest, ReadTellsMissingFromUnreadable) {
    EXPECT_TRUE(Files::read(dir.file("none")).missing());
    EXPECT_EQ(Files::read(dir.file("none")).message, "cannot open " + dir.file("none") + ": " + std::strerror(ENOENT));
    // A missing parent folder counts as a missing file too, not as a failure.
    EXPECT_TRUE(Files::read(dir.file("none/deeper")).missing());
    EXPECT_FALSE(Files::readAll(dir.file("none")));

    // A folder can be found but not read as a file, so it must come back as failed with EISDIR and
    // not as missing.
    std::filesystem::create_directory(dir.file("folder"));
    const Files::ReadResult folder = Files::read(dir.file("folder"));
    EXPECT_TRUE(folder.failed());
    EXPECT_EQ(folder.error, EISDIR);

    const std::string path = dir.file("save.bin");
    ASSERT_TRUE(Files::writeAtomic(path, std::string_view("whole file")));
    for (const int error : {EIO, ENOSPC, EMFILE, EACCES}) {
        for (const auto step : {Files::ReadStep::Open, Files::ReadStep::Read}) {
            // The hook returns the errno to fail with, or 0 to let the step go on. It fires on
            // every attempt here, so the three attempts allowed below still end in failure.
            Files::setReadFaultHook([&](const std::string& p, Files::ReadStep s) { return p == path && s == step ? error : 0; });
            Files::ReadResult r;
            EXPECT_NO_THROW(r = Files::read(path, 3));
            EXPECT_TRUE(r.failed());
            EXPECT_EQ(r.error, error);
            EXPECT_TRUE(r.bytes.empty());
            EXPECT_NE(r.message.find(path), std::string::npos) << r.message;
            EXPECT_NE(r.message.find(std::strerror(error)), std::string::npos) << r.message; // the system's words
            EXPECT_FALSE(Files::readAll(path));
        }
    }
    // One failure, then the file reads: a second attempt gets it whole.
    int faults = 0;
    // Only the first Read step fails: faults is 0 then and 1 or more afterwards. The plain read
    // below makes one attempt and fails; with the count set back to 0 and two attempts allowed,
    // the first meets EIO and the second gets the whole file.
    Files::setReadFaultHook([&](const std::string&, Files::ReadStep s) {
        return s == Files::ReadStep::Read && faults++ == 0 ? EIO : 0;
    });
    EXPECT_TRUE(Files::read(path).failed());
    faults = 0;
    const Files::ReadResult again = Files::read(path, 2);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(std::string(again.bytes.begin(), again.bytes.end()), "whole file");
}

// An asset that cannot be read whole is not handed out as a shorter one.
TEST_F(FilesTest, AnAssetThatCannotBeReadIsNotReadAtAll) {
    const std::string root = engine::Resources::root();
    engine::Resources::setRoot(dir.path());
    // The file must be longer than one read block, or the fault on the second Read step would not
    // fall in the middle of its content.
    ASSERT_TRUE(Files::writeAtomic(dir.file("table.xml"), std::string(200000, 'x')));
    int reads = 0;
    Files::setReadFaultHook([&](const std::string&, Files::ReadStep s) {
        return s == Files::ReadStep::Read && ++reads == 2 ? EIO : 0; // the first block reads, the next fails
    });
    // The fault comes once only, so a retry would have found the text. The empty result shows that
    // loadText makes no second attempt and drops the block it already had.
    const auto text = engine::Resources::loadText("table");
    Files::setReadFaultHook(nullptr);
    EXPECT_FALSE(text);
    EXPECT_EQ(engine::Resources::loadText("table").value_or("").size(), 200000u);
    engine::Resources::setRoot(root);
}

// A sprite's size comes from its PNG header and its slicing insets from the
// text beside it, read as a stream of "l,b,r,t" reads it; a file that is not
// a PNG is no sprite, and a folder in the picture's place is not looked at.
TEST_F(FilesTest, ASpriteTakesItsSizeFromItsHeaderAndItsInsetsFromBesideIt) {
    const std::string root = engine::Resources::root();
    engine::Resources::setRoot(dir.path());
    // A PNG starts with an 8-byte signature, then the IHDR chunk: its length (13), its name, and
    // width and height as big-endian 32-bit numbers. Here 0x02D0 is 720 and 0x0500 is 1280. The
    // pieces with zero bytes need their explicit length of 8, since a plain literal would end at
    // its first zero.
    std::string header = "\x89PNG\r\n\x1a\n";
    header += std::string("\0\0\0\x0dIHDR", 8);
    header += std::string("\0\0\x02\xd0\0\0\x05\0", 8); // 720 x 1280
    const std::string png = header + "the rest is not read";
    struct Case {
        const char* border;
        std::array<float, 4> insets;
    };
    // One character of whatever kind is skipped between numbers, so the semicolon does as well as
    // a comma, and 4e1 reads as 40. Once a number fails to parse the stream stays failed: in
    // "7,x,9,9" the x stops it, and the two nines are left unread as zeros.
    const Case cases[] = {
        {"16,15,16,15\n", {16, 15, 16, 15}},
        {" 30 , 34 ,30,\t26", {30, 34, 30, 26}},
        {"1.5;-2,+3,4e1 and more", {1.5f, -2, 3, 40}},
        {"7,8", {7, 8, 0, 0}},
        {"7,x,9,9", {7, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new name for each case keeps an earlier case's border file out of the next one.
        const std::string name = "ui/plate" + std::to_string(n++);
        std::filesystem::create_directories(dir.file("ui"));
        ASSERT_TRUE(Files::writeAtomic(dir.file(name + ".png"), std::string_view(png)));
        ASSERT_TRUE(Files::writeAtomic(dir.file(name + ".border"), std::string_view(c.border)));
        const auto sprite = engine::Resources::loadSprite(name);
        ASSERT_TRUE(sprite) << name;
        EXPECT_EQ(sprite->file, dir.file(name + ".png"));
        EXPECT_EQ(sprite->width, 720);
        EXPECT_EQ(sprite->height, 1280);
        EXPECT_EQ(sprite->border, c.insets) << '"' << c.border << '"';
    }
    // With no border file beside the picture the insets are all zero, and the sprite still loads.
    ASSERT_TRUE(Files::writeAtomic(dir.file("ui/bare.png"), std::string_view(png)));
    EXPECT_EQ(engine::Resources::loadSprite("ui/bare")->border, (std::array<float, 4>{}));

    // Twenty bytes hold the signature, the chunk's length and name, and the width, but not the
    // height. The text file below is longer than the 24-byte header, so it is its content that
    // gets it refused, not its length.
    ASSERT_TRUE(Files::writeAtomic(dir.file("ui/short.png"), std::string_view(header).substr(0, 20)));
    ASSERT_TRUE(Files::writeAtomic(dir.file("ui/text.png"), std::string_view("not a picture, but long enough")));
    EXPECT_FALSE(engine::Resources::loadSprite("ui/short"));
    EXPECT_FALSE(engine::Resources::loadSprite("ui/text"));
    EXPECT_FALSE(engine::Resources::loadSprite("ui/none"));
    // A folder named like the picture is passed over for the file without the ending.
    std::filesystem::create_directories(dir.file("ui/icon.png"));
    EXPECT_FALSE(engine::Resources::loadSprite("ui/icon"));
    ASSERT_TRUE(Files::writeAtomic(dir.file("ui/icon"), std::string_view(png)));
    const auto icon = engine::Resources::loadSprite("ui/icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->file, dir.file("ui/icon"));
    engine::Resources::setRoot(root);
}

// The same path is set aside twice with the same label, and the second move must not overwrite the
// first one's bytes.
TEST_F(FilesTest, SetAsideKeepsTheBytesUnderANewNameEachTime) {
    const std::string path = dir.file("prefs.txt");
    std::vector<std::string> moved;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Files::writeAtomic(path, std::string_view(i == 0 ? "first" : "second")));
        auto to = Files::setAside(path, "damaged");
        ASSERT_TRUE(to);
        EXPECT_FALSE(Files::exists(path));
        moved.push_back(*to);
    }
    EXPECT_NE(moved[0], moved[1]);
    EXPECT_EQ(Files::readText(moved[0]).value_or(""), "first");
    EXPECT_EQ(Files::readText(moved[1]).value_or(""), "second");
    // A match at position 0 means the new name begins with the old path and the label, so the
    // moved file stays beside the original.
    EXPECT_EQ(moved[0].rfind(path + ".damaged-", 0), 0u);
    EXPECT_FALSE(Files::setAside(dir.file("none"), "damaged"));
}

TEST_F(FilesTest, WriteThenReadBackExactBytes) {
    // Zero, 10 and 13 are among the bytes because text handling could cut the data at a zero or
    // translate line ends.
    Files::Bytes bytes = {0, 1, 2, 255, 0, 10, 13};
    ASSERT_TRUE(Files::writeAtomic(dir.file("save.bin"), bytes));
    auto back = Files::readAll(dir.file("save.bin"));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, bytes);
    EXPECT_FALSE(Files::exists(Files::tempPathFor(dir.file("save.bin"))));
}

// Writing over the old file in place without cutting it would leave its tail after "new".
TEST_F(FilesTest, ReplacesAnOlderLongerFileWhole) {
    ASSERT_TRUE(Files::writeAtomic(dir.file("a.txt"), std::string_view("a much longer old content")));
    ASSERT_TRUE(Files::writeAtomic(dir.file("a.txt"), std::string_view("new")));
    EXPECT_EQ(Files::readText(dir.file("a.txt")).value_or(""), "new");
}

TEST_F(FilesTest, WriterStoppedBeforeTheRenameLeavesTheOldFileReadable) {
    const std::string path = dir.file("gamedata.assets");
    ASSERT_TRUE(Files::writeAtomic(path, std::string_view("old save")));
    std::string tempSeen;
    // The hook runs when the temporary file is complete but not yet renamed; returning false makes
    // writeAtomic give up there and report an error.
    Files::setBeforeRenameHook([&](const std::string& temp, const std::string&) {
        tempSeen = temp;
        return false; // the process dies here
    });
    std::string error;
    EXPECT_FALSE(Files::writeAtomic(path, std::string_view("new save, half way"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Files::readText(path).value_or(""), "old save");
    EXPECT_EQ(Files::readText(tempSeen).value_or(""), "new save, half way"); // complete on disk, never renamed

    // Without this the hook would stop the next write as well.
    Files::setBeforeRenameHook(nullptr);
    ASSERT_TRUE(Files::writeAtomic(path, std::string_view("next save"))); // a leftover temp does not block
    EXPECT_EQ(Files::readText(path).value_or(""), "next save");
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndReportsWhy) {
    const std::string path = dir.file("prefs.txt");
    ASSERT_TRUE(Files::writeAtomic(path, std::string_view("old")));
    // A folder sitting at the temporary file's path blocks its creation, so the write fails before
    // the old file is touched.
    std::filesystem::create_directory(Files::tempPathFor(path)); // the temporary file cannot be made
    std::string error;
    EXPECT_FALSE(Files::writeAtomic(path, std::string_view("new"), &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
    EXPECT_EQ(Files::readText(path).value_or(""), "old");
}

// writeAtomic does not make parent folders; the caller has to do that first, with makeFolders for
// instance.
TEST_F(FilesTest, MissingFolderIsAnError) {
    EXPECT_FALSE(Files::writeAtomic(dir.file("no/such/folder/x"), std::string_view("x")));
}

TEST_F(FilesTest, MissingFileReadsAsNothingAndFoldersAreMade) {
    EXPECT_FALSE(Files::readAll(dir.file("absent")));
    EXPECT_FALSE(Files::exists(dir.file("absent")));
    EXPECT_TRUE(Files::makeFolders(dir.file("a/b/c")));
    EXPECT_TRUE(Files::isFolder(dir.file("a/b/c")));
    EXPECT_FALSE(Files::readAll(dir.file("a"))); // a folder is not a file
}

// What is at a path, and folders made with their parents, as the library's
// own answers give them; a folder that cannot be made says why.
TEST_F(FilesTest, FoldersAreToldFromFilesAndMadeWithTheirParents) {
    ASSERT_TRUE(Files::writeAtomic(dir.file("file"), std::string_view("x")));
    std::filesystem::create_directory(dir.file("folder"));
    std::filesystem::create_directory_symlink(dir.file("folder"), dir.file("link"));
    struct Case {
        const char* path;
        bool file, folder;
    };
    // A link to a folder is followed and counts as a folder. A path below a regular file is simply
    // absent, not an error.
    for (const Case& c : {Case{"file", true, false}, Case{"folder", false, true}, Case{"link", false, true},
                          Case{"absent", false, false}, Case{"file/under", false, false}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Files::isFile(dir.file(c.path)), c.file);
        EXPECT_EQ(Files::isFolder(dir.file(c.path)), c.folder);
        EXPECT_EQ(Files::exists(dir.file(c.path)), c.file || c.folder);
    }

    struct Make {
        std::string path;
        int error; // 0: made
    };
    // Trailing and doubled slashes, a folder already there and a path through a link all succeed.
    // A regular file at the end of the path or in the middle of it gives ENOTDIR, and an empty
    // path ENOENT.
    for (const Make& m : {Make{dir.file("p/q/"), 0}, Make{dir.file("r//s"), 0}, Make{dir.file("folder"), 0},
                          Make{dir.file("link/t"), 0}, Make{dir.file("file"), ENOTDIR},
                          Make{dir.file("file/u/v"), ENOTDIR}, Make{"", ENOENT}}) {
        SCOPED_TRACE(m.path);
        // Starting from -1 shows that makeFolders writes 0 on success and does not leave the value
        // as it was.
        int error = -1;
        EXPECT_EQ(Files::makeFolders(m.path, &error), m.error == 0);
        EXPECT_EQ(error, m.error);
        EXPECT_EQ(std::filesystem::is_directory(m.path), m.error == 0);
    }
}

// An asset is the first ending's regular file, then the bare path; a folder
// of that name is passed over.
TEST_F(FilesTest, AnAssetResolvesToTheFirstEndingThatIsAFile) {
    const std::string root = engine::Resources::root();
    // The root ends in a slash here, and the resolved paths must still equal those dir.file gives.
    engine::Resources::setRoot(dir.path() + "/");
    std::filesystem::create_directories(dir.file("s/a.xml"));
    ASSERT_TRUE(Files::writeAtomic(dir.file("s/a.txt"), std::string_view("t")));
    ASSERT_TRUE(Files::writeAtomic(dir.file("s/a"), std::string_view("b")));
    ASSERT_TRUE(Files::writeAtomic(dir.file("s/b"), std::string_view("b")));
    // s/a.xml is a folder, so the search goes on to s/a.txt. With .xml as the only ending it falls
    // back to the bare s/a.
    EXPECT_EQ(engine::Resources::resolve("s/a", {".xml", ".txt"}), dir.file("s/a.txt"));
    EXPECT_EQ(engine::Resources::resolve("s/a", {".xml"}), dir.file("s/a"));
    EXPECT_EQ(engine::Resources::resolve("s/b", {".xml", ".txt"}), dir.file("s/b"));
    // Nothing found gives an empty string, and so does a path that climbs out of the root with
    // "..".
    EXPECT_EQ(engine::Resources::resolve("s/c", {".xml"}), "");
    EXPECT_EQ(engine::Resources::resolve("../s/a", {".txt"}), "");
    engine::Resources::setRoot(root);
}

} // namespace
} // namespace test
