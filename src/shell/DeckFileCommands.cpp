/*
 * Makes the name-only decisions of the new-deck and Save As commands: a default extension, the
 * four-character root, and the Save As table. Roots are compared with winpath::sameName; no file
 * is looked up.
 */
#include "shell/DeckFileCommands.h"

#include "platform/WinPath.h"

namespace winpath = platform::winpath;

QString WithSourceExtension(const QString& name)
{
    // This keeps "French." from becoming "French..qzu".
    if (name.endsWith(u'.'))
        return name + QStringLiteral("qzu");
    return winpath::extension(name).isEmpty() ? name + QStringLiteral(".qzu") : name;
}

bool HasSourceExtension(const QString& name)
{
    return name.endsWith(QStringLiteral(".qzs"), Qt::CaseInsensitive)
        || name.endsWith(QStringLiteral(".qzu"), Qt::CaseInsensitive);
}

QString SourceRoot(const QString& name)
{
    // The count is clamped, so "French.qzu" gives "French" and a name shorter than four characters
    // gives an empty root.
    return name.chopped(std::min<qsizetype>(4, name.size()));
}

TSaveAsStep SaveAsStep(bool openRich, const QString& sourceFile, const QString& newName)
{
    if (!HasSourceExtension(newName))
        return TSaveAsStep::AnotherExtension;
    const bool toPlain = newName.endsWith(QStringLiteral(".qzs"), Qt::CaseInsensitive);
    const bool sameRoot = winpath::sameName(SourceRoot(sourceFile), SourceRoot(newName));
    // Saving a rich deck as plain under the same root is always refused.
    if (openRich && toPlain)
        return sameRoot ? TSaveAsStep::SameRootRefused : TSaveAsStep::AskPlainOrRich;
    if (!openRich && !toPlain && sameRoot)
        return TSaveAsStep::AskReplacePlain;
    return TSaveAsStep::GoOn;
}
