// A folder lock is held by one holder at a time, goes with its holder, and
// tells a folder it cannot lock apart from one another holds.
#include <gtest/gtest.h>

#include <utility>

#include "engine/files.h"
#include "engine/folder_lock.h"
#include "tests/engine/services/temp_folder.h"

namespace test {
namespace {

using engine::FolderLock;

TEST(FolderLock, OneHolderAtATimeUntilItLetsGo) {
    TempFolder dir;
    FolderLock first = FolderLock::acquire(dir.path(), "x.lock");
    ASSERT_EQ(first.status(), FolderLock::Status::Held) << first.error();
    EXPECT_EQ(FolderLock::acquire(dir.path(), "x.lock").status(), FolderLock::Status::InUse);
    EXPECT_EQ(FolderLock::acquire(dir.path() + "/", "other.lock").status(), FolderLock::Status::Held)
        << "another lock file is another lock";

    FolderLock moved = std::move(first); // the lock goes with the object
    EXPECT_EQ(FolderLock::acquire(dir.path(), "x.lock").status(), FolderLock::Status::InUse);
    moved.release();
    FolderLock again = FolderLock::acquire(dir.path(), "x.lock");
    EXPECT_TRUE(again.held());
    EXPECT_EQ(engine::Files::readAll(dir.file("x.lock")).value_or(engine::Files::Bytes{1}).size(), 0u)
        << "nothing is written into the lock file";
}

TEST(FolderLock, AFolderThatIsNotThereCannotBeLocked) {
    TempFolder dir;
    const FolderLock lock = FolderLock::acquire(dir.file("missing"), "x.lock");
    EXPECT_EQ(lock.status(), FolderLock::Status::Failed);
    EXPECT_NE(lock.error().find("cannot open " + dir.file("missing") + "/x.lock"), std::string::npos) << lock.error();
}

} // namespace
} // namespace test
