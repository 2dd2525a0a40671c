#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "temp_folder.h"

using engine::Files;

namespace test {
namespace {

class FilesTest : public ::testing::Test {
protected:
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
    EXPECT_TRUE(Files::read(dir.file("none/deeper")).missing());
    EXPECT_FALSE(Files::readAll(dir.file("none")));

    std::filesystem::create_directory(dir.file("folder"));
    const Files::ReadResult folder = Files::read(dir.file("folder"));
    EXPECT_TRUE(folder.failed());
    EXPECT_EQ(folder.error, EISDIR);

    const std::string path = dir.file("save.bin");
    ASSERT_TRUE(Files::writeAtomic(path, std::string_view("whole file")));
    for (const int error : {EIO, ENOSPC, EMFILE, EACCES}) {
        for (const auto step : {Files::ReadStep::Open, Files::ReadStep::Read}) {
            Files::setReadFaultHook([&](const std::string& p, Files::ReadStep s) { return p == path && s == step ? error : 0; });
            Files::ReadResult r;
            EXPECT_NO_THROW(r = Files::read(path, 3));
            EXPECT_TRUE(r.failed());
            EXPECT_EQ(r.error, error);
            EXPECT_TRUE(r.bytes.empty());
            EXPECT_NE(r.message.find(path), std::string::npos) << r.message;
            EXPECT_FALSE(Files::readAll(path));
        }
    }
    // One failure, then the file reads: a second attempt gets it whole.
    int faults = 0;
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
    ASSERT_TRUE(Files::writeAtomic(dir.file("table.xml"), std::string(200000, 'x')));
    int reads = 0;
    Files::setReadFaultHook([&](const std::string&, Files::ReadStep s) {
        return s == Files::ReadStep::Read && ++reads == 2 ? EIO : 0; // the first block reads, the next fails
    });
    const auto text = engine::Resources::loadText("table");
    Files::setReadFaultHook(nullptr);
    EXPECT_FALSE(text);
    EXPECT_EQ(engine::Resources::loadText("table").value_or("").size(), 200000u);
    engine::Resources::setRoot(root);
}

// A sprite is the first regular file of its path with ".png", then as it
// stands; its size is read from the header, its slicing insets from beside it.
TEST_F(FilesTest, SpritesAreTheFilesTheirPathsNameWithTheSizeTheirHeadersGive) {
    const std::string root = engine::Resources::root();
    engine::Resources::setRoot(dir.path());
    auto header = [](std::uint32_t w, std::uint32_t h) {
        std::string bytes = "\x89PNG\r\n\x1a\n";
        bytes += std::string("\0\0\0\x0dIHDR", 8);
        for (const std::uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
        return bytes + std::string(17, '\0');
    };
    ASSERT_TRUE(Files::writeAtomic(dir.file("a.png"), header(3, 2)));
    ASSERT_TRUE(Files::writeAtomic(dir.file("a.border"), std::string_view("1,2,3,4")));
    ASSERT_TRUE(Files::writeAtomic(dir.file("b"), header(300, 20)));
    ASSERT_TRUE(Files::makeFolders(dir.file("c.png")));
    ASSERT_TRUE(Files::writeAtomic(dir.file("c"), header(7, 9)));
    ASSERT_TRUE(Files::writeAtomic(dir.file("d.png"), std::string_view("not a picture, but long enough to read a header from")));
    ASSERT_TRUE(Files::writeAtomic(dir.file("e.png"), header(5, 5).substr(0, 20)));
    const struct {
        const char* path;
        std::string file; // empty: no sprite
        int width, height;
        bool error;
    } cases[] = {
        {"a", dir.file("a.png"), 3, 2, false},  {"b", dir.file("b"), 300, 20, false}, {"c", dir.file("c"), 7, 9, false},
        {"d", "", 0, 0, true},                  {"e", "", 0, 0, true},                {"none", "", 0, 0, false},
        {"../a", "", 0, 0, false},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        const auto sprite = engine::Resources::loadSprite(c.path);
        EXPECT_EQ(log.count(engine::LogLevel::Error), c.error ? 1u : 0u) << c.path;
        ASSERT_EQ(sprite != nullptr, !c.file.empty()) << c.path;
        if (!sprite) continue;
        EXPECT_EQ(sprite->file, c.file);
        EXPECT_EQ(sprite->path, c.path);
        EXPECT_EQ(sprite->width, c.width) << c.path;
        EXPECT_EQ(sprite->height, c.height) << c.path;
    }
    EXPECT_EQ(engine::Resources::loadSprite("a")->border, (std::array<float, 4>{1, 2, 3, 4}));
    engine::Resources::setRoot(root);
}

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
    EXPECT_EQ(moved[0].rfind(path + ".damaged-", 0), 0u);
    EXPECT_FALSE(Files::setAside(dir.file("none"), "damaged"));
}

TEST_F(FilesTest, WriteThenReadBackExactBytes) {
    Files::Bytes bytes = {0, 1, 2, 255, 0, 10, 13};
    ASSERT_TRUE(Files::writeAtomic(dir.file("save.bin"), bytes));
    auto back = Files::readAll(dir.file("save.bin"));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, bytes);
    EXPECT_FALSE(Files::exists(Files::tempPathFor(dir.file("save.bin"))));
}

TEST_F(FilesTest, ReplacesAnOlderLongerFileWhole) {
    ASSERT_TRUE(Files::writeAtomic(dir.file("a.txt"), std::string_view("a much longer old content")));
    ASSERT_TRUE(Files::writeAtomic(dir.file("a.txt"), std::string_view("new")));
    EXPECT_EQ(Files::readText(dir.file("a.txt")).value_or(""), "new");
}

TEST_F(FilesTest, WriterStoppedBeforeTheRenameLeavesTheOldFileReadable) {
    const std::string path = dir.file("gamedata.assets");
    ASSERT_TRUE(Files::writeAtomic(path, std::string_view("old save")));
    std::string tempSeen;
    Files::setBeforeRenameHook([&](const std::string& temp, const std::string&) {
        tempSeen = temp;
        return false; // the process dies here
    });
    std::string error;
    EXPECT_FALSE(Files::writeAtomic(path, std::string_view("new save, half way"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Files::readText(path).value_or(""), "old save");
    EXPECT_EQ(Files::readText(tempSeen).value_or(""), "new save, half way"); // complete on disk, never renamed

    Files::setBeforeRenameHook(nullptr);
    ASSERT_TRUE(Files::writeAtomic(path, std::string_view("next save"))); // a leftover temp does not block
    EXPECT_EQ(Files::readText(path).value_or(""), "next save");
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndReportsWhy) {
    const std::string path = dir.file("prefs.txt");
    ASSERT_TRUE(Files::writeAtomic(path, std::string_view("old")));
    std::filesystem::create_directory(Files::tempPathFor(path)); // the temporary file cannot be made
    std::string error;
    EXPECT_FALSE(Files::writeAtomic(path, std::string_view("new"), &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
    EXPECT_EQ(Files::readText(path).value_or(""), "old");
}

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

} // namespace
} // namespace test
