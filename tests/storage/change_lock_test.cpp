#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <iostream>
#include <string>

#include "storage/change_lock.h"
#include "storage_test_support.h"

namespace tarnwick {
namespace {

const char* const kFolderVariable = "TARNWICK_TEST_CHANGE_LOCK_FOLDER";
const std::string kBaseUrl = "https://tenant.example/api";

// Runs only as the second process of the test below: holds the lock until its input ends.
TEST(ChangeLockHolder, HoldsTheLockUntilItsInputEnds) {
    const QByteArray folder = qgetenv(kFolderVariable);
    if (folder.isEmpty()) {
        GTEST_SKIP() << "the other process of ChangeLock.KeepsTwoProcessesApart";
    }
    ChangeLock lock(folder.toStdString(), "DEV", kBaseUrl);
    ASSERT_TRUE(lock.try_lock());
    std::fputs("holding the lock\n", stdout);
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
}

TEST(ChangeLock, KeepsTwoProcessesApartAndTakesOverTheLockOfOneThatDied) {
    testkit::TempFolder root;
    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFolderVariable),
                       QString::fromStdString(root.path().string()));
    holder.setProcessEnvironment(environment);
    holder.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ChangeLockHolder.*")});
    QByteArray output;
    const QDeadlineTimer deadline(20000);
    while (!output.contains("holding the lock") && !deadline.hasExpired() &&
           holder.state() != QProcess::NotRunning) {
        holder.waitForReadyRead(200);
        output += holder.readAllStandardOutput();
    }
    ASSERT_TRUE(output.contains("holding the lock")) << output.toStdString();

    ChangeLock mine(root.path(), "DEV", kBaseUrl);
    EXPECT_TRUE(mine.held_by_anyone());
    EXPECT_FALSE(mine.try_lock());
    ASSERT_TRUE(mine.holder().has_value());
    EXPECT_TRUE(mine.holder()->contains(QString::number(holder.processId())));
    // Another system's changes are not held up.
    ChangeLock other_system(root.path(), "QA", kBaseUrl);
    EXPECT_TRUE(other_system.try_lock());

    // The holder dies without giving the lock back: its lock file stays and is taken over.
    holder.kill();
    holder.waitForFinished();
    EXPECT_TRUE(mine.try_lock());
    mine.unlock();
    EXPECT_FALSE(mine.held_by_anyone());
}

}  // namespace
}  // namespace tarnwick
