/*
 * Runs the file helpers on real files below the fixture's private folder. Most cases prepare the
 * disk, call a helper and then look at the result, often through engine::Files rather than the
 * helper itself, so that reading and writing cannot agree on the same mistake. Failures are
 * provoked by two static hooks, one asked before a rename and one asked at the steps of a read. A
 * case sets its hook only after its own setup writes, and TearDown clears both.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "engine/files.h"
#include "engine/log.h"
#include "framework/platform/FileMD5Helper.h"
#include "framework/platform/FileUtils.h"
#include "platform_fixture.h"

using zorv::FileMD5Helper;
using zorv::FileUtils;

namespace test {
namespace {

class FileUtilsTest : public PlatformTest {
protected:
    // The hooks are static state of engine::Files, so one left set would make file operations of a
    // later test fail. They go before the base teardown, which then runs with ordinary file
    // access.
    void TearDown() override {
        engine::Files::setBeforeRenameHook(nullptr);
        engine::Files::setReadFaultHook(nullptr);
        PlatformTest::TearDown();
    }
    std::string at(const std::string& name) const { return privateFolder + "/" + name; }
};

TEST_F(FileUtilsTest, BinaryWriterLeavesTheLiveFileWholeUntilItIsComplete) {
    const std::string save = at("gamedata.assets");
    ASSERT_TRUE(engine::Files::writeAtomic(save, std::string_view("OLD")));
    {
        auto writer = FileUtils::CreateFileWithBinary(save);
        // Integers are written low byte first: 0x2D57454E goes out as 4E 45 57 2D, which reads
        // "NEW-".
        writer.writeInt32(0x2D57454E); // "NEW-"
        EXPECT_EQ(engine::Files::readText(save).value_or(""), "OLD"); // not emptied while writing
        writer.writeInt32(0x45564153); // "SAVE"
        EXPECT_TRUE(writer.close());
    }
    EXPECT_EQ(engine::Files::readText(save).value_or(""), "NEW-SAVE");
}

TEST_F(FileUtilsTest, FailedWriteIsReportedAndTheOldFileKept) {
    const std::string save = at("gamedata.assets");
    ASSERT_TRUE(engine::Files::writeAtomic(save, std::string_view("OLD")));
    // Returning false refuses the rename. The hook is set after "OLD" is in place, because that
    // write goes through the same step.
    engine::Files::setBeforeRenameHook([](const std::string&, const std::string&) { return false; });
    engine::LogCapture log;
    auto writer = FileUtils::CreateFileWithBinary(save);
    writer.writeString("NEW");
    // The refused rename shows up in the result of close(), so a caller that ignores it would take
    // the old content for the new.
    EXPECT_FALSE(writer.close());
    EXPECT_FALSE(writer.error().empty());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(engine::Files::readText(save).value_or(""), "OLD");
}

TEST_F(FileUtilsTest, WriterClosesOnDestructionAndAnAbandonedOneWritesNothing) {
    {
        // Nothing calls close() here: the 'R' found after the scope was committed by the
        // destructor.
        auto writer = FileUtils::CreateFileWithBinary(at("rack.dt"));
        writer.writeByte('R');
    }
    EXPECT_EQ(engine::Files::readText(at("rack.dt")).value_or(""), "R");
    {
        auto writer = FileUtils::CreateFileWithBinary(at("other.dt"));
        writer.writeByte('X');
        // Without this the destructor would create other.dt, just as it created rack.dt above.
        writer.abandon();
    }
    EXPECT_FALSE(engine::Files::exists(at("other.dt")));
}

TEST_F(FileUtilsTest, MissingFilesReadAsNull) {
    EXPECT_EQ(FileUtils::getFileStream(at("gamedata.assets")), nullptr);
    EXPECT_FALSE(FileUtils::getFileBinaryData(at("rack.dt")));
    EXPECT_FALSE(FileUtils::GetTxtFileContent(at("notes.txt")));
    EXPECT_FALSE(FileUtils::GetFileListByPath(at("nowhere")));
}

// A disk error while reading gives null (logged), as a missing file does, and
// readFile tells which: no exception leaves a stream read.
TEST_F(FileUtilsTest, UnreadableFilesReadAsNullAndAreLogged) {
    ASSERT_TRUE(engine::Files::writeAtomic(at("gamedata.assets"), std::vector<std::uint8_t>(100000, 7)));
    engine::Files::setReadFaultHook([&](const std::string&, engine::Files::ReadStep s) {
        // Only the Read step gets an error number, and 0 means no fault, so the failure comes from
        // reading and not from an earlier step.
        return s == engine::Files::ReadStep::Read ? EIO : 0;
    });
    engine::LogCapture log;
    EXPECT_EQ(FileUtils::getFileStream(at("gamedata.assets")), nullptr);
    EXPECT_FALSE(FileUtils::getFileBinaryData(at("gamedata.assets")));
    EXPECT_FALSE(FileUtils::GetTxtFileContent(at("gamedata.assets")));
    EXPECT_TRUE(FileUtils::readFile(at("gamedata.assets")).failed());
    EXPECT_TRUE(FileUtils::readFile(at("rack.dt")).missing());
    engine::Files::setReadFaultHook(nullptr);
    // The four calls on gamedata.assets log one error each, and the absent rack.dt adds none.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 4u);
    EXPECT_TRUE(log.contains("file read failed"));
}

TEST_F(FileUtilsTest, StreamAndBytesReadTheFile) {
    ASSERT_TRUE(engine::Files::writeAtomic(at("a.bin"), std::vector<std::uint8_t>{1, 2, 3}));
    auto in = FileUtils::getFileStream(at("a.bin"));
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->get(), 1);
    EXPECT_EQ(FileUtils::getFileBinaryData(at("a.bin")).value(), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(FileUtilsTest, WriteFileByStrMakesTheFolderAndLogsANewFileOnce) {
    engine::LogCapture log;
    ASSERT_TRUE(FileUtils::WriteFileByStr(at("logs"), "a.txt", "one"));
    ASSERT_TRUE(FileUtils::WriteFileByStr(at("logs"), "a.txt", "two"));
    // The second call replaces the content of a file that already exists, so it does not log a
    // creation again.
    EXPECT_EQ(log.count("文件创建成功!"), 1u);
    EXPECT_EQ(FileUtils::GetTxtFileContent(at("logs/a.txt")).value_or(""), "two");
}

TEST_F(FileUtilsTest, FolderOperations) {
    FileUtils::ensurePathEnable(at("src/sub"));
    FileUtils::WriteFileByStr(at("src"), "b.txt", "b");
    FileUtils::WriteFileByStr(at("src"), "a.txt", "a");
    FileUtils::WriteFileByStr(at("src/sub"), "c.txt", "c");
    // The files were written b first, yet a comes first here. The list holds bare names and leaves
    // out both sub and the c.txt inside it.
    EXPECT_EQ(FileUtils::GetFileListByPath(at("src")).value(), (std::vector<std::string>{"a.txt", "b.txt"}));

    FileUtils::ensurePathEnable(at("dst"));
    FileUtils::CopyDirectory(at("src"), at("dst/x_")); // the prefix is used as given
    EXPECT_EQ(FileUtils::GetFileListByPath(at("dst")).value(), (std::vector<std::string>{"x_a.txt", "x_b.txt"}));

    FileUtils::DeleteFilesInDir(at("dst"));
    // With no files left the result is null, not an empty list.
    EXPECT_FALSE(FileUtils::GetFileListByPath(at("dst")));

    FileUtils::clearFilesInDir(at("src"));
    EXPECT_TRUE(engine::Files::isFolder(at("src")));
    // Clearing keeps the folder itself but takes its subfolders along with the files.
    EXPECT_FALSE(engine::Files::exists(at("src/sub")));

    EXPECT_TRUE(FileUtils::copyDirData(at("src"), at("moved")));
    // A successful copyDirData leaves no source behind, which is why the second call on the same
    // source returns false.
    EXPECT_FALSE(engine::Files::exists(at("src")));
    EXPECT_FALSE(FileUtils::copyDirData(at("src"), at("moved2")));

    engine::LogCapture log;
    EXPECT_TRUE(FileUtils::DeleteFileOrDir(at("moved")));
    EXPECT_FALSE(FileUtils::DeleteFileOrDir(at("moved")));
    EXPECT_TRUE(log.contains("DeleteFileOrDir path is not exist"));
}

TEST_F(FileUtilsTest, Md5OfAnEmptyFileAndOfAMissingOne) {
    ASSERT_TRUE(engine::Files::writeAtomic(at("empty"), std::string_view("")));
    // An empty file has a digest of its own, so an empty string can stand for a file that could
    // not be found.
    EXPECT_EQ(FileMD5Helper::GenerateFileMD5Upper(at("empty")), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(FileMD5Helper::GenerateFileMD5Upper(at("missing")), "");
    ASSERT_TRUE(engine::Files::writeAtomic(at("abc"), std::string_view("abc")));
    EXPECT_EQ(FileMD5Helper::GenerateFileMD5Upper(at("abc")), "900150983CD24FB0D6963F7D28E17F72");
}

} // namespace
} // namespace test
