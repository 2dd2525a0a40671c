#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files.h"
#include "temp_folder.h"

using engine::Files;

namespace test {
namespace {

class FilesTest : public ::testing::Test {
protected:
    void TearDown() override { Files::setBeforeRenameHook(nullptr); }
    TempFolder dir;
};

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
