/*
 * Writes the file for a new deck holding three placeholder pairs, either as CRLF-ended text lines
 * under one section header or as a rich table serialised with WriteRVFStream. The rich path first
 * rebuilds the shared question style sheet from the main window's font and the deck's question and
 * answer font settings. It then builds the table in the editor document RichViewEdit1, used as
 * scratch space, and clears that document again after writing. Either way the finished bytes reach
 * disk in one atomic save.
 */
#include "deck/NewDeck.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckTypes.h"
#include "platform/SaveFile.h"
#include "rvf/RVFStream.h"

#include <QBuffer>

#include <array>
#include <memory>

namespace {

struct PlaceholderPair {
    const char* question;
    const char* answer;
};

// The first question is empty here because each format writes its own longer first question.
constexpr std::array<PlaceholderPair, 3> LaterPairs{{
    {"", "First dummy answer"},
    {"Second dummy question", "Second dummy answer"},
    {"Third dummy question", "Third dummy answer"},
}};

QString FirstRichQuestion()
{
    return QStringLiteral("This is the first dummy question in the newly-created .QZU file.  Each new file is initially created "
                          "with three rudimentary Q&A pairs to comply with internal Quorvane requirements.")
        + QStringLiteral("\n\n") + QStringLiteral("Simply overwrite the first three pairs with your own desired Questions and")
        + QStringLiteral(" Answers and then continue to add to the file using the Insert function");
}

QByteArray PlainDeck()
{
    QByteArray out = "[Quorvane]\r\n";
    out += "Q1=This is the first dummy question in the newly-created .QZS file.  Each new file "
           "is initially created with three rudimentary Q&A pairs to comply with internal Quorvane "
           "requirements.^ ^"
           "Simply overwrite the first three pairs with your own desired Questions and Answers "
           "and then continue to add to the file using the Insert function. \r\n";
    for (size_t n = 0; n < LaterPairs.size(); ++n) {
        const QByteArray number = QByteArray::number(qsizetype(n + 1));
        // Pair 1's question was written above, so only its answer comes from this table.
        if (n > 0)
            out += 'Q' + number + '=' + LaterPairs[n].question + "\r\n";
        out += 'A' + number + '=' + LaterPairs[n].answer + "\r\n";
    }
    return out;
}

bool RichDeck(QByteArray& bytes)
{
    TDeckDocuments& docs = DeckDocuments();
    const TDeckSetUp& s = SetUp();
    SetDeckTextStyles(*docs.RVStyleQ, MainWindowFont(),
        ParseFontSetting(s.QFontName, s.QFontSize, s.QFontStyle, s.QFontColor, QStringLiteral("Arial")),
        ParseFontSetting(s.AFontName, s.AFontSize, s.AFontStyle, s.AFontColor, QStringLiteral("Tahoma")));
    // Paragraph styles are taken from a freshly made deck style sheet, replacing those RVStyleQ
    // had.
    docs.RVStyleQ->ParaStyles = MakeDeckStyleSheet()->ParaStyles;
    rvf::Document& document = docs.RichViewEdit1;
    document.clear();
    std::unique_ptr<rvf::TRVTableItemInfo> table = NewDeckTable(int(LaterPairs.size()), document);
    for (int row = 0; row < int(LaterPairs.size()); ++row) {
        const PlaceholderPair& pair = LaterPairs[size_t(row)];
        table->setCellText(row, pcQText, row == 0 ? FirstRichQuestion() : QString::fromLatin1(pair.question), 1);
        table->setCellText(row, pcAText, QString::fromLatin1(pair.answer), 2);
    }
    document.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(table), 0));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The document is cleared after writing whether or not the write succeeded, so no placeholder
    // table stays in the editor.
    const bool written = rvf::WriteRVFStream(document, buffer);
    document.clear();
    return written;
}

} // namespace

std::unique_ptr<rvf::TRVTableItemInfo> NewDeckTable(int rows, rvf::Document& document)
{
    auto table = std::make_unique<rvf::TRVTableItemInfo>(rows, PairColumnCount, document);
    table->BestWidth = 1000;
    table->BorderWidth = 1;
    table->CellBorderWidth = 1;
    table->Color = rvf::clNone;
    return table;
}

bool WriteNewDeck(const QString& path, bool rich)
{
    QByteArray bytes = rich ? QByteArray() : PlainDeck();
    // A failed rich serialisation returns false before anything is saved, leaving any existing
    // file at path untouched.
    if (rich && !RichDeck(bytes))
        return false;
    return platform::saveFileAtomically(path, bytes);
}
