#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// A small Hunspell dictionary and MyThes thesaurus written by a test, so that
// what counts as a misspelling and what is suggested does not depend on the
// dictionaries installed on the machine.
namespace spelltest {

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// "xx_TEST": the, cat(s), dog(s), hello, world, quick, brown, fox, jumps,
// over, lazy, a, is, and, pair, question, answer, text, hint, café.
inline void writeDictionary(const QString& folder, const QString& language = QStringLiteral("xx_TEST"))
{
    writeBytes(folder + u'/' + language + QStringLiteral(".aff"),
        "SET UTF-8\n"
        "TRY esianrtolcdugmphbyfvkwzqj'\n"
        "REP 1\n"
        "REP teh the\n"
        "SFX S Y 1\n"
        "SFX S 0 s .\n");
    const QStringList words{QStringLiteral("the"), QStringLiteral("cat/S"), QStringLiteral("dog/S"), QStringLiteral("hello"),
        QStringLiteral("world"), QStringLiteral("quick"), QStringLiteral("brown"), QStringLiteral("fox"), QStringLiteral("jumps"),
        QStringLiteral("over"), QStringLiteral("lazy"), QStringLiteral("a"), QStringLiteral("is"), QStringLiteral("and"),
        QStringLiteral("pair/S"), QStringLiteral("question/S"), QStringLiteral("answer/S"), QStringLiteral("text/S"),
        QStringLiteral("hint/S"), QStringLiteral("café")};
    writeBytes(folder + u'/' + language + QStringLiteral(".dic"),
        QByteArray::number(words.size()) + '\n' + words.join(u'\n').toUtf8() + '\n');
}

// A thesaurus in MyThes form: an index of byte offsets into the data file.
inline void writeThesaurus(
    const QString& folder, const QString& language, const std::vector<std::pair<QString, std::vector<QStringList>>>& entries)
{
    QByteArray data = "UTF-8\n";
    QByteArray index = "UTF-8\n" + QByteArray::number(qsizetype(entries.size())) + '\n';
    for (const auto& [word, meanings] : entries) {
        index += word.toUtf8() + '|' + QByteArray::number(data.size()) + '\n';
        data += word.toUtf8() + '|' + QByteArray::number(qsizetype(meanings.size())) + '\n';
        for (const QStringList& meaning : meanings)
            data += meaning.join(u'|').toUtf8() + '\n';
    }
    writeBytes(folder + QStringLiteral("/th_") + language + QStringLiteral("_v2.idx"), index);
    writeBytes(folder + QStringLiteral("/th_") + language + QStringLiteral("_v2.dat"), data);
}

} // namespace spelltest
