#pragma once

#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckTypes.h"
#include "rvf/Table.h"

#include <QFile>
#include <QStringList>

#include <random>

// Text of real words for the spelling and find benchmarks: words of this
// system's English dictionary (its stems, as spelled right), drawn by a
// seeded generator so that every run sees the same text.
class WordSource {
public:
    explicit WordSource(const QString& dictionary = QStringLiteral("/usr/share/hunspell/en_US.dic"), int vocabulary = 3000)
    {
        QFile file(dictionary);
        if (!file.open(QIODevice::ReadOnly))
            return;
        file.readLine();
        std::vector<QString> all;
        while (!file.atEnd()) {
            const QString word = QString::fromUtf8(file.readLine()).section(u'/', 0, 0).trimmed();
            if (word.size() > 2 && std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLower(); }))
                all.push_back(word);
        }
        std::shuffle(all.begin(), all.end(), m_random);
        all.resize(std::min<size_t>(all.size(), size_t(vocabulary)));
        m_words = QStringList(all.begin(), all.end());
    }

    bool empty() const { return m_words.isEmpty(); }

    QString sentence(int words)
    {
        QStringList picked;
        std::uniform_int_distribution<qsizetype> pick(0, m_words.size() - 1);
        // No word twice in a row: a repeated word is one the check stops at.
        while (picked.size() < words) {
            const QString& word = m_words[pick(m_random)];
            if (picked.isEmpty() || picked.back() != word)
                picked.push_back(word);
        }
        picked.front()[0] = picked.front()[0].toUpper();
        return picked.join(u' ') + u'.';
    }

private:
    QStringList m_words;
    std::mt19937 m_random{20260314};
};

// A deck table of 5000 pairs in memory: a category, a question of twelve
// words, an answer of eight, a hint and two choices of a few words each.
inline void MakeWordDeck(WordSource& words, int pairs = MaxPairCount)
{
    ResetDeckDocuments();
    ResetDeck();
    TDeckDocuments& docs = DeckDocuments();
    auto table = std::make_unique<rvf::TRVTableItemInfo>(pairs, PairColumnCount, docs.RichViewEdit1);
    for (int row = 0; row < pairs; ++row) {
        table->setCellText(row, pcQCategory, QStringLiteral("Chapter %1").arg(row % 40), 0);
        table->setCellText(row, pcQText, words.sentence(12), 1);
        table->setCellText(row, pcHint1, words.sentence(5), 1);
        table->setCellText(row, pcMC1, words.sentence(3), 2);
        table->setCellText(row, pcMC2, words.sentence(3), 2);
        table->setCellText(row, pcAText, words.sentence(8), 2);
    }
    docs.RichViewEdit1.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(table), 0));
    docs.DeckTable = docs.RichViewEdit1.firstTable();
    Deck().PairCount = pairs;
}
