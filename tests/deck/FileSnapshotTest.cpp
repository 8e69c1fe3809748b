/*
 * Checks that a snapshot taken of a list of paths can undo later changes. Files that existed get
 * their old bytes back, even ones deleted since, and files absent when Take ran are absent after
 * Restore.
 */
#include "deck/FileSnapshot.h"
#include "DeckTestEnvironment.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(FileSnapshot, RestorePutsBackChangedFilesAndRemovesNewOnes)
{
    DeckTestEnvironment env;
    const QString changed = env.writeFile(QStringLiteral("d/changed.qzd"), "old\r\nbytes\r\n");
    const QString untouched = env.writeFile(QStringLiteral("d/untouched.qzd"), "same");
    const QString removed = env.writeFile(QStringLiteral("d/removed.qzd"), "gone for a while");
    const QString created = env.path(QStringLiteral("d/created.qzd"));
    const QString neverThere = env.path(QStringLiteral("d/never.qzd"));

    TFileSnapshot snapshot;
    // neverThere is listed but never written, so Restore must leave a missing file missing.
    snapshot.Take({changed, untouched, removed, created, neverThere});
    env.writeFile(QStringLiteral("d/changed.qzd"), "new bytes");
    QFile::remove(removed);
    env.writeFile(QStringLiteral("d/created.qzd"), "fresh settings");

    // The three changes cover each case: overwritten, deleted and newly created.
    EXPECT_TRUE(snapshot.Restore());
    EXPECT_EQ(env.readFile(changed), "old\r\nbytes\r\n");
    EXPECT_EQ(env.readFile(untouched), "same");
    EXPECT_EQ(env.readFile(removed), "gone for a while");
    EXPECT_FALSE(QFileInfo::exists(created));
    EXPECT_FALSE(QFileInfo::exists(neverThere));
}
